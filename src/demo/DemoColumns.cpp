/*
 * Holds the nine column descriptions in a function-local static array, built on the first call and
 * shared by every caller. DemoColumn searches that array by field name and throws std::logic_error
 * for a name that is not there.
 */
#include "demo/DemoColumns.h"

#include <algorithm>
#include <stdexcept>

const std::array<TDemoColumn, DemoColumnCount>& DemoColumns()
{
    using enum TAlignment;
    static const std::array<TDemoColumn, DemoColumnCount> columns = {{
        {u"序号"_qs, 64, false, taLeftJustify},
        {u"自有或合同"_qs, 80, false, taLeftJustify},
        {u"类别"_qs, 43, true, taLeftJustify},
        {u"维修企业名称"_qs, 183, true, taLeftJustify},
        {u"合同起讫年限"_qs, 106, true, taLeftJustify},
        {u"合同号"_qs, 81, true, taLeftJustify},
        {u"设备台数"_qs, 92, true, taLeftJustify},
        {u"年维修量"_qs, 59, true, taLeftJustify},
        {u"固定资产"_qs, 76, true, taRightJustify},
    }};
    return columns;
}

const TDemoColumn& DemoColumn(QStringView fieldName)
{
    const auto& columns = DemoColumns();
    // A linear search is enough for nine entries; the match is exact and case-sensitive.
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const TDemoColumn& c) { return c.FieldName == fieldName; });
    if (found == columns.end())
        throw std::logic_error("not a column of the demonstration table");
    return *found;
}
