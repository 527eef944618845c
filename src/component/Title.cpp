/*
 * Copies a title from another TTitle field by field, passing any other source to the TPersistent
 * base.
 */
#include "component/Title.h"

void TTitle::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TTitle*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    color_ = other->color_;
    // Text and font are copied into the title's own objects through their Assign.
    text_.Assign(other->text_);
    font_.Assign(other->font_);
    alignment_ = other->alignment_;
}
