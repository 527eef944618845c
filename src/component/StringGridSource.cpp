#include "component/StringGridSource.h"

#include "platform/StringGrid.h"

TStringGridSource::~TStringGridSource()
{
    SetStringGrid(nullptr);
}

void TStringGridSource::SetStringGrid(TStringGrid* stringGrid)
{
    if (stringGrid == stringGrid_)
        return;
    if (stringGrid_)
        RemoveFreeNotification(stringGrid_);
    stringGrid_ = stringGrid;
    if (stringGrid_)
        FreeNotification(stringGrid_);
}

void TStringGridSource::Notification(TComponent* component, TOperation operation)
{
    TReportSource::Notification(component, operation);
    if (operation == TOperation::opRemove && component == stringGrid_)
        stringGrid_ = nullptr;
}

QStringList TStringGridSource::FieldNames() const
{
    QStringList names;
    if (!stringGrid_)
        return names;
    if (stringGrid_->RowCount() == 0)
        return names;
    for (int col = 0; col < stringGrid_->ColCount(); ++col)
        names.append(stringGrid_->Cells(col, 0));
    return names;
}
