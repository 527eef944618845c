#pragma once
// A report source reading a dataset through its data source; the report reads the fields by
// position. The control is referred to, not owned; the reference is cleared when the control is
// destroyed.
#include "component/ReportSource.h"

#include <QStringList>

class TDataSource;

class TSDataSource : public TReportSource
{
public:
    explicit TSDataSource(TComponent* owner = nullptr) : TReportSource(owner) {}
    ~TSDataSource() override;

    QString ClassName() const override { return QStringLiteral("TSDataSource"); }

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* dataSource);

    QStringList FieldNames() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSource* dataSource_ = nullptr;
};
