// Page composition of large reports: the demonstration's nine columns with
// a wrapping remarks column and a group-total line after every ten rows,
// composed to recorded preview pages and to a PDF through the built-in PDF
// printer, against a floor: the same cell texts drawn at precomputed
// positions straight onto a QPdfWriter with a QPainter.
//
// Counters: pages; bytes of recorded pages per drawn cell; the page count
// at the moment the preview first showed a page (2: page 1 appears as soon
// as page 2 opens); and pdf_vs_floor, the composition-to-PDF time over the
// floor's for the same rows in processor time (the floor runs first).
#include "component/Band.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/PreviewImage.h"
#include "component/PreviewSurface.h"
#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/ReportOutput.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/printing/MetafilePrinter.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/printing/Printer.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>

namespace {

// Each row has nine cells, and bytes_per_cell divides by this count times the stored lines, total
// lines included.
constexpr int ColumnCount = 9;

// Each benchmark names its own PDF in the temporary folder, so the three runs do not write to one
// file.
QString OutputPdf(const char* name)
{
    return QDir::tempPath() + QStringLiteral("/vorlet-bench-%1.pdf").arg(QLatin1String(name));
}

// Fills the row store directly, with no data source, so that both composition benchmarks and the
// floor draw the same cell texts. For rows = 10000 the store holds 11000 lines, because a total
// line follows every tenth row.
void BuildReport(TVorletReport& report, int rows)
{
    report.ColsTitle().TitleArray().Add(u"|1|6|企业信息|7|9|企业资产"_qs);
    report.ColsTitle().SetEveryPage(true);
    const QString titles[ColumnCount] = {u"编号"_qs, u"企业名称"_qs, u"地址"_qs,
                                         u"电话"_qs, u"法人"_qs,     u"备注"_qs,
                                         u"资产"_qs, u"负债"_qs,     u"净值"_qs};
    const int widths[ColumnCount] = {40, 110, 110, 80, 60, 160, 70, 70, 70};
    for (int i = 0; i < ColumnCount; ++i) {
        TColumn& column = report.Columns().Add();
        column.Title().Text().Add(titles[i]);
        column.SetWidth(widths[i]);
        // Columns 6 to 8 hold the money values, so they get the currency format and right
        // alignment.
        if (i >= 6) {
            column.SetFormat(u"￥0.00"_qs);
            column.SetAlignment(TAlignment::taRightJustify);
        }
    }
    // Only the remarks column wraps. Its long text falls on every fourth row (row % 4 == 0), so
    // row heights vary down the page.
    report.Columns()[5].Autoreturn().SetEnabled(true);
    const auto addBand = [&](TBandType type, const QString& text) {
        TBand& band = report.Bands().Add();
        band.SetBandType(type);
        band.SetText(text);
    };
    addBand(TBandType::ReportTitle, u"企业资产统计表"_qs);
    addBand(TBandType::PageFooter, u"第|#|页 已打印|recordcount|行"_qs);
    addBand(TBandType::DetailFooter, u"共|RECORDCOUNT|行"_qs);

    TRowStore& store = report.RowStore();
    // One buffer is reassigned by brace list for every line, and each AddRow is given the nine
    // cells current at that call.
    std::vector<QString> cells(ColumnCount);
    double total = 0;
    for (int row = 0; row < rows; ++row) {
        // The value repeats every 997 rows: row 0 gives 1000, row 996 gives 1000 + 996 × 37.5 =
        // 38350, and row 997 gives 1000 again.
        const double value = 1000 + (row % 997) * 37.5;
        total += value;
        cells = {QString::number(row + 1),
                 u"企业%1"_qs.arg(row + 1),
                 u"北京市海淀区%1号"_qs.arg(row % 500 + 1),
                 QStringLiteral("010-6%1").arg(row % 100000, 6, 10, QChar(u'0')),
                 u"张三"_qs,
                 row % 4 == 0 ? u"这是一段很长的备注文字，它会在单元格里自动换行。"_qs : u"正常"_qs,
                 QString::number(value),
                 QString::number(value / 4),
                 QString::number(value * 3 / 4)};
        store.AddRow(cells);
        // After rows 9, 19, 29 and so on, a total line holds the sums of the last ten values, and
        // then the sum restarts. Both benchmark sizes are multiples of ten, so no rows are left
        // without a total.
        if (row % 10 == 9) {
            cells = {QString(),
                     u"小计"_qs,
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QString::number(total),
                     QString::number(total / 4),
                     QString::number(total * 3 / 4)};
            store.AddRow(cells);
            total = 0;
        }
    }
}

// Real fonts, the PDF printer, a 96-dpi screen.
class TBenchEnvironment
{
public:
    // printer_ is declared above Context, so it is built first and printer_.get() already points
    // at the printer when Context stores it.
    explicit TBenchEnvironment(const char* pdfName)
        : printer_(std::make_unique<TPdfPrinter>(RealTextMetrics())), Context{printer_.get(), 96,
                                                                              RealTextMetrics()}
    {
        printer_->SetOutputFileName(OutputPdf(pdfName));
    }

private:
    std::unique_ptr<TPdfPrinter> printer_;

public:
    // This context is passed to RenderPages, with the printer as its output and 96 as the screen
    // resolution.
    TRenderContext Context;
};

// Notes the page count at the moment a page is first drawn on the image.
class TWatchingSurface final : public TPreviewSurface, private TPreviewImage
{
public:
    // This stays 0 until the first non-empty picture is drawn, and is then fixed at the page count
    // known at that moment.
    int PageCountWhenFirstShown = 0;

    void ScrollToOrigin() override {}
    // The surface is its own image through private inheritance, so the preview's drawing calls
    // arrive at Draw below.
    TPreviewImage& Image() override { return *this; }
    void SetPanelBounds(const TControlBounds&) override {}
    void ShowPanel() override {}
    void SetCurrentPageText(const QString&) override {}
    // The preview reports its page count only as text, so it is parsed here; text that is not a
    // number gives 0.
    void SetPageCountText(const QString& text) override { pageCount_ = text.toInt(); }
    void Repaint() override {}

private:
    TControlBounds Bounds() const override { return bounds_; }
    void SetBounds(const TControlBounds& bounds) override { bounds_ = bounds; }
    void ClearPicture() override {}
    // Only the first non-empty page is recorded. Later draws find the field already set, unless
    // the count was still 0 at that first draw.
    void Draw(int, int, const TMetafile& picture) override
    {
        if (PageCountWhenFirstShown == 0 && !picture.IsEmpty())
            PageCountWhenFirstShown = pageCount_;
    }
    TControlBounds bounds_;
    int pageCount_ = 0;
};

// Processor time, so that other work on a shared machine does not skew the
// ratio to the floor.
double CpuSecondsSince(std::clock_t start)
{
    // std::clock counts processor ticks. For example, 2,500,000 ticks at a CLOCKS_PER_SEC of
    // 1,000,000 gives 2.5 seconds.
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// BM_FloorPdf writes this map and BM_ComposeToPdf reads it, keyed by row count. As a
// function-local static, it is created on first use by whichever benchmark runs first.
std::map<int, double>& FloorSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

void BM_ComposeToRecordedPages(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TBenchEnvironment environment("preview");
    TVorletReport report;
    BuildReport(report, rows);
    // The result is reused across iterations, so the counters below describe the last composition.
    TRenderState result;
    TWatchingSurface surface;
    for (auto _ : state)
        RenderPages(report, result, TRenderTarget::rtPreview, environment.Context, &surface);
    std::size_t bytes = 0;
    for (const TMetafile& page : result.Pages)
        bytes += page.ByteSize();
    // The line count includes the total lines: 10000 rows give 11000 lines, and 11000 × 9 = 99000
    // cells.
    const double cells = static_cast<double>(report.RowStore().Count()) * ColumnCount;
    state.counters["pages"] = result.PageCount;
    state.counters["bytes_per_cell"] = static_cast<double>(bytes) / cells;
    state.counters["first_shown_at_page"] = surface.PageCountWhenFirstShown;
}

void BM_ComposeToPdf(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TBenchEnvironment environment("compose");
    TVorletReport report;
    BuildReport(report, rows);
    TRenderState result;
    double seconds = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        RenderPages(report, result, TRenderTarget::rtPrinter, environment.Context);
        // Only the last iteration's time is kept, and with Iterations(1) that is the single run.
        seconds = CpuSecondsSince(start);
    }
    state.counters["pages"] = result.PageCount;
    // When the floor has not run for this size, no ratio is reported.
    if (const auto floor = FloorSeconds().find(rows); floor != FloorSeconds().end())
        state.counters["pdf_vs_floor"] = seconds / floor->second;
}

// The floor: every text the composition draws, at the place it draws it,
// painted straight into a PDF (no layout, no measuring, no lines or fills).
void BM_FloorPdf(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    struct TText
    {
        int Font;
        QPointF At;
        QString Text;
    };
    // The texts and fonts are collected once, outside the timed loop, so the floor's time covers
    // painting alone.
    std::vector<std::vector<TText>> pages;
    std::vector<QFont> fonts;
    {
        // The positions come from a printer run recorded at the PDF's 600 dpi.
        TMetafilePrinter printer(TPdfPrinter::ResolutionDpi, RealTextMetrics());
        // Positions come out in the metafile printer's units, which match the resolution the
        // QPdfWriter is given below.
        const TRenderContext context{&printer, 96, RealTextMetrics()};
        TVorletReport report;
        BuildReport(report, rows);
        TRenderState result;
        RenderPages(report, result, TRenderTarget::rtPrinter, context);
        std::map<std::pair<int, int>, int> fontIndex; // (page, font) -> fonts
        for (std::size_t p = 0; p < printer.Pages().size(); ++p) {
            const TMetafile& page = printer.Pages()[p];
            std::vector<TText> texts;
            int font = 0;
            for (const TMetafile::TRecord& r : page.Records()) {
                // Fonts are deduplicated across all pages by linear search, and font keeps the
                // index used by later texts. The first font gets 0, a repeat finds 0 again, and a
                // new font is appended as 1.
                if (r.Op == TMetafile::TOp::SetFont) {
                    const TFont& f = page.Fonts()[r.FontIndex];
                    QFont qfont = ToQFont(f);
                    const auto same = std::find(fonts.begin(), fonts.end(), qfont);
                    // The index is taken before push_back. When the font is not found, same -
                    // begin equals the old size, which is exactly the index the appended font
                    // receives.
                    font = static_cast<int>(same - fonts.begin());
                    if (same == fonts.end())
                        fonts.push_back(qfont);
                } else if ((r.Op == TMetafile::TOp::TextOut || r.Op == TMetafile::TOp::TextRect) &&
                           !r.Text.isEmpty()) {
                    texts.push_back({font, QPointF(r.At.X, r.At.Y), r.Text});
                }
            }
            pages.push_back(std::move(texts));
        }
    }
    // Ascents are measured once per distinct font, outside the timing.
    std::vector<double> ascents;
    for (const QFont& f : fonts)
        ascents.push_back(QFontMetricsF(f).ascent());

    double seconds = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        // The writer is created inside the timed region, so opening the output file is counted as
        // well.
        QPdfWriter writer(OutputPdf("floor"));
        writer.setResolution(TPdfPrinter::ResolutionDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // Every page except the first starts with newPage.
            if (p > 0)
                writer.newPage();
            int font = -1;
            for (const TText& t : pages[p]) {
                // setFont is called only when the index changes, as SetFont records change it
                // during composition.
                if (t.Font != font) {
                    font = t.Font;
                    painter.setFont(fonts[font]);
                }
                // drawText places the baseline at the given point, so the ascent is added to put
                // the text's top where it was recorded.
                painter.drawText(t.At + QPointF(0, ascents[font]), t.Text);
            }
        }
        // Ending the painter finishes the PDF before the clock stops, so writing the file out is
        // timed.
        painter.end();
        seconds = CpuSecondsSince(start);
    }
    // This is read later by BM_ComposeToPdf for the same row count.
    FloorSeconds()[rows] = seconds;
    state.counters["pages"] = static_cast<double>(pages.size());
}

} // namespace

// Registration order runs the floor first, so the composition benchmark finds its time for the
// ratio.
BENCHMARK(BM_FloorPdf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeToPdf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeToRecordedPages)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // This must be set before QGuiApplication is built, so the application starts without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application is needed for the font metrics, QPdfWriter and QPainter used above.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
