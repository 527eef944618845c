/*
 * Implements an ordered collection that owns its items and raises EListError on bad indices. Every
 * structural change (add, delete, clear, move, assign) ends with Update(nullptr), while an item's
 * Changed calls Update with that item, so a derived collection can react in one place. Items reach
 * their collection through collection_ and find their position by searching it.
 */
#include "platform/core/Collection.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <typeinfo>

int TCollectionItem::Index() const
{
    return collection_ ? collection_->IndexOf(this) : -1;
}

void TCollectionItem::SetIndex(int index)
{
    if (collection_)
        collection_->Move(Index(), index);
}

void TCollectionItem::Changed()
{
    if (collection_)
        collection_->Update(this);
}

TCollection::~TCollection() = default;

namespace {
[[noreturn]] void IndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
} // namespace

TCollectionItem& TCollection::Items(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return *items_[static_cast<size_t>(index)];
}

TCollectionItem& TCollection::AddItem()
{
    items_.push_back(CreateItem());
    Update(nullptr);
    return *items_.back();
}

void TCollection::Delete(int index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    items_.erase(items_.begin() + index);
    Update(nullptr);
}

void TCollection::Clear()
{
    // An empty collection returns early, so clearing it sends no Update.
    if (items_.empty())
        return;
    items_.clear();
    Update(nullptr);
}

void TCollection::Move(int from, int to)
{
    if (from < 0 || from >= Count())
        IndexError(from);
    // A target outside the list is clamped: Move(0, 10) on three items moves item 0 to index 2.
    to = std::clamp(to, 0, Count() - 1);
    if (from == to)
        return;
    auto item = std::move(items_[static_cast<size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    Update(nullptr);
}

int TCollection::IndexOf(const TCollectionItem* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TCollection*>(&source);
    // Only a collection of exactly the same dynamic type is copied; any other source goes to
    // TPersistent::Assign.
    if (!other || typeid(*other) != typeid(*this)) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning a collection to itself returns early and leaves it unchanged.
    if (other == this)
        return;
    // The copies are made first: an item that cannot be copied leaves the
    // collection as it was.
    std::vector<std::unique_ptr<TCollectionItem>> copies;
    copies.reserve(other->items_.size());
    for (const auto& item : other->items_) {
        copies.push_back(CreateItem());
        copies.back()->Assign(*item);
    }
    items_.swap(copies);
    Update(nullptr);
}
