/*
 * Copies one detail's settings into another: plain values directly, and pens, frame and font
 * through their own Assign. Any other source goes to the base class.
 */
#include "component/Detail.h"

void TDetail::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TDetail*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    arrange_ = other->arrange_;
    rowsLine_.Assign(other->rowsLine_);
    colsLine_.Assign(other->colsLine_);
    rowspaceMm_ = other->rowspaceMm_;
    frame_.Assign(other->frame_);
    font_.Assign(other->font_);
    topMm_ = other->topMm_;
}
