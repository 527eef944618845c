/*
 * Copies another TPen whole; any other source goes to TPersistent::Assign.
 */
#include "platform/graphics/Pen.h"

void TPen::Assign(const TPersistent& source)
{
    if (const auto* other = dynamic_cast<const TPen*>(&source)) {
        *this = *other;
        return;
    }
    TPersistent::Assign(source);
}
