/*
 * Copies a frame's shape and pen between frames.
 */
#include "component/Frame.h"

void TFrame::Assign(const TPersistent& source)
{
    if (const auto* other = dynamic_cast<const TFrame*>(&source)) {
        shape_ = other->shape_;
        pen_.Assign(other->pen_);
    }
}
