/*
 * Asks the source for its field names, giving an empty list for a null source.
 */
#include "component/SourceFieldNames.h"

#include "component/ReportSource.h"

QStringList SourceFieldNames(const TReportSource* source)
{
    return source ? source->FieldNames() : QStringList{};
}
