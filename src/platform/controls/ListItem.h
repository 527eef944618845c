#pragma once
// One item (row) of a list view: its caption and the texts of its further
// columns (sub-items).
#include "platform/core/Strings.h"

#include <QString>

class TListItems;

class TListItem
{
public:
    explicit TListItem(TListItems& owner) : owner_(&owner) {}
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    int Index() const;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    const TStrings& SubItems() const { return subItems_; }
    // For changing the sub-items in place; the list view shows the change
    // when the event loop next runs.
    TStrings& SubItems();
    void SetSubItems(const TStrings& subItems);

private:
    TListItems* owner_;
    QString caption_;
    TStrings subItems_;
};
