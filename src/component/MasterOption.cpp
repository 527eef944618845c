/*
 * Copies a column's master settings between TMasterOption objects.
 */
#include "component/MasterOption.h"

void TMasterOption::Assign(const TPersistent& source)
{
    if (const auto* other = dynamic_cast<const TMasterOption*>(&source)) {
        master_ = other->master_;
        singleRow_ = other->singleRow_;
        expression_ = other->expression_;
    }
}
