/*
 * Links a report source to a data grid it refers to but does not own, and lists that grid's column
 * field names.
 */
#include "component/DBGridSource.h"

#include "platform/controls/DBGrid.h"
#include "platform/controls/DBGridColumns.h"

TDBGridSource::~TDBGridSource()
{
    // Goes through the setter, so the reference is dropped the same way as any other change.
    SetDBGrid(nullptr);
}

void TDBGridSource::SetDBGrid(TDBGrid* grid)
{
    Refer(grid_, grid);
}

void TDBGridSource::Notification(TComponent* component, TOperation operation)
{
    TReportSource::Notification(component, operation);
    Forget(grid_, component, operation);
}

QStringList TDBGridSource::FieldNames() const
{
    QStringList names;
    // With no grid the list is empty. Otherwise names follow the grid's column order.
    if (!grid_)
        return names;
    for (int i = 0; i < grid_->Columns().Count(); ++i)
        names.append(grid_->Columns()[i].FieldName());
    return names;
}
