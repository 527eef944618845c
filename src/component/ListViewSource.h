#pragma once
// A report source reading a report-style list view; column 0 is the items' captions, column k their
// sub-item k - 1. The control is referred to, not owned; the reference is cleared when the control
// is destroyed.
#include "component/ReportSource.h"

#include <QStringList>

class TListView;

class TListViewSource : public TReportSource
{
public:
    explicit TListViewSource(TComponent* owner = nullptr) : TReportSource(owner) {}
    ~TListViewSource() override;

    QString ClassName() const override { return QStringLiteral("TListViewSource"); }

    TListView* ListView() const { return listView_; }
    void SetListView(TListView* listView);

    QStringList FieldNames() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TListView* listView_ = nullptr;
};
