// Loading rows from a database: LoadData over an SQLite table of nine
// columns like the demonstration's, grouped by enterprise with a SUM total
// after every group (the master/detail report), against a floor: stepping
// the same query with QtSql and reading every field as text.
//
// Each LoadData iteration reopens the query, so the rows come from the
// database, not from the dataset's buffer. The rows are stored grouped (no
// ORDER BY), so neither side pays for sorting.
//
// Counters: vs_raw, the LoadData processor time over the floor's for the
// same rows (the floor runs first; each side's fastest iteration counts, so
// other programs on the machine disturb the ratio less); store_vs_text, the row store's bytes over
// the bytes of the UTF-16 text its cells hold; lines, row-store lines.
#include "LoadSetup.h"
#include "SqliteLoadTable.h"

#include "component/RowStore.h"
#include "platform/data/Field.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

std::map<int, double>& FloorSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

void BM_RawStepping(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    EnsureDatabase(rows);
    const QString connection = QStringLiteral("bench-raw");
    double best = 1e300;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(DatabasePath(rows));
        db.open();
        best = BestRawSteppingSeconds(state, db);
    }
    QSqlDatabase::removeDatabase(connection);
    FloorSeconds()[rows] = best;
}

double TextBytes(const TRowStore& store)
{
    double chars = 0;
    for (int r = 0; r < store.Count(); ++r)
        for (int c = 0; c < store.CellCount(r); ++c)
            chars += static_cast<double>(store.Cell(r, c).size());
    return chars * 2;
}

void BM_LoadData(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TLoadSetup setup(SqliteDatabase(rows));
    TSqlQuery& query = setup.query;
    TVorletReport& report = setup.report;
    double best = 1e300;
    for (auto _ : state) {
        const double start = CpuSeconds();
        query.Close();
        query.Open();
        report.LoadData();
        best = std::min(best, CpuSeconds() - start);
    }
    const TRowStore& store = report.RowStore();
    state.counters["lines"] = store.Count();
    state.counters["store_vs_text"] = static_cast<double>(store.ByteSize()) / TextBytes(store);
    state.counters["store_MB"] = static_cast<double>(store.ByteSize()) / 1e6;
    state.counters["dataset_buffer_MB"] = static_cast<double>(query.BufferByteSize()) / 1e6;
    if (auto floor = FloorSeconds().find(rows); floor != FloorSeconds().end())
        state.counters["vs_raw"] = best / floor->second;
}

// The dataset's share: opening the query and walking it, every field read
// by AsString, without a report.
void BM_DataSetWalk(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    EnsureDatabase(rows);
    TSqlConnection connection;
    connection.SetDatabaseName(DatabasePath(rows));
    TSqlQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT %1 FROM 维修企业档案").arg(LoadFields));
    const double best = BestDataSetWalkSeconds(state, query);
    if (auto floor = FloorSeconds().find(rows); floor != FloorSeconds().end())
        state.counters["vs_raw"] = best / floor->second;
}

// Loading again from the dataset's buffer (a print after a preview).
void BM_LoadDataAgain(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TLoadSetup setup(SqliteDatabase(rows));
    TSqlQuery& query = setup.query;
    TVorletReport& report = setup.report;
    query.Open();
    report.LoadData();
    for (auto _ : state)
        report.LoadData();
    state.counters["lines"] = report.RowStore().Count();
}

} // namespace

BENCHMARK(BM_RawStepping)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetWalk)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadData)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataAgain)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
