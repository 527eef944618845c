/*
 * Assign asks the source to copy itself into the destination through AssignTo; when neither class
 * knows the other, AssignError raises EConvertError naming both classes, with a null source shown
 * as nil.
 */
#include "platform/core/Persistent.h"

#include "platform/core/Exceptions.h"

void TPersistent::Assign(const TPersistent& source)
{
    source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& dest) const
{
    dest.AssignError(this);
}

void TPersistent::AssignError(const TPersistent* source) const
{
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}
