#pragma once
// The columns of a list view; column 0 shows the items' captions, column
// k > 0 their sub-item k - 1.
#include "platform/core/Collection.h"
#include "platform/controls/ListColumn.h"

class TListView;

class TListColumns : public TOwnedCollection<TListColumn>
{
public:
    explicit TListColumns(TListView& listView) : listView_(&listView) {}

    QString ClassName() const override { return QStringLiteral("TListColumns"); }
    TPersistent* GetOwner() const override;
    void Update(TCollectionItem* item) override;

    TListView& ListView() const { return *listView_; }

protected:
    std::unique_ptr<TCollectionItem> CreateItem() override;

private:
    TListView* listView_;
};
