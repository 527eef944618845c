/*
 * Implements list-view columns and their collection. Each setter stores its value and calls
 * Changed, which reaches TListColumns::Update and then the list view's ContentChanged, so any
 * column edit refreshes the view.
 */
#include "platform/controls/ListColumn.h"

#include "platform/controls/ListColumns.h"
#include "platform/controls/ListView.h"

TListColumn::TListColumn(TListColumns& columns) : TCollectionItem(&columns) {}

QString TListColumn::GetDisplayName() const
{
    return caption_.isEmpty() ? ClassName() : caption_;
}

// A source of another type is passed on to the base class's Assign.
void TListColumn::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TListColumn*>(&source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    caption_ = other->caption_;
    widthPx_ = other->widthPx_;
    alignment_ = other->alignment_;
    Changed();
}

void TListColumn::SetCaption(const QString& caption)
{
    caption_ = caption;
    Changed();
}

void TListColumn::SetWidth(int widthPx)
{
    widthPx_ = widthPx;
    Changed();
}

void TListColumn::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Changed();
}

TPersistent* TListColumns::GetOwner() const
{
    return listView_;
}

void TListColumns::Update(TCollectionItem* item)
{
    TCollection::Update(item);
    listView_->ContentChanged();
}

std::unique_ptr<TCollectionItem> TListColumns::CreateItem()
{
    return std::make_unique<TListColumn>(*this);
}
