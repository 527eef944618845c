/*
 * Assign copies both wrap flags from another TAutoReturn and ignores any other source.
 */
#include "component/AutoReturn.h"

void TAutoReturn::Assign(const TPersistent& source)
{
    if (const auto* other = dynamic_cast<const TAutoReturn*>(&source)) {
        enabled_ = other->enabled_;
        pagination_ = other->pagination_;
    }
}
