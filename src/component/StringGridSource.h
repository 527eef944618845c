#pragma once
// A report source reading a string grid whose row 0 holds the column names.
// The control is referred to, not owned; the reference is cleared when the
// control is destroyed.
#include "component/ReportSource.h"

#include <QStringList>

class TStringGrid;

class TStringGridSource : public TReportSource
{
public:
    explicit TStringGridSource(TComponent* owner = nullptr) : TReportSource(owner) {}
    ~TStringGridSource() override;

    QString ClassName() const override { return QStringLiteral("TStringGridSource"); }

    TStringGrid* StringGrid() const { return stringGrid_; }
    void SetStringGrid(TStringGrid* stringGrid);

    QStringList FieldNames() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TStringGrid* stringGrid_ = nullptr;
};
