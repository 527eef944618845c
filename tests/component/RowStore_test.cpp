// The row store: structured cells, the line form of report files, and
// storage that grows by blocks.
#include "component/RowStore.h"

#include <gtest/gtest.h>

namespace {

TEST(RowStore, CellsKeepAnyText)
{
    TRowStore rows;
    rows.AddRow(std::vector<QString>{"a┆b", "x\r\ny", ""});
    ASSERT_EQ(rows.Count(), 1);
    ASSERT_EQ(rows.CellCount(0), 3);
    EXPECT_EQ(rows.Cell(0, 0), u"a┆b");
    EXPECT_EQ(rows.Cell(0, 1), u"x\r\ny");
    EXPECT_EQ(rows.Cell(0, 2), u"");
}

TEST(RowStore, LineFormKeepsOneCellPerSeparator)
{
    struct Case
    {
        const char* name;
        std::vector<QString> cells;
        QString line;
    };
    const Case cases[] = {
        {"plain", {"x", "y", "z"}, "┆x┆y┆z"},
        {"empty cells", {"", "", ""}, "┆┆┆"},
        // A separator inside a cell would start a new cell when read back.
        {"separator in a cell", {"a┆b", "c"}, "┆a|b┆c"},
        // A line break would split the line in a file; each becomes a space.
        {"line breaks", {"1\r\n2\r3\n4", "5"}, "┆1 2 3 4┆5"},
    };
    for (const Case& c : cases) {
        TRowStore rows;
        rows.AddRow(c.cells);
        EXPECT_EQ(rows.Line(0), c.line) << c.name;
        EXPECT_EQ(TRowStore::SplitLine(c.line).size(), c.cells.size()) << c.name;
    }
}

TEST(RowStore, SplitLineDropsTextBeforeTheFirstSeparator)
{
    EXPECT_EQ(TRowStore::SplitLine(u"ab┆x┆"), (std::vector<QString>{"x", ""}));
    EXPECT_TRUE(TRowStore::SplitLine(u"no separator").empty());
}

TEST(RowStore, CellsAcrossTextBlocksStayWhole)
{
    // Blocks hold a million characters: cells of 300,000 fill one block
    // after three, the fourth starts a new block; a cell longer than a block
    // gets one of its own; empty cells may land on a full block's end.
    const QString third(300000, u'a');
    const QString huge(1500000, u'b');
    TRowStore rows;
    for (int i = 0; i < 4; ++i)
        rows.AddRow(std::vector<QString>{third, ""});
    rows.AddRow(std::vector<QString>{huge, "", "c"});
    ASSERT_EQ(rows.Count(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows.Cell(i, 0), third);
    EXPECT_EQ(rows.Cell(4, 0), huge);
    EXPECT_EQ(rows.Cell(4, 2), u"c");

    const TRowStore copy(rows);
    EXPECT_EQ(copy.Cell(4, 0), huge);
    EXPECT_EQ(copy.Cell(3, 0), third);
}

TEST(RowStore, MovedFromStoreIsEmptyAndUsable)
{
    // Moving by construction and by assignment alike leaves the source with
    // no rows and no storage, ready to take new rows.
    struct TCase
    {
        const char* Name;
        bool Assign;
    };
    for (const TCase& c : {TCase{"construct", false}, TCase{"assign", true}}) {
        SCOPED_TRACE(c.Name);
        TRowStore rows;
        rows.AddRow(std::vector<QString>{"a", "b"});
        rows.AddRow(std::vector<QString>{"c"});
        TRowStore target = c.Assign ? TRowStore() : TRowStore(std::move(rows));
        if (c.Assign) {
            target.AddRow(std::vector<QString>{"old"});
            target = std::move(rows);
        }
        ASSERT_EQ(target.Count(), 2);
        EXPECT_EQ(target.Cell(1, 0), u"c");
        EXPECT_EQ(rows.Count(), 0); // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(rows.ByteSize(), 0u);
        rows.AddRow(std::vector<QString>{"d"});
        ASSERT_EQ(rows.Count(), 1);
        EXPECT_EQ(rows.CellCount(0), 1);
        EXPECT_EQ(rows.Cell(0, 0), u"d");
    }
}

TEST(RowStore, IndexOutsideTheRowsIsAnError)
{
    TRowStore rows;
    rows.AddRow(std::vector<QString>{"a"});
    EXPECT_ANY_THROW(rows.Cell(1, 0));
    EXPECT_ANY_THROW(rows.Cell(0, 1));
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
}

} // namespace
