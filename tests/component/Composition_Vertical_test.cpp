// Records in the vertical arrangement, in exact pixels of the recorded
// pages. With the fixture's measures (see CompositionFixture.h) one mm is
// 10 pixels and a preview draws at printer scale, so the fixed gaps are 20,
// 4 and 10 pixels. 8-point text is 28 high, 14 wide per Latin character and
// 28 per Chinese one; the default row space of 5 mm is s = 50. A record
// starts s below the drawing position, and each line takes the text height
// plus s/2: 53 pixels. Titles are left-aligned here unless a case says
// otherwise, at the left margin + 5 (alignment) + 5: x 110. A one-letter
// title (14) makes a title column of 19, so a value starts at
// 100 + 19 + 20 = 139 and its wrapped lines at 100 + 19 = 119.
#include "CompositionFixture.h"
#include "PdfFixture.h"

#include "component/VerticalTitleText.h"
#include "platform/core/Strings.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace {

using TOp = TMetafile::TOp;
using TRecords = std::vector<TMetafile::TRecord>;

// A vertical frame line as (x, top, bottom).
using TEdge = std::tuple<int, int, int>;

class CompositionVertical : public CompositionFixture
{
protected:
    explicit CompositionVertical(int printerDpi = Dpi, int screenDpi = Dpi)
        : CompositionFixture(printerDpi, screenDpi)
    {
        Report.Detail().SetArrange(TArrange::Vertical);
    }

    TColumn& AddField(const QString& title)
    {
        TColumn& column = AddColumn(1, title);
        column.Title().SetAlignment(TAlignment::taLeftJustify);
        return column;
    }
    // A title font exactly px pixels high on the fixture's devices: a Chinese
    // character of it is px wide.
    static void SetTitlePixelHeight(TColumn& column, int px)
    {
        column.Title().Font().SetPixelsPerInch(Dpi);
        column.Title().Font().SetHeight(-px);
    }
    // The y of each text drawn whole (titles with their colon, bands).
    static std::vector<int> TextYs(const TRecords& records, const QString& text)
    {
        std::vector<int> ys;
        for (const auto& r : OfKind(records, TOp::TextOut))
            if (r.Text == text)
                ys.push_back(r.At.Y);
        return ys;
    }
    // Characters drawn one by one (values), in drawing order.
    static TRecords ValueChars(const TRecords& records)
    {
        TRecords chars;
        for (const auto& r : OfKind(records, TOp::TextOut))
            if (r.Text.size() == 1)
                chars.push_back(r);
        return chars;
    }
    static std::vector<TEdge> VerticalLines(const TRecords& records)
    {
        std::vector<TEdge> edges;
        for (const auto& r : OfKind(records, TOp::Polyline))
            if (r.Rect.Left == r.Rect.Right)
                edges.emplace_back(r.Rect.Left, r.Rect.Top, r.Rect.Bottom);
        return edges;
    }
    // A value of n letters a-z in turn, so that order and loss show.
    static QString Letters(int n)
    {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QChar(u'a' + i % 26);
        return text;
    }
};

TEST(VerticalTitleText, LinesJoinedBySpaceWithoutBlanksAtTheirEnds)
{
    struct TCase
    {
        const char* Name;
        TStrings Title;
        QString Expected;
    };
    const TCase cases[] = {
        {"one line", {"Name"}, "Name"},
        {"blanks and controls at the ends go", {" \tName \x01"}, "Name"},
        {"inner blanks stay", {"Unit price"}, "Unit price"},
        {"lines joined by one space", {"Unit", "price"}, "Unit price"},
        {"empty lines dropped", {"", " Unit ", "  ", "price"}, "Unit price"},
        {"breaks inside a stored line split it", {"Unit\r\nprice\nnet"}, "Unit price net"},
        {"no lines", {}, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(VerticalTitleText(c.Title), c.Expected) << c.Name;
}

TEST_F(CompositionVertical, RecordsTakeRowSpacePlusEachLineWithHalfARowSpace)
{
    // Three single-line cells per record: s + 3 x (28 + s/2). The first
    // record starts on the frame's top edge at 100.
    struct TCase
    {
        const char* Name;
        double RowspaceMm;
        std::vector<int> TitleYs; // "a:" "b:" "c:" of both records
        std::vector<int> Rules;   // frame top, two row rules, frame bottom
    };
    const TCase cases[] = {
        // s = 50: lines at 150, 203, 256; the record ends at 100 + 50 +
        // 3 x 53 = 309, the next one's lines start at 309 + 50 = 359.
        {"5 mm", 5, {150, 203, 256, 359, 412, 465}, {100, 309, 518, 518}},
        // s = 20: lines 38 apart from 120; the record ends at 100 + 20 +
        // 3 x 38 = 234.
        {"2 mm", 2, {120, 158, 196, 254, 292, 330}, {100, 234, 368, 368}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        Report.Detail().SetRowspace(c.RowspaceMm);
        AddField("a");
        AddField("b");
        AddField("c");
        AddRow({"1", "2", "3"});
        AddRow({"4", "5", "6"});
        Preview();
        const auto records = Records(0);
        std::vector<int> ys;
        for (const char* title : {"a:", "b:", "c:"})
            for (int y : TextYs(records, title))
                ys.push_back(y);
        std::sort(ys.begin(), ys.end());
        EXPECT_EQ(ys, c.TitleYs);
        // Each value on its title's line, after the title column.
        const auto value = FindText(records, "5");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->At, (TPoint{139, c.TitleYs[4]}));
        EXPECT_EQ(FindText(records, "a:")->At.X, 110);
        EXPECT_EQ(HorizontalLineYs(records), c.Rules);
    }
}

TEST_F(CompositionVertical, TitleColumnIsTheWidestTitleWidenedByUpToFive)
{
    // Titles of one Chinese character in fonts of the given pixel heights
    // are that wide. The first makes the column w + 5; a later title widens
    // it (to its own width + 5) only when wider than the column so far. The
    // value starts 20 right of the column.
    struct TCase
    {
        const char* Name;
        int FirstPx;
        int SecondPx;
        int TitleWidth;
    };
    const TCase cases[] = {
        {"100 and 103", 100, 103, 105}, // 103 < 105: stays
        {"100 and 106", 100, 106, 111}, // 106 > 105: 106 + 5
        {"100 and 105", 100, 105, 105}, // equal is not wider
        {"103 and 100", 103, 100, 108},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        SetTitlePixelHeight(AddField(u"甲"_qs), c.FirstPx);
        SetTitlePixelHeight(AddField(u"乙"_qs), c.SecondPx);
        AddRow({"v", "w"});
        Preview();
        EXPECT_EQ(FindText(Records(0), "v")->At.X, 100 + c.TitleWidth + 20);
    }
}

TEST_F(CompositionVertical, TitleOfSeveralLinesIsOneLineJoinedBySpace)
{
    // "Unit" and "price" read "Unit price" (10 x 14 = 140): the column is
    // 145, the value at 100 + 145 + 20. Right-aligned, the title starts at
    // 100 + (145 - 140 - 6) + 5 = 104, its colon running 1 pixel past
    // the column; the shorter "Qty" (42) at 100 + (145 - 42 - 6) + 5 = 202.
    TColumn& price = AddField("Unit");
    price.Title().Text().Add("price");
    price.Title().SetAlignment(TAlignment::taRightJustify);
    AddField("Qty").Title().SetAlignment(TAlignment::taRightJustify);
    AddRow({"v", "w"});
    Preview();
    const auto records = Records(0);
    const auto title = FindText(records, "Unit price:");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->At, (TPoint{104, 150}));
    EXPECT_EQ(FindText(records, "Qty:")->At, (TPoint{202, 203}));
    EXPECT_EQ(FindText(records, "v")->At, (TPoint{265, 150}));
}

TEST_F(CompositionVertical, WrappedValueGoesOnAtTheTitleColumnsEdge)
{
    // Body 1000 wide. A character goes to a new line when its offset + 14
    // + 4 reaches 1000: the first line (from offset 39) holds 68 (39 + 67 x
    // 14 + 18 = 995, the 69th would make 1009), later lines (from 19) 69.
    // Lines lie 28 + 10 apart; the record ends 28 + 25 below the last.
    SetPageMm(120, 60);
    AddField("t");
    const QString value = Letters(150);
    AddRow({value});
    Preview();
    const auto records = Records(0);
    const auto chars = ValueChars(records);
    ASSERT_EQ(chars.size(), 150u);
    EXPECT_EQ(chars[0].At, (TPoint{139, 150}));
    EXPECT_EQ(chars[67].At, (TPoint{139 + 67 * 14, 150}));
    EXPECT_EQ(chars[68].At, (TPoint{119, 188})); // 20 left of the first line
    EXPECT_EQ(chars[136].At, (TPoint{119 + 68 * 14, 188}));
    EXPECT_EQ(chars[137].At, (TPoint{119, 226}));
    EXPECT_EQ(TextOutChars(records), value);
    // Frame top, the row rule under the record at 226 + 53, frame bottom.
    EXPECT_EQ(HorizontalLineYs(records), (std::vector<int>{100, 279, 279}));
}

TEST_F(CompositionVertical, LineThatWouldEndBelowTheBodyMovesWholeWithItsTitle)
{
    // Body bottom 500. Lines at 150 + 53k; the line at 415 ends at 415 +
    // 78 = 493 and stays, the next would start at 468 and end at 546, so
    // "g:" and its value move. Page 1 closes with the frame's bottom edge
    // at 468, where the last line and its side edges end; page 2 opens with
    // the top edge at 100 and the line half a row space below it, at 125.
    SetPageMm(120, 60);
    AddBand(TBandType::PageFooter, "F|#|");
    std::vector<QString> cells;
    for (char t = 'a'; t <= 'g'; ++t) {
        AddField(QString(QChar(t)));
        cells.push_back(QString(QChar(t)).toUpper());
    }
    AddRow(cells);
    Preview();
    ASSERT_EQ(State.PageCount, 2);
    const auto page1 = Records(0);
    const auto page2 = Records(1);
    EXPECT_EQ(TextYs(page1, "f:"), std::vector<int>{415});
    EXPECT_TRUE(TextYs(page1, "g:").empty());
    EXPECT_EQ(HorizontalLineYs(page1), (std::vector<int>{100, 468}));
    EXPECT_EQ(FindText(page1, "F1")->At.Y, 520); // footer 20 below the body
    EXPECT_EQ(VerticalLines(page1).back(), (TEdge{1100, 365, 468}));

    EXPECT_EQ(FindText(page2, "g:")->At, (TPoint{110, 125}));
    EXPECT_EQ(FindText(page2, "G")->At, (TPoint{139, 125}));
    // The line's edges begin at the frame's top, not above it; the record
    // ends at 125 + 53 with the row rule and then the frame's bottom edge.
    EXPECT_EQ(VerticalLines(page2), (std::vector<TEdge>{{100, 100, 178}, {1100, 100, 178}}));
    EXPECT_EQ(HorizontalLineYs(page2), (std::vector<int>{100, 178, 178}));
}

TEST_F(CompositionVertical, ValueGoesOnUnderTheNextPageHeaderWithoutItsTitle)
{
    // Header "H1" sits 20 above the margin (80) and leaves 108; Detail.Top
    // 3 mm puts the frame's top at 138 on page 1 only, and the record's
    // lines at 188 + 38k. The line at 454 would end at 532, past 500: page
    // 1 holds 68 + 6 x 69 = 482 letters. The edges run down to 454, where
    // the frame's bottom edge and a row rule close the page. Page 2 goes on
    // right under the header: frame top 108, letters from 133 at 119.
    SetPageMm(120, 60);
    Report.Detail().SetTop(3);
    AddBand(TBandType::PageHeader, "H|#|");
    AddBand(TBandType::PageFooter, "F|#|");
    AddField("t");
    const QString value = Letters(600);
    AddRow({value});
    Preview();
    ASSERT_EQ(State.PageCount, 2);
    const auto page1 = Records(0);
    const auto page2 = Records(1);
    EXPECT_EQ(TextOutChars(page1), value.left(482));
    EXPECT_EQ(ValueChars(page1).back().At.Y, 416);
    EXPECT_EQ(HorizontalLineYs(page1), (std::vector<int>{138, 454, 454}));
    EXPECT_EQ(VerticalLines(page1), (std::vector<TEdge>{{100, 138, 454}, {1100, 138, 454}}));
    EXPECT_EQ(FindText(page1, "F1")->At.Y, 520);

    EXPECT_EQ(FindText(page2, "H2")->At.Y, 80);
    EXPECT_FALSE(FindText(page2, "t:"));
    EXPECT_EQ(TextOutChars(page2), value.mid(482));
    const auto chars2 = ValueChars(page2);
    EXPECT_EQ(chars2.front().At, (TPoint{119, 133}));
    EXPECT_EQ(chars2[69].At, (TPoint{119, 171}));
    // The rest (118 = 69 + 49) ends at 171 + 53 = 224, edges from the frame
    // top down to there.
    EXPECT_EQ(HorizontalLineYs(page2), (std::vector<int>{108, 224, 224}));
    EXPECT_EQ(VerticalLines(page2), (std::vector<TEdge>{{100, 108, 224}, {1100, 108, 224}}));
}

TEST_F(CompositionVertical, SideEdgesBesideEveryLineByFrameShape)
{
    // Two lines at 150 and 203: each line's edges reach from s above it to
    // its bottom (100-203, 153-256), at the left margin and the body's right
    // edge (1100).
    struct TCase
    {
        const char* Name;
        TShape Shape;
        std::vector<TEdge> Edges;
    };
    const TCase cases[] = {
        {"left line", TShape::FLeftLine, {{100, 100, 203}, {100, 153, 256}}},
        {"right line", TShape::FRightLine, {{1100, 100, 203}, {1100, 153, 256}}},
        {"box",
         TShape::FBox,
         {{100, 100, 203}, {1100, 100, 203}, {100, 153, 256}, {1100, 153, 256}}},
        {"top line", TShape::FTopLine, {}},
        {"bottom line", TShape::FBottomLine, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        SetPageMm(120, 60);
        Report.Detail().Frame().SetShape(c.Shape);
        AddField("a");
        AddField("b");
        AddRow({"1", "2"});
        Preview();
        EXPECT_EQ(VerticalLines(Records(0)), c.Edges);
    }
}

// A tab and a line break in a value draw as one space each (CR LF as one).
TEST_F(CompositionVertical, TabsAndLineBreaksInAValueDrawAsSpaces)
{
    AddField("a");
    AddRow({"1\t2\r\n3\n4\r5"});
    Preview();
    QString drawn;
    for (const auto& r : ValueChars(Records(0)))
        drawn += r.Text;
    EXPECT_EQ(drawn, "1 2 3 4 5");
}

TEST_F(CompositionVertical, EmptyCellDrawsItsTitleAndColonOnly)
{
    AddField("a");
    AddField("b");
    AddRow({"", "v"});
    Preview();
    const auto texts = OfKind(Records(0), TOp::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, "a:");
    EXPECT_EQ(texts[1].Text, "b:");
    EXPECT_EQ(texts[2].Text, "v");
    // The empty cell still takes its line: "b:" one line lower.
    EXPECT_EQ(texts[1].At.Y, 203);
}

TEST_F(CompositionVertical, LineThatFitsNoFreshPageRunsPastTheBottomWithoutPaging)
{
    // A 25 mm sheet leaves a 50-pixel body (bottom 150), shorter than one
    // 78-pixel line even at a fresh page's 125. Each record is moved to a
    // fresh page by the page-break test before it, and is then drawn whole
    // there, down past the bottom: three pages for two records, not a page
    // per line.
    SetPageMm(120, 25);
    AddField("a");
    AddField("t");
    AddRow({"1", Letters(200)});
    AddRow({"2", "x"});
    Preview();
    ASSERT_EQ(State.PageCount, 3);
    EXPECT_TRUE(OfKind(Records(0), TOp::TextOut).empty());
    const auto page2 = Records(1);
    EXPECT_EQ(TextYs(page2, "a:"), std::vector<int>{150});
    EXPECT_EQ(TextYs(page2, "t:"), std::vector<int>{203});
    EXPECT_EQ(TextOutChars(page2), "1" + Letters(200));
    EXPECT_EQ(TextYs(Records(2), "a:"), std::vector<int>{150});
}

TEST_F(CompositionVertical, BodyNarrowerThanTheValueStartTakesACharacterPerLine)
{
    // Body 100 wide; "title" (70) makes the column 75, so a value would
    // start at 95, where no character fits (95 + 14 + 4 >= 100): the title
    // line keeps no value and each letter takes a line of its own at 75
    // (75 + 14 + 4 < 100, but not two). Lines lie 38 apart from 188 and
    // move on when they would end below 500: 7 on page 1 (to 416), 8 on
    // each later page (125 to 391). Every letter is drawn once.
    SetPageMm(30, 60);
    AddField("title");
    const QString value = Letters(30);
    AddRow({value});
    Preview();
    ASSERT_EQ(State.PageCount, 4);
    QString drawn;
    for (int p = 0; p < State.PageCount; ++p)
        for (const auto& r : ValueChars(Records(p))) {
            EXPECT_EQ(r.At.X, 175);
            drawn += r.Text;
        }
    EXPECT_EQ(drawn, value);
    EXPECT_EQ(ValueChars(Records(0)).front().At.Y, 188);
    EXPECT_EQ(ValueChars(Records(0)).back().At.Y, 416);
    EXPECT_EQ(ValueChars(Records(1)).size(), 8u);
    EXPECT_EQ(ValueChars(Records(1)).back().At.Y, 125 + 7 * 38);
}

TEST_F(CompositionVertical, ValueFontTallerThanTheTitleSetsTheLineHeight)
{
    // A 16-point value (56 high) beside an 8-point title: lines take 56 +
    // 25, so the next title is at 150 + 81 and wrapped lines lie 56 + 10
    // apart; with the title's 28 they would overlap.
    SetPageMm(120, 60);
    TColumn& big = AddField("a");
    big.Font().SetSize(16);
    AddField("b");
    AddRow({QString(40, u'五'), "v"});
    Preview();
    const auto records = Records(0);
    // 56-wide characters from offset 39: 17 fit (39 + 16 x 56 + 56 + 4 =
    // 995), the 18th would make 1051.
    const auto chars = ValueChars(records);
    EXPECT_EQ(chars[16].At, (TPoint{139 + 16 * 56, 150}));
    EXPECT_EQ(chars[17].At, (TPoint{119, 150 + 66}));
    EXPECT_EQ(FindText(records, "b:")->At.Y, 150 + 2 * 66 + 81);
}

// A printer of 600 dpi previewed on a screen of 96: 6.25 printer pixels to a
// screen pixel, so the fixed gaps are 3.2, 0.64 and 1.6 screen pixels.
class CompositionVerticalPreviewScale : public CompositionVertical
{
protected:
    CompositionVerticalPreviewScale() : CompositionVertical(600, 96) {}
};

TEST_F(CompositionVerticalPreviewScale, GapsAreInPrinterPixels)
{
    // Preview: margins Trunc(10 x 96 / 25.4) = 37, s = 5 x 3.78 = 18.9, the
    // default font 11 high with "t" 5 wide: a column of 10, the value at
    // Round(37 + 10 + 3.2) = 50 and y Round(37 + 18.9) = 56; a wrapped line
    // Round(55.9 + 11 + 1.6) = 68 at 37 + 10.
    // Printer: margins Trunc(10 x 600 / 25.4) = 236, s = 118.1, 8 points
    // is 67 high and "t" 33 wide: a column of 38, the value at 236 + 38 +
    // 20 = 294, y 354; a wrapped line Round(354.1 + 67 + 10) = 431 at 274.
    AddField("t");
    AddRow({Letters(200)});
    struct TCase
    {
        const char* Name;
        TRenderTarget Target;
        TPoint First;
        TPoint Wrapped;
    };
    const TCase cases[] = {{"preview", TRenderTarget::rtPreview, {50, 56}, {47, 68}},
                           {"printer", TRenderTarget::rtPrinter, {294, 354}, {274, 431}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RenderPages(Report, State, c.Target, Context, &Surface);
        const TRecords records =
            c.Target == TRenderTarget::rtPreview ? Records(0) : Printer_->Pages().at(0).Records();
        const auto chars = ValueChars(records);
        ASSERT_FALSE(chars.empty());
        EXPECT_EQ(chars.front().At, c.First);
        const auto wrapped = std::find_if(chars.begin(), chars.end(),
                                          [&](const auto& r) { return r.At.Y != c.First.Y; });
        ASSERT_NE(wrapped, chars.end());
        EXPECT_EQ(wrapped->At, c.Wrapped);
    }
}

// End to end with real fonts: a vertical report whose long values wrap and
// break across pages, printed through the PDF printer.
class CompositionVerticalPdf : public PdfFixture
{
protected:
    CompositionVerticalPdf() : PdfFixture(QStringLiteral("composition-vertical.pdf")) {}
};

TEST_F(CompositionVerticalPdf, LongValuesWrapAndContinueOnTheNextPage)
{
    // Record 7's remark (60 sentences) runs from page 1 onto page 2; on
    // page 2 a record breaks between two of its lines. A title of two
    // lines reads as one.
    Report.Detail().SetArrange(TArrange::Vertical);
    Report.Detail().SetRowspace(3);
    Report.Detail().Frame().Pen().SetWidth(2);
    const QString titles[] = {u"序号"_qs, u"维修企业名称"_qs, u"地址"_qs, u"备注"_qs, u"资产"_qs};
    for (const QString& title : titles) {
        TColumn& column = Report.Columns().Add();
        column.Title().Text().Add(title);
        column.Title().SetAlignment(TAlignment::taRightJustify);
    }
    Report.Columns()[1].Title().Text().Add(u"（全称）"_qs);
    AddBand(TBandType::ReportTitle, u"纵向打印演示"_qs).Font().SetSize(16);
    AddBand(TBandType::PageHeader, u"Vorlet 报表"_qs);
    AddBand(TBandType::PageFooter, u"第|#|页"_qs);
    AddBand(TBandType::DetailFooter, u"共|RECORDCOUNT|条"_qs);
    const QString remark = u"这是一段很长的备注文字，它在页面主体的右边缘自动换行，"
                           u"续行从标题栏的边缘开始，比第一行向左多出二十个打印机像素。"_qs;
    QString longRemark;
    for (int i = 1; i <= 60; ++i)
        longRemark += u"第%1句：很长的内容会在记录中间换页，新页上不再重复标题。"_qs.arg(i);
    longRemark += u"全文完"_qs;
    for (int i = 0; i < 24; ++i) {
        const QString text = i == 6 ? longRemark : i % 2 ? remark : u"正常"_qs;
        const std::vector<QString> cells = {
            QString::number(i + 1), u"北京市第%1维修企业"_qs.arg(i + 1),
            u"北京市海淀区中关村大街%1号"_qs.arg(i + 1), text, QString::number(1000 + i * 37.5)};
        Report.RowStore().AddRow(cells);
    }
    RenderPages(Report, State, TRenderTarget::rtPrinter, Context);
    ASSERT_TRUE(QFile::exists(PdfFile));
    EXPECT_GE(State.PageCount, 2);
    EXPECT_EQ(State.RecordCount, 24);

    if (!HasPopplerTools())
        GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(
        RunTool("pdfinfo", {PdfFile})
            .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(State.PageCount))));
    const QString text = RunTool("pdftotext", {PdfFile, "-"});
    for (const QString& expected :
         {u"纵向打印演示"_qs, u"维修企业名称 （全称）:"_qs, u"备注:"_qs, u"第1页"_qs,
          u"北京市第24维修企业"_qs, u"全文完"_qs, u"共24条"_qs})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Every record shows each title once: the record broken inside its
    // remark does not repeat it on the next page.
    EXPECT_EQ(text.count(u"序号:"_qs), 24);
    EXPECT_EQ(text.count(u"备注:"_qs), 24);
    if (HasTool("pdftoppm"))
        RunTool("pdftoppm", {"-png", "-r", "70", PdfFile, OutputDir + "/composition-vertical"});
}

} // namespace
