// The preview window's two costs a user feels.
//
// Painting: page 1 of demonstration report 3 (colours, two-line titles,
// word wrap) painted from its recorded picture at fit width on a 1000-pixel
// pane (970 pixels wide), against a floor: QPainter drawing the same texts,
// fills and rules straight from a list prepared beforehand (fonts, pens and
// baselines resolved), with the same scale. Counter paint_vs_direct: the
// processor time of a recorded-page paint over the floor's (goal <= 1.5).
//
// Waiting: the time from Preview() to page 1 painted in the window for
// 100,000 rows, against LoadData alone for the same rows (the query
// reopened before each, so both read the database). The run is stopped once
// page 1 is on screen: the rest of the composition is not waited for.
// Counter first_page_vs_load.
//
// Each side's fastest iteration counts; the floor runs first.
#include "LoadSetup.h"
#include "SqliteLoadTable.h"
#include "component/PreviewSurface.h"
#include "component/PreviewWindowProvider.h"
#include "component/RecordedPage.h"
#include "component/RenderState.h"
#include "component/VorletReport.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoForm.h"
#include "platform/core/Color.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Pen.h"
#include "platform/printing/PdfPrinter.h"
#include "windows/PreviewWindow.h"
#include "windows/VorletWindows.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

namespace {

constexpr int PaneWidth = 1000;
// The fit width leaves 30 of the pane's 1000 pixels unused, which gives 970.
constexpr int FitWidth = PaneWidth - 30;

// Fastest direct-paint seconds, set by BM_PaintPageDirectly and read by BM_PaintRecordedPage.
// While it is 0 the floor has not run, and no ratio is written.
double& DirectSeconds()
{
    static double seconds = 0;
    return seconds;
}
// Fastest LoadData seconds from BM_LoadDataAlone; 0 means it has not run, and
// BM_PreviewToFirstPage then writes no ratio.
double& LoadSeconds()
{
    static double seconds = 0;
    return seconds;
}

// Demonstration report 3 previewed (pages recorded, no window).
struct TShowcase
{
    // Installs a PDF printer, connects the demonstration form to its embedded database and
    // previews report index 2 with no window, so its pages are recorded.
    TShowcase()
    {
        SetPrinter(std::make_unique<TPdfPrinter>());
        form.Connect(EmbeddedDatabaseSettings(QStringLiteral(VORLET_BINARY_DIR)));
        form.Report(2).Preview(nullptr);
    }
    // Requires the preview to have recorded at least one page, since front() needs a non-empty
    // list.
    const TMetafile& Page1() const { return form.Report(2).RenderState().Pages.front(); }
    const TRenderState& State() const { return form.Report(2).RenderState(); }
    TDemoForm form;
};

// A function-local static built on first use, so the preview runs once and both paint benchmarks
// paint the same recorded pages.
TShowcase& Showcase()
{
    static TShowcase showcase;
    return showcase;
}

// Scale that maps the page's width onto the fit width. For example, a page 1940 units wide gives
// 970 / 1940 = 0.5.
double FitScale()
{
    return double(FitWidth) / Showcase().Page1().Width();
}

// The image's height is the scaled page height rounded to nearest, e.g. 2800 at scale 0.5 gives
// 1400. Its pixels start uninitialised, so each benchmark fills it white before painting.
QImage BlankPage()
{
    const TMetafile& page = Showcase().Page1();
    QImage image(FitWidth, int(page.Height() * FitScale() + 0.5),
                 QImage::Format_ARGB32_Premultiplied);
    return image;
}

// The floor's display list: what the page draws, resolved for QPainter.
struct TDirectText
{
    QPointF Baseline;
    QString Text;
    // Index into TDirectPage::Fonts.
    int Font;
    QColor Color;
};
struct TDirectFill
{
    QRect Rect;
    QColor Color;
};
struct TDirectLine
{
    QPoint A, B;
    QPen Pen;
};
using TDirectOp = std::variant<TDirectText, TDirectFill, TDirectLine>;

struct TDirectPage
{
    std::vector<QFont> Fonts;
    std::vector<TDirectOp> Ops;
};

// Replays the page's records once, tracking the current font, text colour, brush and pen as a
// painter would. It emits one self-contained op per drawing record, so the timed loop looks up no
// state. Record kinds not listed in the switch add nothing.
TDirectPage PrepareDirect(const TMetafile& page)
{
    TDirectPage direct;
    std::vector<double> ascents;
    for (const TFont& font : page.Fonts()) {
        QFont qfont = ToQFont(font);
        // A font with no pixel height falls back to 11 pixels.
        qfont.setPixelSize(font.PixelHeight() > 0 ? font.PixelHeight() : 11);
        direct.Fonts.push_back(qfont);
        // Ascents are kept per font so that a text record's top-left point can become a QPainter
        // baseline.
        ascents.push_back(QFontMetricsF(qfont).ascent());
    }
    int font = 0;
    QColor textColor = Qt::black, brush = Qt::white;
    // Width 0 is QPainter's cosmetic one-pixel pen; widths of 1 or less are mapped to it below.
    QPen pen(Qt::black, 0);
    for (const TMetafile::TRecord& r : page.Records()) {
        switch (r.Op) {
        case TMetafile::TOp::SetFont:
            font = r.FontIndex;
            textColor = ToQColor(page.Fonts()[std::size_t(font)].Color());
            break;
        case TMetafile::TOp::SetPen: {
            const TPen& p = page.Pens()[std::size_t(r.PenIndex)];
            pen = QPen(ToQColor(p.Color()), p.Width() <= 1 ? 0 : p.Width());
            break;
        }
        case TMetafile::TOp::SetBrushColor:
            brush = ToQColor(static_cast<TColor>(r.Color));
            break;
        case TMetafile::TOp::TextOut:
        case TMetafile::TOp::TextRect:
            // Both text kinds become plain text at the record's point moved down by the current
            // font's ascent; TextRect's rectangle is not used.
            direct.Ops.emplace_back(TDirectText{
                QPointF(r.At.X, r.At.Y + ascents[std::size_t(font)]), r.Text, font, textColor});
            break;
        case TMetafile::TOp::FillRect:
            // The record's Right and Bottom are one past the fill, so one is subtracted to build
            // QRect's inclusive corners. For example, Left 10 and Right 20 give a QRect 10 pixels
            // wide.
            direct.Ops.emplace_back(TDirectFill{
                QRect(QPoint(r.Rect.Left, r.Rect.Top), QPoint(r.Rect.Right - 1, r.Rect.Bottom - 1)),
                brush});
            break;
        case TMetafile::TOp::Polyline:
            // A polyline record draws one segment from the rectangle's top-left corner to its
            // bottom-right corner, with the pen current at that point.
            direct.Ops.emplace_back(TDirectLine{QPoint(r.Rect.Left, r.Rect.Top),
                                                QPoint(r.Rect.Right, r.Rect.Bottom), pen});
            break;
        }
    }
    return direct;
}

// The scale is set once inside save/restore, so the caller's painter state comes back unchanged.
// Text ops set font and pen per op; fills need no pen.
void PaintDirect(QPainter& painter, const TDirectPage& page, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TDirectOp& op : page.Ops) {
        if (const auto* text = std::get_if<TDirectText>(&op)) {
            painter.setFont(page.Fonts[std::size_t(text->Font)]);
            painter.setPen(text->Color);
            painter.drawText(text->Baseline, text->Text);
        } else if (const auto* fill = std::get_if<TDirectFill>(&op)) {
            painter.fillRect(fill->Rect, fill->Color);
        } else if (const auto* line = std::get_if<TDirectLine>(&op)) {
            painter.setPen(line->Pen);
            painter.drawLine(line->A, line->B);
        }
    }
    painter.restore();
}

void BM_PaintPageDirectly(benchmark::State& state)
{
    // The display list is prepared outside the timed loop, so only the white fill and the painting
    // are measured.
    const TDirectPage direct = PrepareDirect(Showcase().Page1());
    QImage image = BlankPage();
    double best = 1e300;
    for (auto _ : state) {
        const double start = CpuSeconds();
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintDirect(painter, direct, FitScale());
        painter.end();
        best = std::min(best, CpuSeconds() - start);
    }
    DirectSeconds() = best;
    state.counters["ops"] = double(direct.Ops.size());
}

// Paints page 1 of the showcase's recorded state, with the fit scale on both axes.
void BM_PaintRecordedPage(benchmark::State& state)
{
    QImage image = BlankPage();
    double best = 1e300;
    for (auto _ : state) {
        const double start = CpuSeconds();
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintRecordedPage(Showcase().State(), 1, painter, FitScale(), FitScale());
        painter.end();
        best = std::min(best, CpuSeconds() - start);
    }
    // The ratio is written only when the floor ran first in the same process.
    if (DirectSeconds() > 0)
        state.counters["paint_vs_direct"] = best / DirectSeconds();
}

// Reopens the query before each LoadData, so that rows come from the database as they do in the
// preview run.
void BM_LoadDataAlone(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TLoadSetup setup(SqliteDatabase(rows));
    double best = 1e300;
    for (auto _ : state) {
        const double start = CpuSeconds();
        setup.query.Close();
        setup.query.Open();
        setup.report.LoadData();
        best = std::min(best, CpuSeconds() - start);
    }
    LoadSeconds() = best;
}

// Page 1 is on screen: the run can stop.
struct TFirstPageShown
{
};

// The window's surface, stopping the run at the first repaint that shows
// page 1.
class TFirstPageStop final : public TPreviewSurface
{
public:
    explicit TFirstPageStop(TPreviewSurface& window) : window_(window) {}
    void ScrollToOrigin() override { window_.ScrollToOrigin(); }
    TPreviewImage& Image() override { return window_.Image(); }
    void SetPanelBounds(const TControlBounds& b) override { window_.SetPanelBounds(b); }
    void ShowPanel() override { window_.ShowPanel(); }
    // Each page-text update resets the flag, so only a repaint while the current page text is
    // exactly "1" stops the run.
    void SetCurrentPageText(const QString& text) override
    {
        window_.SetCurrentPageText(text);
        pageOneShown_ = text == QStringLiteral("1");
    }
    void SetPageCountText(const QString& text) override { window_.SetPageCountText(text); }
    // The exception is thrown after forwarding, so page 1 is already painted when timing stops. It
    // unwinds out of Preview() to the catch in BM_PreviewToFirstPage.
    void Repaint() override
    {
        window_.Repaint();
        if (pageOneShown_)
            throw TFirstPageShown{};
    }

private:
    TPreviewSurface& window_;
    bool pageOneShown_ = false;
};

class TStoppingProvider final : public TPreviewWindowProvider
{
public:
    explicit TStoppingProvider(TPreviewWindowProvider& windows) : windows_(windows) {}
    // Wraps the real window each time one is opened. stop_ owns the wrapper, so opening a new one
    // frees the previous wrapper.
    TPreviewSurface& OpenPreviewWindow(TVorletReport& report) override
    {
        stop_ = std::make_unique<TFirstPageStop>(windows_.OpenPreviewWindow(report));
        return *stop_;
    }

private:
    TPreviewWindowProvider& windows_;
    std::unique_ptr<TFirstPageStop> stop_;
};

void BM_PreviewToFirstPage(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TLoadSetup setup(SqliteDatabase(rows));
    RegisterVorletWindows();
    // The real windows are registered first so that PreviewWindowProvider() returns them to wrap.
    // The previous provider is put back after the loop.
    TStoppingProvider stopping(*PreviewWindowProvider());
    TPreviewWindowProvider* windows = SetPreviewWindowProvider(&stopping);
    double best = 1e300;
    for (auto _ : state) {
        const double start = CpuSeconds();
        setup.query.Close();
        setup.query.Open();
        // Preview is expected to end by TFirstPageShown. If it returns normally, the whole
        // composition is timed.
        try {
            setup.report.Preview();
        } catch (const TFirstPageShown&) {
        }
        best = std::min(best, CpuSeconds() - start);
    }
    SetPreviewWindowProvider(windows);
    // Deletes the preview window still open after the last run.
    if (TPreviewWindow* window = PreviewWindow())
        delete window;
    if (LoadSeconds() > 0)
        state.counters["first_page_vs_load"] = best / LoadSeconds();
}

} // namespace

// Registration order makes each floor run before the benchmark that divides by its seconds.
BENCHMARK(BM_PaintPageDirectly)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintRecordedPage)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataAlone)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewToFirstPage)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Without a display, the offscreen platform lets QApplication and the preview window start; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
