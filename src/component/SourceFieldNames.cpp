#include "component/SourceFieldNames.h"

#include "component/DBGridSource.h"
#include "component/ListViewSource.h"
#include "component/SDataSource.h"
#include "component/StringGridSource.h"

QStringList SourceFieldNames(const TReportSource* source)
{
    if (const auto* s = dynamic_cast<const TDBGridSource*>(source))
        return s->FieldNames();
    if (const auto* s = dynamic_cast<const TStringGridSource*>(source))
        return s->FieldNames();
    if (const auto* s = dynamic_cast<const TListViewSource*>(source))
        return s->FieldNames();
    if (const auto* s = dynamic_cast<const TSDataSource*>(source))
        return s->FieldNames();
    return {};
}
