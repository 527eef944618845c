#include "component/DBGridSource.h"

#include "platform/DBGrid.h"
#include "platform/DBGridColumns.h"

TDBGridSource::~TDBGridSource()
{
    SetDBGrid(nullptr);
}

void TDBGridSource::SetDBGrid(TDBGrid* grid)
{
    if (grid == grid_)
        return;
    if (grid_)
        RemoveFreeNotification(grid_);
    grid_ = grid;
    if (grid_)
        FreeNotification(grid_);
}

void TDBGridSource::Notification(TComponent* component, TOperation operation)
{
    TReportSource::Notification(component, operation);
    if (operation == TOperation::opRemove && component == grid_)
        grid_ = nullptr;
}

QStringList TDBGridSource::FieldNames() const
{
    QStringList names;
    if (!grid_)
        return names;
    for (int i = 0; i < grid_->Columns().Count(); ++i)
        names.append(grid_->Columns()[i].FieldName());
    return names;
}
