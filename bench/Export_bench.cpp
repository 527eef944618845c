// Exporting a large report to a workbook: demonstration report 1 (the
// master/detail report, its OnPrintDetail colouring included) over 100,000
// contracts, ten per enterprise with a group header and a total line each,
// written by ExportToXlsx, against a floor: libxlsxwriter alone writing the
// same cells (same texts, numbers and formats, prepared beforehand) in
// constant-memory mode.
//
// Counters: vs_direct, the export's processor time over the floor's for the
// same rows (the floor runs first; each side's fastest iteration counts);
// heap_peak_MB, the most heap in use during the run beyond what was in use
// before it (sampled every 1,000 rows), which stays flat as rows grow;
// max_rss_MB, the process's peak resident memory so far; lines, rows written.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "demo/DemoForm.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>

namespace {

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double HeapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double MaxRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The largest heap growth seen since Start.
class THeapWatch
{
public:
    void Start() { base_ = peak_ = HeapInUseBytes(); }
    void Sample() { peak_ = std::max(peak_, HeapInUseBytes()); }
    double GrowthMB() const { return (peak_ - base_) / 1e6; }

private:
    double base_ = 0;
    double peak_ = 0;
};

QString OutputPath(const char* name)
{
    return QDir::tempPath() + QStringLiteral("/vorlet-bench-%1.xlsx").arg(QLatin1String(name));
}

// Report 1's lines as loading makes them: per enterprise a header line with
// its name, its contracts, and a line with its asset total.
void FillRows(TRowStore& store, int contracts)
{
    std::vector<QString> cells(7);
    double total = 0;
    for (int i = 0; i < contracts; ++i) {
        const int enterprise = i / 10;
        if (i % 10 == 0) {
            std::fill(cells.begin(), cells.end(), QString());
            cells[0] = u"第%1汽车维修有限公司"_qs.arg(enterprise);
            store.AddRow(cells);
        }
        const double assets = (i % 100000) * 12.5 + 0.25;
        total += assets;
        cells = {QString(),
                 QStringLiteral("%1-%2").arg(2000 + i % 10).arg(2005 + i % 10),
                 QStringLiteral("HT-%1").arg(i, 6, 10, QLatin1Char('0')),
                 QString::number(i % 50),
                 QString::number(1000 + i % 7000),
                 QString::number(assets, 'f', 2),
                 QString()};
        store.AddRow(cells);
        if (i % 10 == 9 || i + 1 == contracts) {
            std::fill(cells.begin(), cells.end(), QString());
            cells[6] = QString::number(total, 'g', 15);
            store.AddRow(cells);
            total = 0;
        }
    }
}

// Demonstration report 1 with its colouring, over the rows of FillRows
// (no source: the report keeps the rows it holds).
struct TReportSetup
{
    explicit TReportSetup(int contracts)
    {
        report.SetReportSource(nullptr);
        FillRows(report.RowStore(), contracts);
    }
    TDemoForm form;
    TVorletReport& report = form.Report(0);
};

// One prepared cell of the floor: a text, a number or nothing, and the
// format it is written in.
struct TDirectCell
{
    enum class TKind
    {
        Blank,
        Text,
        Number
    };
    TKind Kind = TKind::Blank;
    std::string Text;
    double Number = 0;
    int Format = 0;
};

// The cells the export writes for the same rows: texts as UTF-8, numbers
// as numbers, a white or silver format per column as the colouring gives.
std::vector<std::vector<TDirectCell>> DirectCells(const TRowStore& store)
{
    std::vector<std::vector<TDirectCell>> rows;
    rows.reserve(static_cast<std::size_t>(store.Count()));
    for (int r = 0; r < store.Count(); ++r) {
        const bool groupLine = !store.Cell(r, 0).isEmpty() || !store.Cell(r, 6).isEmpty();
        std::vector<TDirectCell>& row = rows.emplace_back();
        for (int c = 0; c < 7; ++c) {
            const QString text = store.Cell(r, c).toString();
            const int format = c * 2 + (groupLine || c == 0 || c == 6 ? 0 : 1);
            TDirectCell& cell = row.emplace_back();
            cell.Format = format;
            if (text.isEmpty()) {
                cell.Kind = TDirectCell::TKind::Blank;
            } else if (c >= 3) {
                cell.Kind = TDirectCell::TKind::Number;
                cell.Number = text.toDouble();
            } else {
                cell.Kind = TDirectCell::TKind::Text;
                cell.Text = text.toStdString();
            }
        }
    }
    return rows;
}

std::map<int, double>& FloorSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

void BM_DirectLibxlsxwriter(benchmark::State& state)
{
    const int contracts = static_cast<int>(state.range(0));
    TRowStore store;
    FillRows(store, contracts);
    const std::vector<std::vector<TDirectCell>> rows = DirectCells(store);
    const std::string path = OutputPath("direct").toStdString();
    double best = 1e300;
    THeapWatch heap;
    for (auto _ : state) {
        heap.Start();
        const double start = CpuSeconds();
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        // Per column a white and a silver format, in the report's font.
        lxw_format* formats[14];
        for (int f = 0; f < 14; ++f) {
            formats[f] = workbook_add_format(book);
            format_set_font_name(formats[f], "MS Sans Serif");
            format_set_font_size(formats[f], 8);
            if (f % 2 == 1) {
                format_set_pattern(formats[f], LXW_PATTERN_SOLID);
                format_set_bg_color(formats[f], 0xC0C0C0);
            }
            if (f / 2 >= 5)
                format_set_num_format(formats[f], "\"￥\"0.00");
        }
        for (int c = 0; c < 7; ++c)
            worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), 100, nullptr);
        worksheet_freeze_panes(sheet, 3, 0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const lxw_row_t row = lxw_row_t(r + 3);
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const TDirectCell& cell = rows[r][c];
                lxw_format* format = formats[cell.Format];
                if (cell.Kind == TDirectCell::TKind::Text)
                    worksheet_write_string(sheet, row, lxw_col_t(c), cell.Text.c_str(), format);
                else if (cell.Kind == TDirectCell::TKind::Number)
                    worksheet_write_number(sheet, row, lxw_col_t(c), cell.Number, format);
                else if (cell.Format % 2 == 1)
                    worksheet_write_blank(sheet, row, lxw_col_t(c), format);
            }
            if (r % 1000 == 0)
                heap.Sample();
        }
        workbook_close(book);
        best = std::min(best, CpuSeconds() - start);
    }
    FloorSeconds()[contracts] = best;
    state.counters["lines"] = static_cast<double>(rows.size());
    state.counters["heap_peak_MB"] = heap.GrowthMB();
    state.counters["max_rss_MB"] = MaxRssMB();
}

void BM_ExportToXlsx(benchmark::State& state)
{
    const int contracts = static_cast<int>(state.range(0));
    TReportSetup setup(contracts);
    TVorletReport& report = setup.report;
    // The heap is sampled from the report's own event, which the export
    // raises for every row.
    THeapWatch heap;
    const TPrintDetail colouring = report.OnPrintDetail();
    report.SetOnPrintDetail([&](int rowCount, std::vector<QString>& cols, bool& canPrint) {
        colouring(rowCount, cols, canPrint);
        if (rowCount % 1000 == 0)
            heap.Sample();
    });
    const QString path = OutputPath("export");
    double best = 1e300;
    for (auto _ : state) {
        heap.Start();
        const double start = CpuSeconds();
        report.ExportToXlsx(path);
        best = std::min(best, CpuSeconds() - start);
    }
    state.counters["lines"] = report.RowStore().Count();
    state.counters["heap_peak_MB"] = heap.GrowthMB();
    state.counters["max_rss_MB"] = MaxRssMB();
    if (auto floor = FloorSeconds().find(contracts); floor != FloorSeconds().end())
        state.counters["vs_direct"] = best / floor->second;
}

} // namespace

BENCHMARK(BM_DirectLibxlsxwriter)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportToXlsx)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
