/*
 * Copies the colour from another brush; any other source goes to TPersistent::Assign.
 */
#include "platform/graphics/Brush.h"

void TBrush::Assign(const TPersistent& source)
{
    if (const auto* other = dynamic_cast<const TBrush*>(&source)) {
        color_ = other->color_;
        return;
    }
    TPersistent::Assign(source);
}
