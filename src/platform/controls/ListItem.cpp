/*
 * Keeps list-view items in an owned vector. Each item reaches the view through its TListItems,
 * whose Changed calls ContentChanged on every caption or sub-item change and on every add, delete
 * or clear.
 */
#include "platform/controls/ListItem.h"

#include "platform/core/Exceptions.h"
#include "platform/controls/ListItems.h"
#include "platform/controls/ListView.h"

int TListItem::Index() const
{
    // A linear search, so the index still follows the item after earlier items are deleted.
    return owner_->IndexOf(this);
}

void TListItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    owner_->Changed();
}

TStrings& TListItem::SubItems()
{
    // Changed runs before the caller edits the returned strings; the edit still shows, because
    // ContentChanged only schedules a refresh.
    owner_->Changed();
    return subItems_;
}

void TListItem::SetSubItems(const TStrings& subItems)
{
    subItems_.Assign(subItems);
    owner_->Changed();
}

TListItem& TListItems::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *items_[static_cast<std::size_t>(index)];
}

int TListItems::IndexOf(const TListItem* item) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

TListItem& TListItems::Add()
{
    items_.push_back(std::make_unique<TListItem>(*this));
    Changed();
    return *items_.back();
}

void TListItems::Delete(int index)
{
    // Item throws EListError for a bad index before erase touches the vector.
    Item(index); // checks the index
    items_.erase(items_.begin() + index);
    Changed();
}

void TListItems::Clear()
{
    items_.clear();
    Changed();
}

void TListItems::Changed()
{
    listView_->ContentChanged();
}
