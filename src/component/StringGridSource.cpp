/*
 * Refers to a string grid without owning it, through the base class's Refer and Forget, and offers
 * the texts of the grid's row 0, one per column, as field names; the destructor drops the
 * reference.
 */
#include "component/StringGridSource.h"

#include "platform/controls/StringGrid.h"

TStringGridSource::~TStringGridSource()
{
    SetStringGrid(nullptr);
}

void TStringGridSource::SetStringGrid(TStringGrid* stringGrid)
{
    Refer(stringGrid_, stringGrid);
}

void TStringGridSource::Notification(TComponent* component, TOperation operation)
{
    TReportSource::Notification(component, operation);
    Forget(stringGrid_, component, operation);
}

QStringList TStringGridSource::FieldNames() const
{
    QStringList names;
    if (!stringGrid_)
        return names;
    // Row 0 is read only when the grid has rows; otherwise the list is empty.
    if (stringGrid_->RowCount() == 0)
        return names;
    for (int col = 0; col < stringGrid_->ColCount(); ++col)
        names.append(stringGrid_->Cells(col, 0));
    return names;
}
