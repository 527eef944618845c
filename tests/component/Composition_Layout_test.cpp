// Where composition puts things, in exact pixels of the recorded pages. The
// figures follow from the layout rules with the fixture's measures (see
// CompositionFixture.h): 10 pixels per mm, body 1900 x 2770 from (100, 100),
// 8-point text 28 pixels high (14 wide per Latin character), a detail row
// space of 5 mm = 50 pixels, so a plain row is 28 + 50 = 78 pixels tall
// with its text 25 pixels below the row top.
#include "CompositionFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

namespace {

using TOp = TMetafile::TOp;

class CompositionLayout : public CompositionFixture
{
protected:
    CompositionLayout() { Report.ColsTitle().SetPrint(false); }

    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            AddRow({QStringLiteral("r%1").arg(i)});
    }
    // Page index (from 0) holding a text, or -1.
    int PageOf(const QString& text) const
    {
        for (int p = 0; p < static_cast<int>(State.Pages.size()); ++p)
            if (FindText(Records(p), text))
                return p;
        return -1;
    }
};

TEST_F(CompositionLayout, PageBreakEqualFitsOnePixelMoreMoves)
{
    struct TCase
    {
        const char* Name;
        double TopMm;
        int LastRowOnPage1;
        int Row34Y; // text top of row "r34"
    };
    // Rows start at 100 + Top; row k ends at 100 + Top + 78 (k + 1). With a
    // 40-pixel top, row 34 ends at 2870, exactly the body bottom: it stays.
    // With 41 it would end at 2871 and moves; page 2 starts at 100 + 41,
    // its first text 25 lower.
    const TCase cases[] = {
        {"row ending on the body bottom stays", 4.0, 34, 100 + 40 + 34 * 78 + 25},
        {"one pixel lower moves", 4.1, 33, 100 + 41 + 25},
    };
    AddColumn(1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.RowStore().Clear();
        Report.Detail().SetTop(c.TopMm);
        AddRows(36);
        Preview();
        ASSERT_EQ(State.PageCount, 2);
        EXPECT_EQ(PageOf(QStringLiteral("r%1").arg(c.LastRowOnPage1)), 0);
        EXPECT_EQ(PageOf(QStringLiteral("r%1").arg(c.LastRowOnPage1 + 1)), 1);
        const int page = PageOf(u"r34"_qs);
        EXPECT_EQ(FindText(Records(page), u"r34"_qs)->At.Y, c.Row34Y);
    }
}

TEST_F(CompositionLayout, RowTallerThanThePageGoesToAFreshPageAndRunsPastItsBottom)
{
    // Column 0 is 1/100 of 1900 = 19 pixels and wraps. Forty 28-pixel
    // characters measure 1120 = 58 x 19 + 18, and 18 is within one sample
    // character: 58 lines of 78 do not fit below row 1, so the row moves.
    // Drawn, each character needs its own line (5 + 28 >= 19) after an
    // empty first one, so its last character sits at 100 + 25 + 40 x 78,
    // far below the body bottom of 2870; the next row goes to page 3.
    TColumn& narrow = AddColumn(1);
    narrow.Autoreturn().SetEnabled(true);
    AddColumn(99);
    const QString tall(40, QChar(u'五'));
    AddRow({"x", "a"});
    AddRow({tall, "b"});
    AddRow({"y", "c"});
    Preview();
    EXPECT_EQ(State.PageCount, 3);
    EXPECT_EQ(PageOf("a"), 0);
    EXPECT_EQ(PageOf("b"), 1);
    EXPECT_EQ(PageOf("c"), 2);
    const auto page2 = Records(1);
    EXPECT_EQ(TextOutChars(page2), tall);
    EXPECT_EQ(OfKind(page2, TOp::TextOut).back().At.Y, 100 + 25 + 40 * 78);
}

TEST_F(CompositionLayout, ColumnTitlePlacement)
{
    // Page 120 x 60 mm: body 1000 x 400 from (100, 100), bottom 500. The
    // title block of one 8-point line is 78 high (28 + pad 25 rounds to 53,
    // plus the pad again: 78), its text 25 below the block's top.
    struct TCase
    {
        const char* Name;
        bool EveryPage;
        bool EveryRow;
        int Rows;
        std::vector<int> TitleYsPage1;
        std::vector<int> TitleYsPage2;
    };
    const TCase cases[] = {
        // Once, on page 1: rows from 178, four fit (412 + 78 = 490).
        {"first page only", false, false, 6, {125}, {}},
        {"every page", true, false, 6, {125}, {125}},
        // Above every row after a 50-pixel gap: rows at 228 and 434 (the
        // page-break test does not count the titles), the third row moves.
        {"every row", false, true, 4, {175, 381}, {175, 381}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        SetPageMm(120, 60);
        Report.ColsTitle().SetPrint(true);
        Report.ColsTitle().SetEveryPage(c.EveryPage);
        Report.ColsTitle().SetEveryRow(c.EveryRow);
        AddColumn(1, "T");
        AddRows(c.Rows);
        Preview();
        ASSERT_EQ(State.PageCount, 2);
        for (int p = 0; p < 2; ++p) {
            std::vector<int> ys;
            for (const auto& r : OfKind(Records(p), TOp::TextRect))
                if (r.Text == "T")
                    ys.push_back(r.At.Y);
            EXPECT_EQ(ys, p == 0 ? c.TitleYsPage1 : c.TitleYsPage2) << "page " << p + 1;
        }
        // Titles on every row leave out the frame's top edge at page start.
        const auto lines = HorizontalLineYs(Records(1));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), 100), c.EveryRow ? 0 : 1);
    }
}

TEST_F(CompositionLayout, CanPrintFalseLeavesRulesOnlyAndCountsEveryLine)
{
    AddColumn(1);
    AddRows(5);
    std::vector<int> rowCounts;
    Report.SetOnPrintDetail([&](int rowCount, std::vector<QString>&, bool& canPrint) {
        rowCounts.push_back(rowCount);
        canPrint = false;
    });
    Preview();
    EXPECT_EQ(rowCounts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(State.RecordCount, 5);
    EXPECT_EQ(State.PageCount, 1);
    const auto records = Records(0);
    EXPECT_TRUE(OfKind(records, TOp::TextRect).empty());
    // No row moves the drawing position: the frame's top edge, five row
    // rules and the bottom edge all lie on the top margin.
    EXPECT_EQ(HorizontalLineYs(records), std::vector<int>(7, 100));
}

TEST_F(CompositionLayout, HandlerChangesTheTextsDrawn)
{
    AddColumn(1);
    AddRow({"before"});
    Report.SetOnPrintDetail(
        [](int, std::vector<QString>& cells, bool&) { cells[0] = QStringLiteral("after"); });
    Preview();
    EXPECT_TRUE(FindText(Records(0), "after"));
    EXPECT_FALSE(FindText(Records(0), "before"));
}

TEST_F(CompositionLayout, RowTheHandlerEmptiesIsOneLineHigh)
{
    // A row left without cells is one line of the canvas font, as it was
    // measured, even as the first row: its rule lies 78 below the frame's
    // top edge, not on it.
    AddColumn(1);
    AddRows(2);
    Report.SetOnPrintDetail([](int rowCount, std::vector<QString>& cells, bool&) {
        if (rowCount == 1)
            cells.clear();
    });
    Preview();
    EXPECT_EQ(HorizontalLineYs(Records(0)), (std::vector<int>{100, 178, 256, 256}));
}

TEST_F(CompositionLayout, ColumnsAddedOrRemovedByTheHandlerKeepTheRunsGeometry)
{
    // The columns are shared out once, before the rows; the handler changes
    // them before the second row. A wrapping column added then has no place
    // on the page and wraps nothing; removed columns are not drawn. With a
    // column left, each row stays one plain line, 78 tall: rules at 178 and
    // 256 under the frame's top edge at 100, the bottom edge on the last
    // rule. Without any, the second row draws nothing.
    struct TCase
    {
        const char* Name;
        int ColumnsAtStart;
        std::vector<QString> ExpectedTexts;
    };
    const TCase cases[] = {
        {"added", 1, {"a1", "a2"}}, {"removed", 2, {"a1", "b1", "a2"}}, {"all removed", 1, {"a1"}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        for (int i = 0; i < c.ColumnsAtStart; ++i)
            AddColumn(1);
        AddRow({"a1", "b1"});
        AddRow({"a2", QString(500, u'x')});
        const QString name = c.Name;
        Report.SetOnPrintDetail([&](int rowCount, std::vector<QString>&, bool&) {
            if (rowCount != 2)
                return;
            if (name == "added")
                AddColumn(1).Autoreturn().SetEnabled(true);
            else if (name == "removed")
                Report.Columns().Delete(1);
            else
                Report.Columns().Clear();
        });
        Preview();
        std::vector<QString> texts;
        for (const auto& r : OfKind(Records(0), TOp::TextRect))
            texts.push_back(r.Text);
        EXPECT_EQ(texts, c.ExpectedTexts);
        if (name != "all removed") {
            EXPECT_EQ(HorizontalLineYs(Records(0)), (std::vector<int>{100, 178, 256, 256}));
        }
    }
}

TEST_F(CompositionLayout, RecordCountInPageFooterAndDetailFooter)
{
    // 35 rows fill page 1 (as in the page-break case with a 4 mm top).
    Report.Detail().SetTop(4);
    AddColumn(1);
    AddRows(40);
    AddBand(TBandType::PageFooter, "|#|/|recordcount|");
    AddBand(TBandType::DetailFooter, u"共|RECORDCOUNT|条"_qs);
    Preview();
    ASSERT_EQ(State.PageCount, 2);
    // Page footers sit Space (20) below the body: 2770 + 100 + 20. "1/35"
    // is 4 x 14 = 56 wide, centred: 100 + (1900 - 56) / 2.
    const auto footer1 = FindText(Records(0), "1/35");
    ASSERT_TRUE(footer1);
    EXPECT_EQ(footer1->At, (TPoint{100 + 922, 2890}));
    EXPECT_TRUE(FindText(Records(1), "2/40"));
    // The detail footer follows the last row (page 2 rows end at 140 + 5 x
    // 78 = 530) by 20; "共40条" is 28 + 28 + 28 wide.
    const auto detailFooter = FindText(Records(1), u"共40条"_qs);
    ASSERT_TRUE(detailFooter);
    EXPECT_EQ(detailFooter->At, (TPoint{100 + (1900 - 84) / 2, 550}));
}

// The page footer sits Space below the body's bottom edge, wherever the
// margins put that edge; the page header Space above the body's top.
TEST_F(CompositionLayout, PageFooterSitsBelowTheBodyWhateverTheMargins)
{
    struct TCase
    {
        const char* Name;
        double TopMm;
        double BottomMm;
        int HeaderY;
        int FooterY;
    };
    // The page is 2970 high; the body runs from the top margin to 2970 less
    // the bottom margin; the bands are 20 (Space 2 mm) outside it.
    const TCase cases[] = {
        {"equal margins", 10, 10, 100 - 20, 2870 + 20},
        {"larger top", 30, 10, 300 - 20, 2870 + 20},
        {"larger bottom", 10, 30, 100 - 20, 2670 + 20},
    };
    AddColumn(1);
    AddRows(1);
    AddBand(TBandType::PageHeader, "H");
    AddBand(TBandType::PageFooter, "F");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Page().SetTopMargin(c.TopMm);
        Report.Page().SetBottomMargin(c.BottomMm);
        Preview();
        const auto header = FindText(Records(0), "H");
        const auto footer = FindText(Records(0), "F");
        ASSERT_TRUE(header && footer);
        EXPECT_EQ(header->At.Y, c.HeaderY);
        EXPECT_EQ(footer->At.Y, c.FooterY);
    }
}

// A tab and a line break in a single-line cell draw as one space each (CR LF
// as one), as the report file stores a line break: the words stay apart and
// nothing is pushed out of the cell.
TEST_F(CompositionLayout, TabsAndLineBreaksInACellDrawAsSpaces)
{
    struct TCase
    {
        const char* Name;
        QString Cell;
        QString Drawn;
    };
    const TCase cases[] = {
        {"tab", u"x\ty"_qs, u"x y"_qs},
        {"CR LF", u"a\r\nb"_qs, u"a b"_qs},
        {"lone LF and CR", u"p\nq\rr"_qs, u"p q r"_qs},
        {"two tabs", u"\t\tz"_qs, u"  z"_qs},
    };
    AddColumn(1);
    for (const TCase& c : cases)
        AddRow({c.Cell});
    Preview();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(FindText(Records(0), c.Drawn));
    }
}

TEST_F(CompositionLayout, ColumnWidthsShareTheBody)
{
    // Body 1000: widths 1, 1, 2 give 250, 250, 500 from x 100, 350, 600.
    // One-character texts (14) centre at (250 - 14) / 2 = 118 and
    // (500 - 14) / 2 = 243.
    SetPageMm(120, 60);
    AddColumn(1);
    AddColumn(1);
    AddColumn(2);
    AddRow({"a", "b", "c"});
    Preview();
    const auto records = Records(0);
    EXPECT_EQ(FindText(records, "a")->At.X, 218);
    EXPECT_EQ(FindText(records, "b")->At.X, 468);
    EXPECT_EQ(FindText(records, "c")->At.X, 843);
    std::vector<int> verticalXs;
    for (const auto& r : OfKind(records, TOp::Polyline))
        if (r.Rect.Left == r.Rect.Right)
            verticalXs.push_back(r.Rect.Left);
    // Frame sides at the body edges, column lines at the column lefts.
    EXPECT_EQ(verticalXs, (std::vector<int>{100, 1100, 350, 600}));
}

TEST_F(CompositionLayout, SingleLineUnlessTheTextLeavesLessThanFivePixels)
{
    // Ten Latin characters are 140 wide: in a 145-pixel column 140 + 5 is
    // not more than 145, so one line; in 144 the cell wraps, character by
    // character.
    struct TCase
    {
        const char* Name;
        int Width;
        bool Wraps;
    };
    const TCase cases[] = {{"five pixels to spare", 145, false}, {"four", 144, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        SetPageMm(120, 60);
        AddColumn(c.Width).Autoreturn().SetEnabled(true);
        AddColumn(1000 - c.Width);
        AddRow({"aaaaaaaaaa", ""});
        Preview();
        const auto records = Records(0);
        EXPECT_EQ(FindText(records, "aaaaaaaaaa").has_value(), !c.Wraps);
        EXPECT_EQ(TextOutChars(records), c.Wraps ? "aaaaaaaaaa" : "");
    }
}

TEST_F(CompositionLayout, OnlyTheLastWrappedLineIsAligned)
{
    // A 145-pixel column at x 100 holding 25 characters: lines of 9 from 5
    // (the 10th would end at 5 + 126 + 14 = 145, the column's edge), then
    // the last 7 (98 < 145) placed by the alignment: centred at
    // (145 - 98) / 2 = 23, right at 145 - 98 - 6 = 41. Lines are 78 apart
    // from 125.
    struct TCase
    {
        const char* Name;
        TAlignment Alignment;
        int LastLineX;
    };
    const TCase cases[] = {{"centred", TAlignment::taCenter, 123},
                           {"right", TAlignment::taRightJustify, 141},
                           {"left", TAlignment::taLeftJustify, 105}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        SetPageMm(120, 60);
        TColumn& column = AddColumn(145);
        column.Autoreturn().SetEnabled(true);
        column.SetAlignment(c.Alignment);
        AddColumn(855);
        AddRow({QString(25, u'a'), ""});
        Preview();
        const auto chars = OfKind(Records(0), TOp::TextOut);
        ASSERT_EQ(chars.size(), 25u);
        EXPECT_EQ(chars[0].At, (TPoint{105, 125}));
        EXPECT_EQ(chars[8].At, (TPoint{105 + 8 * 14, 125}));
        EXPECT_EQ(chars[9].At, (TPoint{105, 203}));
        EXPECT_EQ(chars[18].At, (TPoint{c.LastLineX, 281}));
        EXPECT_EQ(chars[24].At, (TPoint{c.LastLineX + 6 * 14, 281}));
    }
}

TEST_F(CompositionLayout, NumberFormat)
{
    TColumn& amount = AddColumn(1);
    amount.SetFormat(u"￥0.00"_qs);
    AddRow({"1234.5"});
    AddRow({""});
    Preview();
    const auto texts = OfKind(Records(0), TOp::TextRect);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, u"￥1234.50"_qs);
    EXPECT_EQ(texts[1].Text, "");
}

TEST_F(CompositionLayout, FirstRowInsetByTheFramePenLaterRowsByTheRowPen)
{
    // Frame pen 5 (half rounded up: 3), row pen 1 (1). Row 1 starts at 100,
    // row 2 at 178; a cell's rectangle reaches down to its row's bottom.
    TPen framePen;
    framePen.SetWidth(5);
    Report.Detail().Frame().SetPen(framePen);
    AddColumn(1);
    AddRows(2);
    Preview();
    const auto cells = OfKind(Records(0), TOp::TextRect);
    ASSERT_EQ(cells.size(), 2u);
    // Left: 100 + 1/2 rounds half to even, 100.
    EXPECT_EQ(cells[0].Rect, (TRect{100, 103, 2000, 178}));
    EXPECT_EQ(cells[1].Rect, (TRect{100, 179, 2000, 256}));
}

// Page 120 x 60 mm: body 1000 x 400 from (100, 100), bottom 500. A page
// header "H|#|" sits Space (20) above the top margin at 80 and leaves the
// drawing position at 80 + 28; titles repeat on every page (108 to 186),
// then the frame's top edge. Column 1 (x 600, 500 wide) paginates 250
// characters, 35 to a line (the 36th would end at 5 + 490 + 14 = 509).
class CompositionContinuation : public CompositionLayout
{
protected:
    // Characters of the paginated column (the centred "H2" and "F2" of the
    // bands start at 100 + (1000 - 28) / 2 = 586, left of it).
    static std::vector<TMetafile::TRecord> CharsFrom(const std::vector<TMetafile::TRecord>& records,
                                                     int minX)
    {
        std::vector<TMetafile::TRecord> chars;
        for (const auto& r : records)
            if (r.Op == TOp::TextOut && r.At.X >= minX)
                chars.push_back(r);
        return chars;
    }

    CompositionContinuation()
    {
        SetPageMm(120, 60);
        Report.ColsTitle().SetPrint(true);
        Report.ColsTitle().SetEveryPage(true);
        AddBand(TBandType::PageHeader, "H|#|");
        AddBand(TBandType::PageFooter, "F|#|");
        AddColumn(1, "A");
        TColumn& paginated = AddColumn(1, "B");
        paginated.Autoreturn().SetEnabled(true);
        paginated.Autoreturn().SetPagination(true);
    }
};

TEST_F(CompositionContinuation, PaginatedCellGoesOnAfterFooterAndHeader)
{
    AddRow({"x", QString(250, u'a')});
    Preview();
    ASSERT_EQ(State.PageCount, 2);
    const auto page1 = Records(0);
    const auto page2 = Records(1);

    // Page 1: lines at 211, 289, 367, 445; a fifth at 523 would pass 500,
    // so the cell stops after 4 x 35 characters. The row ends at 445 + 78 -
    // 25 = 498 with the frame's bottom edge and a row rule, then the footer
    // at 400 + 100 + 20.
    EXPECT_EQ(TextOutChars(page1, 600), QString(140, u'a'));
    EXPECT_EQ(CharsFrom(page1, 600).back().At, (TPoint{600 + 5 + 34 * 14, 445}));
    const auto lines1 = HorizontalLineYs(page1);
    EXPECT_EQ(std::count(lines1.begin(), lines1.end(), 498), 2);
    EXPECT_EQ(FindText(page1, "F1")->At.Y, 520);
    // Column 0 has one line; its background is filled down to the stopped
    // cell's last line: from 186 + 78 to 186 + 4 x 78.
    EXPECT_TRUE(std::any_of(page1.begin(), page1.end(), [](const TMetafile::TRecord& r) {
        return r.Op == TOp::FillRect && r.Rect == TRect{100, 264, 600, 498};
    }));

    // Page 2: header, titles, frame edge, and the remaining 110 characters
    // from the first line on: 35, 35, 35 and a last line of 5 (70 pixels)
    // centred at 600 + (500 - 70) / 2. Column 0 shows only its background,
    // below the frame's top edge (pen 1: one pixel).
    EXPECT_EQ(FindText(page2, "H2")->At.Y, 80);
    EXPECT_EQ(FindText(page2, "A")->At.Y, 108 + 25);
    EXPECT_FALSE(FindText(page2, "x"));
    EXPECT_EQ(TextOutChars(page2, 600), QString(110, u'a'));
    const auto chars2 = CharsFrom(page2, 600);
    EXPECT_EQ(chars2.front().At, (TPoint{605, 211}));
    EXPECT_EQ(chars2[105].At, (TPoint{600 + 215, 445}));
    EXPECT_TRUE(std::any_of(page2.begin(), page2.end(), [](const TMetafile::TRecord& r) {
        return r.Op == TOp::FillRect && r.Rect == TRect{100, 187, 600, 498};
    }));
    EXPECT_EQ(FindText(page2, "F2")->At.Y, 520);
}

TEST_F(CompositionContinuation, ContinuationUnderTitlesOnEveryRowStartsAtTheFramesTopEdge)
{
    // Titles above every row: on page 1 the row follows its title block,
    // and stops after 4 lines. Page 2 gets no title block (titles head rows,
    // not continuations) but the frame's top edge right under the page
    // header, at 108, where the cell goes on.
    Report.ColsTitle().SetEveryRow(true);
    AddRow({"x", QString(250, u'a')});
    Preview();
    ASSERT_EQ(State.PageCount, 2);
    const auto page2 = Records(1);
    EXPECT_FALSE(FindText(page2, "A"));
    const auto lines2 = HorizontalLineYs(page2);
    EXPECT_EQ(std::count(lines2.begin(), lines2.end(), 108), 1);
    EXPECT_EQ(CharsFrom(page2, 600).front().At, (TPoint{605, 108 + 25}));
}

TEST_F(CompositionContinuation, EveryPaginatedCellContinuesFromItsOwnPlace)
{
    // Both columns paginate, with texts of different lengths; each is drawn
    // completely and exactly once over the pages.
    Report.Columns()[0].Autoreturn().SetEnabled(true);
    Report.Columns()[0].Autoreturn().SetPagination(true);
    const QString left = QString(200, u'l');
    const QString right = QString(330, u'r');
    AddRow({left, right});
    AddRow({"after", "row"});
    Preview();
    QString drawnLeft;
    QString drawnRight;
    for (int p = 0; p < State.PageCount; ++p) {
        drawnLeft += TextOutChars(Records(p), 0, 600);
        drawnRight += TextOutChars(Records(p), 600);
    }
    EXPECT_EQ(drawnLeft, left);
    EXPECT_EQ(drawnRight, right);
    EXPECT_TRUE(FindText(Records(State.PageCount - 1), "after"));
}

TEST_F(CompositionLayout, CellThatCanNeverFitEndsInsteadOfPagingForever)
{
    // A 30 mm sheet with 10 mm margins has a 100-pixel body, shorter than
    // two 78-pixel lines, and column 0 (10 pixels) is narrower than one
    // character plus 5: the first line stays empty and the second would
    // start below the body on every page. After one fresh page without
    // progress the rest is drawn on that page past its bottom.
    SetPageMm(120, 30);
    TColumn& narrow = AddColumn(1);
    narrow.Autoreturn().SetEnabled(true);
    narrow.Autoreturn().SetPagination(true);
    AddColumn(99);
    AddRow({u"五五五"_qs, "b"});
    Preview();
    EXPECT_EQ(State.PageCount, 2);
    EXPECT_EQ(TextOutChars(Records(0)), "");
    EXPECT_EQ(TextOutChars(Records(1)), u"五五五"_qs);
}

TEST_F(CompositionLayout, GroupsOutsideTheColumnsAreSkippedOrCut)
{
    // Three columns of 1900 / 3 = 633.33. Group A starts at column 0 and
    // is dropped, C starts beyond the columns and is dropped, B (2 to 9) is
    // cut to columns 2 and 3: span round(round(633.33) + 633.33) = 1266
    // from x 733.33, caption (14 wide) centred at 733.33 + (1266 - 14) / 2.
    Report.ColsTitle().SetPrint(true);
    Report.ColsTitle().TitleArray().Add("|0|2|A|2|9|B|5|5|C");
    AddColumn(1, "c1");
    AddColumn(1, "c2");
    AddColumn(1, "c3");
    Preview();
    const auto records = Records(0);
    EXPECT_FALSE(FindText(records, "A"));
    EXPECT_FALSE(FindText(records, "C"));
    const auto b = FindText(records, "B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->At.X, 1359);
    // Left inset up(1) = 1; the right edge is the frame side: minus up(1).
    EXPECT_EQ(b->Rect, (TRect{734, 101, 1998, 178}));
    // On the title line (100 to 178) the column line inside B is left out.
    std::vector<int> xs;
    for (const auto& r : OfKind(records, TOp::Polyline))
        if (r.Rect.Left == r.Rect.Right && r.Rect.Top == 100 && r.Rect.Bottom == 178)
            xs.push_back(r.Rect.Left);
    EXPECT_EQ(xs, (std::vector<int>{100, 2000, 733}));
}

TEST_F(CompositionLayout, MalformedTitleLineEndsTheRunBeforeTheBlock)
{
    Report.ColsTitle().SetPrint(true);
    Report.ColsTitle().TitleArray().Add("|1a|2|X");
    AddColumn(1, "T");
    AddBand(TBandType::ReportTitle, "R");
    AddRows(3);
    try {
        Preview();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1a' is not a valid integer value");
    }
    // What came before the block is recorded; nothing of the block is.
    ASSERT_EQ(State.Pages.size(), 1u);
    const auto records = Records(0);
    EXPECT_TRUE(FindText(records, "R"));
    EXPECT_FALSE(FindText(records, "T"));
    EXPECT_TRUE(OfKind(records, TOp::Polyline).empty());
}

TEST_F(CompositionLayout, WithoutColumnGeometryOnlyTheBandsAreDrawn)
{
    struct TCase
    {
        const char* Name;
        std::vector<int> Widths;
    };
    const TCase cases[] = {{"no columns", {}}, {"widths summing to zero", {0, 0}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.Bands().Clear();
        Report.RowStore().Clear();
        for (int w : c.Widths)
            AddColumn(w, "T");
        Report.ColsTitle().SetPrint(true);
        AddBand(TBandType::ReportTitle, "R");
        AddBand(TBandType::DetailFooter, "|recordcount| rows");
        AddRows(3);
        Preview();
        EXPECT_EQ(State.PageCount, 1);
        EXPECT_EQ(State.RecordCount, 0);
        const auto records = Records(0);
        EXPECT_TRUE(FindText(records, "R"));
        EXPECT_TRUE(FindText(records, "0 rows"));
        EXPECT_FALSE(FindText(records, "r0"));
        EXPECT_FALSE(FindText(records, "T"));
    }
}

TEST_F(CompositionLayout, VerticalTitleWidthIsTheWidestTitlePlusAtMostFive)
{
    // A title w wide widens the title column to w + 5 only when it is wider
    // than the column so far. 8-point Latin characters are 14 wide, 10-point
    // ones round(10 x 254 / 72) / 2 = 17: seven of the first make 98, six
    // of the second 102, eight of the first 112. The value starts 20 pixels
    // right of the title column, from the left margin (100).
    struct TCase
    {
        const char* Name;
        int SecondPoints;
        int SecondChars;
        int TitleWidth;
    };
    const TCase cases[] = {
        {"second within the first's five", 10, 6, 103}, // 98 -> 103; 102 < 103
        {"second wider", 8, 8, 117},                    // 98 -> 103; 112 -> 117
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        Report.Detail().SetArrange(TArrange::Vertical);
        AddColumn(1, QString(7, u't'));
        TColumn& second = AddColumn(1, QString(c.SecondChars, u't'));
        second.Title().Font().SetSize(c.SecondPoints);
        AddRow({"v", "w"});
        Preview();
        const auto value = FindText(Records(0), "v");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->At.X, 100 + c.TitleWidth + 20);
    }
}

TEST_F(CompositionLayout, EmptyRowStoreStillMakesOnePage)
{
    AddColumn(1);
    AddBand(TBandType::PageFooter, "|#|");
    Preview();
    EXPECT_EQ(State.PageCount, 1);
    EXPECT_EQ(State.RecordCount, 0);
    EXPECT_TRUE(FindText(Records(0), "1"));
    // Frame top and bottom edges, both on the top margin.
    EXPECT_EQ(HorizontalLineYs(Records(0)), (std::vector<int>{100, 100}));
}

} // namespace
