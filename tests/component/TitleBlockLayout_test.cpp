// The column-title block as spreadsheet cells: which groups of a title line
// become merged cells, and which columns form one tall cell with their
// title below the lines.
#include "component/export/TitleBlockLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

namespace {

TStrings Lines(std::initializer_list<QString> lines)
{
    TStrings strings;
    for (const QString& line : lines)
        strings.Add(line);
    return strings;
}

TEST(TitleBlockLayout, GroupsAndTallCells)
{
    using G = TTitleGroupCell;
    struct TCase
    {
        const char* Name;
        TStrings TitleArray;
        int Columns;
        std::vector<std::vector<G>> Groups;
        std::vector<int> TallCellFirstLine;
    };
    const TCase cases[] = {
        {"two groups cover every column",
         Lines({u"|1|6|企业信息|7|9|企业资产"_qs}),
         9,
         {{{0, 5, u"企业信息"_qs}, {6, 8, u"企业资产"_qs}}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // Columns 1 and 4 have no group: their titles reach up through the line.
        {"uncovered columns are tall",
         Lines({u"|2|3|中"_qs}),
         4,
         {{{1, 2, u"中"_qs}}},
         {0, 1, 1, 0}},
        {"tall through two levels",
         Lines({u"|1|2|上"_qs, u"|1|1|下"_qs}),
         3,
         {{{0, 1, u"上"_qs}}, {{0, 0, u"下"_qs}}},
         {2, 1, 0}},
        // The page leaves an empty line blank: it ends the tall cells above.
        {"empty line breaks tall cells",
         Lines({u"|1|1|A"_qs, QString()}),
         2,
         {{{0, 0, u"A"_qs}}, {}},
         {2, 2}},
        // Drawn later, the second group covers the first on the page.
        {"overlap: the later group wins",
         Lines({u"|1|3|A|3|4|B"_qs}),
         4,
         {{{2, 3, u"B"_qs}}},
         {0, 0, 1, 1}},
        {"no column named or none spanned", Lines({u"|0|2|A|9|9|B|3"_qs}), 3, {{}}, {0, 0, 0}},
        {"last column cut back", Lines({u"|2|9|A"_qs}), 3, {{{1, 2, u"A"_qs}}}, {0, 1, 1}},
        {"no title lines", TStrings(), 2, {}, {0, 0}},
    };
    for (const TCase& c : cases) {
        const TTitleBlockLayout layout = LayOutTitleBlock(c.TitleArray, c.Columns);
        EXPECT_EQ(layout.Lines, c.Groups) << c.Name;
        EXPECT_EQ(layout.TallCellFirstLine, c.TallCellFirstLine) << c.Name;
    }
}

TEST(TitleBlockLayout, BadColumnNumberIsTheConversionError)
{
    try {
        LayOutTitleBlock(Lines({u"|1a|2|X"_qs}), 3);
        ADD_FAILURE() << "a letter in a column number must raise";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'1a' is not a valid integer value"_qs);
    }
}

} // namespace
