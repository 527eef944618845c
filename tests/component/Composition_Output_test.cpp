// Preview runs on the display surface, printer runs as jobs, and reading
// back what a run left (ShowPage, PageCountQuery).
#include "CompositionFixture.h"

#include "component/PreviewImage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

namespace {

using TKind = THeadlessPreviewSurface::TEventKind;

// A 600-dpi printer and a 96-dpi screen: the preview draws at 96 / 600 of
// the printer's pixels, a scale of 6.25. A4 is 4961 x 7016 printer pixels
// (210 and 297 mm at 600 dpi, rounded), so the page image is
// round(4961 / 6.25) = 794 by round(7016 / 6.25) = 1123.
class CompositionPreview : public CompositionFixture
{
protected:
    CompositionPreview() : CompositionFixture(600, 96) {}

    // A report of n pages: one row per page, each row forced onto a new
    // page by a detail top that leaves room for one row only.
    void MakePages(int n)
    {
        AddColumn(1, "T");
        Report.ColsTitle().SetPrint(false);
        // At 96 dpi the body is 1123 - 2 x 37 = 1049 high, ending at 1086;
        // a row is 11 + 18.9 = 29.9 tall. Below a 269 mm top (1016.7
        // pixels) the first row ends at 1083.6, a second would end past 1086.
        Report.Detail().SetTop(269);
        for (int i = 0; i < n; ++i)
            AddRow({QStringLiteral("p%1").arg(i + 1)});
    }
    std::vector<QString> TextsOf(TKind kind) const
    {
        std::vector<QString> texts;
        for (const auto& e : Surface.Events())
            if (e.Kind == kind)
                texts.push_back(e.Text);
        return texts;
    }
};

TEST_F(CompositionPreview, ImageAndPanelGeometryAtScreenScale)
{
    MakePages(1);
    Preview();
    EXPECT_DOUBLE_EQ(State.PreviewScaleX, 6.25);
    EXPECT_DOUBLE_EQ(State.PreviewScaleY, 6.25);
    EXPECT_EQ(Surface.ImageBounds(), (TControlBounds{1, 1, 794, 1123}));
    EXPECT_EQ(Surface.PanelBounds(), (TControlBounds{5, 5, 796, 1125}));
    EXPECT_EQ(State.Pages.front().Width(), 794);
    EXPECT_EQ(State.Pages.front().PixelsPerInch(), 96);
}

TEST_F(CompositionPreview, PageCountGrowsAndPageOneShowsWhenPageTwoOpens)
{
    MakePages(3);
    Preview();
    ASSERT_EQ(State.PageCount, 3);
    EXPECT_EQ(TextsOf(TKind::SetPageCountText), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(TextsOf(TKind::SetCurrentPageText), (std::vector<QString>{"1"}));
    // Page 1 is drawn on the image right after the count reads 2, before
    // the count reaches 3.
    const auto& events = Surface.Events();
    const auto two = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.Kind == TKind::SetPageCountText && e.Text == "2";
    });
    const auto draw =
        std::find_if(two, events.end(), [](const auto& e) { return e.Kind == TKind::DrawPicture; });
    const auto three = std::find_if(two, events.end(), [](const auto& e) {
        return e.Kind == TKind::SetPageCountText && e.Text == "3";
    });
    ASSERT_NE(draw, events.end());
    EXPECT_LT(draw - events.begin(), three - events.begin());
    EXPECT_TRUE(draw->PictureTexts.contains("p1"));
    EXPECT_TRUE(Surface.PanelVisible());
}

TEST_F(CompositionPreview, SinglePageIsShownAtTheEnd)
{
    MakePages(1);
    Preview();
    EXPECT_EQ(Surface.CurrentPageText(), "1");
    EXPECT_EQ(Surface.PageCountText(), "1");
    EXPECT_TRUE(Surface.ShownPictureTexts().contains("p1"));
    EXPECT_EQ(Surface.Events().back().Kind, TKind::Repaint);
}

TEST_F(CompositionPreview, ShowPageLimitsTheNumberAndKeepsTheZoom)
{
    MakePages(3);
    Preview();
    EXPECT_EQ(PageCountQuery(State), 3);
    TPreviewImage& image = Surface.Image();
    image.SetBounds({1, 1, 397, 561}); // zoomed to half
    struct TCase
    {
        int Asked;
        int Shown;
    };
    for (const TCase c : {TCase{0, 1}, TCase{-5, 1}, TCase{2, 2}, TCase{4, 3}}) {
        EXPECT_EQ(ShowPage(State, image, c.Asked), c.Shown);
        EXPECT_TRUE(Surface.ShownPictureTexts().contains(QStringLiteral("p%1").arg(c.Shown)));
        EXPECT_EQ(Surface.ImageBounds(), (TControlBounds{1, 1, 397, 561}));
    }
    // The page is drawn on a bitmap of one page at the preview's scale.
    const auto& events = Surface.Events();
    const auto draw = std::find_if(events.rbegin(), events.rend(),
                                   [](const auto& e) { return e.Kind == TKind::DrawPicture; });
    const auto sized = std::find_if(draw, events.rend(),
                                    [](const auto& e) { return e.Kind == TKind::SetImageBounds; });
    ASSERT_NE(sized, events.rend());
    EXPECT_EQ(sized->Bounds, (TControlBounds{1, 1, 794, 1123}));
}

TEST_F(CompositionPreview, PrintingKeepsThePreviewPages)
{
    MakePages(2);
    Preview();
    Print();
    EXPECT_EQ(State.Pages.size(), 2u);
    EXPECT_DOUBLE_EQ(State.PreviewScaleX, 6.25);
    EXPECT_EQ(Printer_->Pages().size(), 2u);
    EXPECT_EQ(PageCountQuery(State), 2);
}

// The title-row height rule at 96 dpi, where an 8-point font is 11 pixels
// and a 12-point one 16. A title row space of 18.8 / (96 / 25.4) mm makes
// pad = 9.4: the 11-pixel column asks round(11 + 9.4) = 20 and sets the row
// to round(20 + 9.4) = 29; a 16-pixel column asks 25, which fits in 29. In
// the other order the first sets round(25 + 9.4) = 34 and 20 fits in it.
TEST_F(CompositionPreview, TitleRowHeightTakesOnlyLinesThatDoNotFit)
{
    struct TCase
    {
        const char* Name;
        int FirstPoints;
        int SecondPoints;
        int CellH;
    };
    const TCase cases[] = {{"small first", 8, 12, 29}, {"large first", 12, 8, 34}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.ColsTitle().SetRowspace(18.8 / (96 / 25.4));
        AddColumn(1, "A").Title().Font().SetSize(c.FirstPoints);
        AddColumn(1, "B").Title().Font().SetSize(c.SecondPoints);
        Preview();
        // The block starts at the top margin, trunc(10 x 96 / 25.4) = 37:
        // its top edge there, its bottom edge cellH lower.
        const auto ys = HorizontalLineYs(Records(0));
        ASSERT_GE(ys.size(), 2u);
        EXPECT_EQ(ys[0], 37);
        EXPECT_EQ(ys[1], 37 + c.CellH);
    }
}

class CompositionPrint : public CompositionFixture
{
};

TEST_F(CompositionPrint, JobTitleNamesTheReportTitleBands)
{
    AddColumn(1);
    AddRow({"x"});
    Print();
    EXPECT_EQ(Printer_->JobTitle(), "VorletPrint--");
    AddBand(TBandType::ReportTitle, "A");
    AddBand(TBandType::PageHeader, "not a title");
    AddBand(TBandType::ReportTitle, "B|#|");
    Print();
    EXPECT_EQ(Printer_->JobTitle(), "VorletPrint--AB|#|");
    EXPECT_EQ(Printer_->JobCount(), 2);
    EXPECT_FALSE(Printer_->Printing());
}

TEST_F(CompositionPrint, PrinterPagesMatchThePreview)
{
    // The fixture's printer and screen share one resolution, so a printer
    // run draws what the preview records.
    AddColumn(1, "T");
    Report.ColsTitle().SetEveryPage(true);
    for (int i = 0; i < 60; ++i)
        AddRow({QStringLiteral("r%1").arg(i)});
    Preview();
    Print();
    ASSERT_EQ(Printer_->Pages().size(), State.Pages.size());
    for (std::size_t p = 0; p < State.Pages.size(); ++p) {
        const auto printed = Printer_->Pages()[p].Records();
        const auto previewed = State.Pages[p].Records();
        ASSERT_EQ(printed.size(), previewed.size()) << "page " << p + 1;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            EXPECT_EQ(printed[i].Op, previewed[i].Op);
            EXPECT_EQ(printed[i].Text, previewed[i].Text);
            EXPECT_EQ(printed[i].At, previewed[i].At);
            EXPECT_EQ(printed[i].Rect, previewed[i].Rect);
        }
    }
    EXPECT_EQ(PageCountQuery(State), static_cast<int>(State.Pages.size()));
}

TEST_F(CompositionPrint, ErrorsAbortTheJob)
{
    struct TCase
    {
        const char* Name;
        QString TitleLine;
        QString Cell;
        QString Message;
    };
    const TCase cases[] = {
        {"malformed title line", "|1| 2|X", "1", "'0 ' is not a valid integer value"},
        {"format on letters", "", "abc", "'abc' is not a valid floating point value"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Report.Columns().Clear();
        Report.RowStore().Clear();
        Report.ColsTitle().TitleArray().Clear();
        if (!c.TitleLine.isEmpty())
            Report.ColsTitle().TitleArray().Add(c.TitleLine);
        AddColumn(1, "T").SetFormat("0.00");
        AddRow({"1"});
        AddRow({c.Cell});
        try {
            Print();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_FALSE(Printer_->Printing());
        EXPECT_TRUE(Printer_->Pages().empty());
    }
}

TEST_F(CompositionPrint, OperationsRaiseTheirEventsInOrder)
{
    AddColumn(1);
    AddRow({"x"});
    std::vector<QString> events;
    Report.SetBeforePrint([&](TComponent&) { events.push_back("before"); });
    Report.SetAfterPrint([&](TComponent&) { events.push_back("after"); });
    PreviewReport(Report, State, &Surface, Context);
    EXPECT_EQ(events, (std::vector<QString>{"before", "after"}));
    events.clear();
    PrintReport(Report, State, Context);
    EXPECT_EQ(events, (std::vector<QString>{"before"}));
    EXPECT_EQ(Printer_->JobCount(), 1);
}

TEST_F(CompositionPrint, BeforePrintChangesShowInTheSameRun)
{
    AddColumn(1);
    AddRow({"x"});
    TBand& band = AddBand(TBandType::ReportTitle, "old");
    Report.SetBeforePrint([&](TComponent&) { band.SetText("new"); });
    PreviewReport(Report, State, &Surface, Context);
    EXPECT_TRUE(FindText(Records(0), "new"));
}

} // namespace

namespace {

QStringList PageTexts(const TMetafile& page)
{
    QStringList texts;
    for (const TMetafile::TRecord& r : page.Records())
        if (r.Op == TMetafile::TOp::TextOut || r.Op == TMetafile::TOp::TextRect)
            texts.append(r.Text);
    return texts;
}

TEST_F(CompositionPreview, PreviewLaidOutAsPrintedHasThePrintersPagesShownAtScreenSize)
{
    // Without row spacing a row is 11 pixels on the screen (8 points, 10.67
    // rounded up) but 67 printer pixels, 10.72 screen pixels: the printer
    // fits more rows on a page, which tells over enough rows.
    AddColumn(1, "T");
    Report.Detail().SetRowspace(0);
    for (int i = 1; i <= 2000; ++i)
        AddRow({QStringLiteral("r%1").arg(i)});
    ApplyPage();
    Preview();
    const int screenPages = State.PageCount;
    Print();
    const int printerPages = State.PageCount;
    ASSERT_NE(screenPages, printerPages) << "the case must tell the two layouts apart";

    Report.SetPreviewLayout(TPreviewLayout::AsPrinted);
    Preview();
    ASSERT_EQ(State.PageCount, printerPages);
    ASSERT_EQ(static_cast<int>(State.Pages.size()), printerPages);
    for (int p = 0; p < printerPages; ++p)
        EXPECT_EQ(PageTexts(State.Pages[p]), PageTexts(Printer_->Pages()[p])) << "page " << p + 1;
    // Recorded at the printer's resolution and size, shown at the screen's.
    EXPECT_EQ(State.Pages.front().PixelsPerInch(), 600);
    EXPECT_EQ(State.Pages.front().Width(), 4961);
    EXPECT_EQ(Surface.ImageBounds(), (TControlBounds{1, 1, 794, 1123}));
    Surface.Image().SetBounds({1, 1, 400, 566});
    Surface.ClearEvents();
    EXPECT_EQ(ShowPage(State, Surface.Image(), 2), 2);
    // The blank bitmap: 4961 x 96 / 600 = 793.76 -> 794, 7016 -> 1122.56 -> 1123.
    EXPECT_EQ(Surface.Events().at(1).Bounds, (TControlBounds{1, 1, 794, 1123}));
    EXPECT_EQ(Surface.ImageBounds(), (TControlBounds{1, 1, 400, 566}));
}

} // namespace
