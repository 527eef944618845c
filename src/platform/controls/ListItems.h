#pragma once
// The items of a list view, in order. Indices outside the list raise
// EListError "List index out of bounds (i)".
#include "platform/controls/ListItem.h"

#include <memory>
#include <vector>

class TListView;

class TListItems
{
public:
    explicit TListItems(TListView& listView) : listView_(&listView) {}
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;

    TListView& ListView() const { return *listView_; }

    int Count() const { return static_cast<int>(items_.size()); }
    TListItem& Item(int index) const;
    TListItem& operator[](int index) const { return Item(index); }
    int IndexOf(const TListItem* item) const;

    TListItem& Add();
    void Delete(int index);
    void Clear();

    // Tells the list view that an item changed.
    void Changed();

private:
    TListView* listView_;
    std::vector<std::unique_ptr<TListItem>> items_;
};
