// The report's own operations: preview, print and report files reached
// through TVorletReport, with what each run leaves on the report.
#include "CompositionFixture.h"

#include "component/PreviewWindowError.h"
#include "component/PreviewWindowProvider.h"
#include "component/RecordedPage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

class ReportOperations : public CompositionFixture
{
protected:
    ReportOperations()
    {
        AddColumn(1, "A");
        AddBand(TBandType::ReportTitle, "Title");
        AddRow({"x"});
        AddRow({"y"});
    }
};

TEST_F(ReportOperations, PreviewRecordsPagesOnTheReportAndRaisesAfterPrint)
{
    int afterPrint = 0;
    Report.SetAfterPrint([&](TComponent&) { ++afterPrint; });
    Report.Preview(&Surface, Context);
    EXPECT_EQ(Report.PageCountQuery(), 1);
    EXPECT_EQ(Report.RenderState().Pages.size(), 1u);
    EXPECT_EQ(afterPrint, 1);
}

TEST_F(ReportOperations, PrintIsOneJobAndLeavesThePreviewPagesAlone)
{
    int afterPrint = 0;
    Report.SetAfterPrint([&](TComponent&) { ++afterPrint; });
    Report.Preview(nullptr, Context);
    Report.Print(Context);
    EXPECT_EQ(Printer_->JobCount(), 1);
    EXPECT_EQ(Printer_->JobTitle(), "VorletPrint--Title");
    EXPECT_EQ(Report.RenderState().Pages.size(), 1u);
    // AfterPrint follows the preview only.
    EXPECT_EQ(afterPrint, 1);
}

TEST_F(ReportOperations, SaveToStreamAndLoadFromStreamKeepSettingsAndRows)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Report.SaveToStream(buffer);

    TVorletReport loaded;
    loaded.LoadFromStream(buffer);
    ASSERT_EQ(loaded.Columns().Count(), 1);
    EXPECT_EQ(loaded.Columns()[0].Title().Text()[0], "A");
    ASSERT_EQ(loaded.RowStore().Count(), 2);
    EXPECT_EQ(loaded.RowStore().Cell(1, 0), u"y");
}

TEST_F(ReportOperations, PreviewWithoutAWindowLibraryFailsBeforeDoingAnything)
{
    ASSERT_EQ(PreviewWindowProvider(), nullptr);
    int beforePrint = 0;
    Report.SetBeforePrint([&](TComponent&) { ++beforePrint; });
    try {
        Report.Preview();
        FAIL() << "Preview() without a provider must throw";
    } catch (const EPreviewWindowError& error) {
        EXPECT_TRUE(error.Message().contains("RegisterVorletWindows")) << error.what();
    }
    EXPECT_EQ(beforePrint, 0);
    EXPECT_TRUE(Report.RenderState().Pages.empty());
}

// A provider that hands out a headless surface and says when it was asked.
class TRecordingProvider final : public TPreviewWindowProvider
{
public:
    TPreviewSurface& OpenPreviewWindow(TVorletReport& report) override
    {
        OpenedFor = &report;
        RowsWhenOpened = report.RowStore().Count();
        return Surface;
    }
    THeadlessPreviewSurface Surface;
    TVorletReport* OpenedFor = nullptr;
    int RowsWhenOpened = -1;
};

TEST_F(ReportOperations, PreviewOpensTheProvidersWindowOnceTheRowsAreLoaded)
{
    TRecordingProvider provider;
    TPreviewWindowProvider* previous = SetPreviewWindowProvider(&provider);
    Report.Preview();
    SetPreviewWindowProvider(previous);
    EXPECT_EQ(provider.OpenedFor, &Report);
    EXPECT_EQ(provider.RowsWhenOpened, 2);
    EXPECT_EQ(provider.Surface.CurrentPageText(), "1");
    EXPECT_EQ(provider.Surface.PageCountText(), "1");
}

TEST_F(ReportOperations, ShowPageTakesThePageSizeFromTheRecordedPage)
{
    Report.Preview(nullptr, Context);
    // 254 dpi on both sides: A4 is 2100 x 2970 pixels.
    ASSERT_EQ(Report.RenderState().Pages[0].Width(), 2100);
    // Another printer of another resolution and paper becomes current.
    auto other = std::make_unique<TMetafilePrinter>(300);
    other->DeviceMode()->PaperSize = DMPAPER_A3;
    auto previous = SetPrinter(std::move(other));
    Surface.Image().SetBounds({1, 1, 300, 400});
    Surface.ClearEvents();
    EXPECT_EQ(Report.ShowPage(Surface.Image(), 1), 1);
    SetPrinter(std::move(previous));
    const auto& events = Surface.Events();
    ASSERT_EQ(events.size(), 4u);
    // The blank bitmap is the recorded page; then the zoom comes back.
    EXPECT_EQ(events[1].Bounds, (TControlBounds{1, 1, 2100, 2970}));
    EXPECT_EQ(events[3].Bounds, (TControlBounds{1, 1, 300, 400}));
}

// A display that remembers which picture it was given to show.
class TPictureAddressSurface final : public TPreviewSurface, private TPreviewImage
{
public:
    void ScrollToOrigin() override {}
    TPreviewImage& Image() override { return *this; }
    void SetPanelBounds(const TControlBounds&) override {}
    void ShowPanel() override {}
    void SetCurrentPageText(const QString&) override {}
    void SetPageCountText(const QString&) override {}
    void Repaint() override {}
    const TMetafile* Shown = nullptr;

private:
    TControlBounds Bounds() const override { return {}; }
    void SetBounds(const TControlBounds&) override {}
    void ClearPicture() override {}
    void Draw(int, int, const TMetafile& picture) override { Shown = &picture; }
};

TEST_F(ReportOperations, RecordedPagesKeepTheirAddressesAndPaintByNumberAtAnyScale)
{
    for (int i = 0; i < 400; ++i)
        AddRow({QString::number(i)});
    // Page 1 is shown when page 2 opens; the later pages must not move it.
    TPictureAddressSurface surface;
    Report.Preview(&surface, Context);
    const auto& pages = Report.RenderState().Pages;
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(surface.Shown, &pages.front());

    // Page 1 (2100 x 2970) at a twentieth on a device of pixel ratio 2: 105
    // x 148.5 logical pixels, 210 x 297 device pixels, and not one beyond.
    QImage image(400, 600, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(PaintRecordedPage(Report.RenderState(), 1, painter, 0.05, 0.05));
    EXPECT_FALSE(PaintRecordedPage(Report.RenderState(), 0, painter, 0.05, 0.05));
    EXPECT_FALSE(PaintRecordedPage(Report.RenderState(), static_cast<int>(pages.size()) + 1,
                                   painter, 0.05, 0.05));
    painter.end();
    int inkedInside = 0, inkedOutside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++(x < 210 && y < 297 ? inkedInside : inkedOutside);
    EXPECT_GT(inkedInside, 0);
    EXPECT_EQ(inkedOutside, 0);
}

} // namespace
