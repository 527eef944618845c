#include "component/Columns.h"

#include "component/VorletReport.h"

TPersistent* TColumns::GetOwner() const
{
    return &report_;
}

std::unique_ptr<TCollectionItem> TColumns::CreateItem()
{
    // The column's constructor is private to this collection.
    return std::unique_ptr<TCollectionItem>(new TColumn(*this));
}
