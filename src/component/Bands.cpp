#include "component/Bands.h"

#include "component/VorletReport.h"

TPersistent* TBands::GetOwner() const
{
    return &report_;
}

std::unique_ptr<TCollectionItem> TBands::CreateItem()
{
    // The band's constructor is private to this collection.
    return std::unique_ptr<TCollectionItem>(new TBand(*this));
}
