// The arithmetic of page composition on its own: title-line grammar, column
// geometry, the page-break test, band placeholders and cell wrapping.
#include "component/BandText.h"
#include "component/CellWrap.h"
#include "component/ColumnGeometry.h"
#include "component/PageBreak.h"
#include "component/TitleArray.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

namespace {

using TGroups = std::vector<TColTitleArrayRec>;

TEST(CompositionTitleArray, GroupsOfWellFormedLines)
{
    struct TCase
    {
        const char* Name;
        QString Line;
        TGroups Expected;
    };
    const TCase cases[] = {
        {"two groups",
         u"|1|6|企业信息|7|9|企业资产"_qs,
         {{1, 6, u"企业信息"_qs}, {7, 9, u"企业资产"_qs}}},
        {"digits in a row make one number", "|12|13|X", {{12, 13, "X"}}},
        {"text before the first bar is ignored", "abc|1|2|X", {{1, 2, "X"}}},
        {"line stopping after the first number", "|3", {{3, 0, ""}}},
        {"group without caption", "|1|6", {{1, 6, ""}}},
        {"a bar at the very end opens an empty group", "|1|2|A|", {{1, 2, "A"}, {0, 0, ""}}},
        {"leading zeros", "|01|002|Z", {{1, 2, "Z"}}},
        {"empty line", "", {}},
        {"no bar at all", "just text", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ParseTitleArrayLine(c.Line), c.Expected) << c.Name;
}

TEST(CompositionTitleArray, MalformedNumberNamesTheTextBuiltSoFar)
{
    struct TCase
    {
        QString Line;
        QString Message;
    };
    const TCase cases[] = {
        // The field text is the value so far in decimal followed by the bad
        // character: "1" then "a".
        {"|1a|2|X", "'1a' is not a valid integer value"},
        // A blank is no digit; the empty field reads as 0.
        {"|1| 2|X", "'0 ' is not a valid integer value"},
        {"|1|2|A|x", "'0x' is not a valid integer value"},
        // A number beyond the integer range is no integer either.
        {"|99999999999|1|X", "'9999999999' is not a valid integer value"},
    };
    for (const TCase& c : cases) {
        try {
            ParseTitleArrayLine(c.Line);
            ADD_FAILURE() << "no error for " << c.Line.toStdString();
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(CompositionTitleArray, WholeArrayIsCheckedBeforeUse)
{
    TStrings lines{"|1|2|A", "|3x|4|B"};
    EXPECT_THROW(ParseTitleArray(lines), EConvertError);
    lines.SetStrings(1, "|3|4|B");
    EXPECT_EQ(ParseTitleArray(lines).size(), 2u);
}

TEST(CompositionTitleArray, GroupsOutsideTheColumnsAreDroppedOrCut)
{
    const TGroups groups{{0, 2, "zero first"},
                         {5, 5, "beyond"},
                         {2, 9, "cut"},
                         {3, 0, "empty span"},
                         {4, 4, "last"}};
    const TGroups expected{{2, 4, "cut"}, {3, 0, "empty span"}, {4, 4, "last"}};
    EXPECT_EQ(PlaceableTitleGroups(groups, 4), expected);
}

TEST(CompositionColumnGeometry, SharesTheBodyByRelativeWidth)
{
    // 1/4 of 1000 is 250, 2/4 is 500; lefts follow from the margin.
    const int widths[] = {1, 1, 2};
    const auto g = ComputeColumnGeometry(widths, 1000, 37);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->ColWidths, (std::vector<double>{250, 250, 500}));
    EXPECT_EQ(g->ColLefts, (std::vector<double>{37, 287, 537}));
}

TEST(CompositionColumnGeometry, WidthsStayUnrounded)
{
    // 1/3 × 100 = 33.33...; the quotient is taken first, then scaled.
    const int widths[] = {1, 1, 1};
    const auto g = ComputeColumnGeometry(widths, 100, 0);
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->ColWidths[0], 1.0 / 3.0 * 100);
    EXPECT_DOUBLE_EQ(g->ColLefts[2], 2 * (1.0 / 3.0 * 100));
}

TEST(CompositionColumnGeometry, NothingToShareGivesNoGeometry)
{
    EXPECT_FALSE(ComputeColumnGeometry({}, 1000, 10));
    const int zero[] = {0, 0};
    EXPECT_FALSE(ComputeColumnGeometry(zero, 1000, 10));
    const int cancelling[] = {3, -3};
    EXPECT_FALSE(ComputeColumnGeometry(cancelling, 1000, 10));
}

TEST(CompositionPageBreak, EqualFitsOnePixelMoreMoves)
{
    // Body ends at 1000 + 40 = 1040.
    EXPECT_FALSE(RowOverflowsPage(1000, 40, 1000, 40));
    EXPECT_TRUE(RowOverflowsPage(1001, 40, 1000, 40));
    EXPECT_TRUE(RowOverflowsPage(1000, 40.01, 1000, 40));
}

TEST(CompositionBandText, Placeholders)
{
    struct TCase
    {
        const char* Name;
        QString Text;
        QString Expected;
    };
    const TCase cases[] = {
        {"page number", u"第|#|页"_qs, u"第12页"_qs},
        {"only the first page placeholder", u"|#| of |#|"_qs, u"12 of |#|"_qs},
        {"blank inside the bars is no placeholder", "| # |", "| # |"},
        {"record count upper case", "|RECORDCOUNT| rows", "345 rows"},
        {"record count lower case", "共|recordcount|条", u"共345条"_qs},
        {"record count mixed case", "|RecordCount|", "345"},
        {"only the first record count", "|recordcount|/|RECORDCOUNT|", "345/|RECORDCOUNT|"},
        {"both", "|#|-|recordcount|", "12-345"},
        {"none", "plain", "plain"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SubstituteBandPlaceholders(c.Text, 12, 345), c.Expected) << c.Name;
}

// Test widths: every character 10 pixels, so positions are easy to follow;
// the last line is centred in the column: (W - width) / 2, truncated.
class CompositionCellWrap : public ::testing::Test
{
  protected:
    static int Width(QStringView text) { return 10 * static_cast<int>(text.size()); }
    int ColumnPx = 40;
    TCellWrap Wrap{Width, [this](QStringView rest) { return (ColumnPx - Width(rest)) / 2; }};

    void Layout(QStringView text, int columnPx)
    {
        ColumnPx = columnPx;
        Wrap.Layout(text, 0, TCellWrap::LineStartPx, columnPx);
    }
    std::vector<std::pair<int, int>> LineSpans() const
    {
        std::vector<std::pair<int, int>> spans;
        for (const auto& l : Wrap.Lines())
            spans.emplace_back(l.FirstChar, l.EndChar);
        return spans;
    }
};

TEST_F(CompositionCellWrap, BreaksBetweenAnyCharacters)
{
    // Column 40: from 5, chars at 5, 15, 25; the fourth would end at 45 >= 40.
    Layout(u"abcdefghij", 40);
    EXPECT_EQ(LineSpans(), (std::vector<std::pair<int, int>>{{0, 3}, {3, 6}, {6, 9}, {9, 10}}));
    EXPECT_EQ(Wrap.CharXOffsetPx(2), 25);
    // "defghij" (70) and "ghij" (40) are not narrower than 40: those lines
    // start at 5 whatever the alignment.
    EXPECT_EQ(Wrap.Lines()[1].StartXOffsetPx, 5);
    EXPECT_EQ(Wrap.Lines()[2].StartXOffsetPx, 5);
    // "j" (10) is the last line: centred at (40 - 10) / 2 = 15.
    EXPECT_EQ(Wrap.Lines()[3].StartXOffsetPx, 15);
}

TEST_F(CompositionCellWrap, OnlyTheLastLineTakesTheAlignment)
{
    // Column 41: lines of 3; the rest "ghij" is 40 < 41, so it is the last
    // line, centred at (41 - 40) / 2 = 0, its characters at 0, 10, 20, 30.
    Layout(u"abcdefghij", 41);
    ASSERT_EQ(Wrap.Lines().size(), 3u);
    EXPECT_EQ(Wrap.Lines()[0].StartXOffsetPx, 5);
    EXPECT_EQ(Wrap.Lines()[1].StartXOffsetPx, 5);
    EXPECT_EQ(Wrap.Lines()[2].StartXOffsetPx, 0);
    EXPECT_EQ(Wrap.CharXOffsetPx(9), 30);
}

TEST_F(CompositionCellWrap, CharacterEndingExactlyAtTheEdgeMoves)
{
    // From 5, "abc" ends at 35; in a column of 35 the third char (25 + 10 =
    // 35 >= 35) moves; in 36 it stays.
    Layout(u"abcd", 35);
    EXPECT_EQ(Wrap.Lines()[0].EndChar, 2);
    Layout(u"abcd", 36);
    EXPECT_EQ(Wrap.Lines()[0].EndChar, 3);
}

TEST_F(CompositionCellWrap, ResumesAtAPendingOffset)
{
    ColumnPx = 41;
    Wrap.Layout(u"abcdefghij", 6, 0, 41);
    // The resumed first line starts where it was pending and holds the rest.
    ASSERT_FALSE(Wrap.Lines().empty());
    EXPECT_EQ(Wrap.Lines()[0].FirstChar, 6);
    EXPECT_EQ(Wrap.Lines()[0].StartXOffsetPx, 0);
    EXPECT_EQ(Wrap.Lines().size(), 1u);
}

TEST_F(CompositionCellWrap, NarrowColumnLeavesTheFirstLineEmpty)
{
    // Column 12: 5 + 10 >= 12, so even the first character moves; each
    // later line holds exactly one character.
    Layout(u"abc", 12);
    EXPECT_EQ(LineSpans(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(CompositionCellWrap, SurrogatePairIsOneCharacter)
{
    const QString text = QString::fromUcs4(U"a\U00020000b");
    Layout(text, 24);
    // "a" at 5..15; the pair (20 wide: two units) would end at 35 >= 24.
    EXPECT_EQ(LineSpans(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 3}, {3, 4}}));
}

} // namespace
