#pragma once
// The columns of a data grid. While no column has been added by the program
// (State csDefault) the grid keeps one column per field of its dataset;
// adding a column replaces those and the columns are the program's from then
// on (csCustomized).
#include "platform/core/Collection.h"
#include "platform/controls/DBGridColumn.h"

class TDBGrid;

enum class TDBGridColumnsState
{
    csDefault,
    csCustomized
};

class TDBGridColumns : public TOwnedCollection<TDBGridColumn>
{
public:
    explicit TDBGridColumns(TDBGrid& grid) : grid_(&grid) {}

    QString ClassName() const override { return QStringLiteral("TDBGridColumns"); }
    TPersistent* GetOwner() const override;
    void Update(TCollectionItem* item) override;

    TDBGrid& Grid() const { return *grid_; }

    // A column added by the program; the default columns go first.
    TDBGridColumn& Add();
    TDBGridColumnsState State() const { return state_; }
    // csDefault brings back one column per field.
    void SetState(TDBGridColumnsState state);
    // In the default state: one column per field of the open dataset (none
    // while it is closed), kept when the fields are the same.
    void RebuildDefaultColumns();

protected:
    std::unique_ptr<TCollectionItem> CreateItem() override;

private:
    TDBGrid* grid_;
    TDBGridColumnsState state_ = TDBGridColumnsState::csDefault;
    bool rebuilding_ = false;
};
