#pragma once
// A report source reading a data grid; the report reads its dataset's fields by the report columns'
// FieldName. The control is referred to, not owned; the reference is cleared when the control is
// destroyed.
#include "component/ReportSource.h"

#include <QStringList>

class TDBGrid;

class TDBGridSource : public TReportSource
{
public:
    explicit TDBGridSource(TComponent* owner = nullptr) : TReportSource(owner) {}
    ~TDBGridSource() override;

    QString ClassName() const override { return QStringLiteral("TDBGridSource"); }

    TDBGrid* DBGrid() const { return grid_; }
    void SetDBGrid(TDBGrid* grid);

    QStringList FieldNames() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDBGrid* grid_ = nullptr;
};
