/*
 * Keeps the grid's columns in one of two states and reports changes to the grid. rebuilding_ holds
 * back the per-item notices while Add or RebuildDefaultColumns clear and refill the list.
 */
#include "platform/controls/DBGridColumns.h"

#include "platform/controls/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

TPersistent* TDBGridColumns::GetOwner() const
{
    return grid_;
}

void TDBGridColumns::Update(TCollectionItem* item)
{
    TCollection::Update(item);
    if (!rebuilding_)
        grid_->ColumnsChanged();
}

std::unique_ptr<TCollectionItem> TDBGridColumns::CreateItem()
{
    return std::make_unique<TDBGridColumn>(*this);
}

TDBGridColumn& TDBGridColumns::Add()
{
    // The first column the program adds drops the default columns. The state stays csCustomized
    // until SetState brings back csDefault.
    if (state_ == TDBGridColumnsState::csDefault) {
        state_ = TDBGridColumnsState::csCustomized;
        rebuilding_ = true;
        Clear();
        rebuilding_ = false;
    }
    return TOwnedCollection<TDBGridColumn>::Add();
}

void TDBGridColumns::SetState(TDBGridColumnsState state)
{
    if (state == state_)
        return;
    state_ = state;
    if (state_ == TDBGridColumnsState::csDefault)
        RebuildDefaultColumns();
}

void TDBGridColumns::RebuildDefaultColumns()
{
    if (state_ != TDBGridColumnsState::csDefault)
        return;
    const TDataSource* source = grid_->DataSource();
    const TDataSet* dataSet = source ? source->DataSet() : nullptr;
    QStringList names;
    if (dataSet && dataSet->Active())
        for (int i = 0; i < dataSet->FieldCount(); ++i)
            names.append(dataSet->Fields(i).FieldName());
    // Names are compared in order, so the same fields in another order, e.g. [B, A] against [A,
    // B], still cause a rebuild.
    bool same = names.size() == Count();
    for (int i = 0; same && i < Count(); ++i)
        same = Items(i).FieldName() == names[i];
    if (same)
        return;
    // Clear and each SetFieldName on a new column would call Update; rebuilding_ mutes those, so
    // the grid gets the single ColumnsChanged below.
    rebuilding_ = true;
    Clear();
    for (const QString& name : names)
        TOwnedCollection<TDBGridColumn>::Add().SetFieldName(name);
    rebuilding_ = false;
    grid_->ColumnsChanged();
}
