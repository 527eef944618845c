/*
 * Copies a band's settings from another band, passing any other source to TPersistent::Assign, and
 * names a band by its text, or "Item" while the text is empty.
 */
#include "component/Band.h"

#include "component/Bands.h"

TBand::TBand(TBands& bands) : TCollectionItem(&bands) {}

TBand::~TBand() = default;

void TBand::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TBand*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    text_ = other->text_;
    spaceMm_ = other->spaceMm_;
    alignment_ = other->alignment_;
    font_.Assign(other->font_);
    bandType_ = other->bandType_;
}

QString TBand::GetDisplayName() const
{
    return text_.isEmpty() ? QStringLiteral("Item") : text_;
}
