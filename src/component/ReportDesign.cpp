/*
 * Hands the report to the registered design provider, and raises an Exception instead when none is
 * registered.
 */
#include "component/DesignProvider.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"

void TVorletReport::Design()
{
    TDesignProvider* provider = DesignProvider();
    if (!provider)
        throw Exception(QStringLiteral("No report settings dialog is registered: the program must "
                                       "call RegisterVorletWindows() at start"));
    provider->Design(*this);
}
