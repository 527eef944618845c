#pragma once
// What the LoadData benchmarks share: the nine fields of the demonstration
// table, the master/detail report over them, the chain from a connection
// to the report, and the processor-time clock both sides are measured by.
#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/VorletReport.h"
#include "platform/controls/DBGrid.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>

inline const QString LoadFields = QStringLiteral(
    "序号, 自有或合同, 维修企业名称, 类别, 合同起讫年限, 合同号, 设备台数, 年维修量, 固定资产");

// Processor time of this process: both sides run on one thread, and other
// programs on the machine (a database server among them) do not count.
inline double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The floor of a load: raw QtSql stepping over the same query on db, every
// value read as a string. Returns the fastest run's seconds.
inline double BestRawSteppingSeconds(benchmark::State& state, const QSqlDatabase& db)
{
    double best = 1e300;
    for (auto _ : state) {
        const double start = CpuSeconds();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT %1 FROM 维修企业档案").arg(LoadFields));
        qsizetype chars = 0;
        while (q.next())
            for (int i = 0; i < 9; ++i)
                chars += q.value(i).toString().size();
        benchmark::DoNotOptimize(chars);
        best = std::min(best, CpuSeconds() - start);
    }
    return best;
}

// The dataset's share of a load: the query opened and walked, every field
// read by AsString, without a report. Returns the fastest run's seconds.
inline double BestDataSetWalkSeconds(benchmark::State& state, TSqlQuery& query)
{
    double best = 1e300;
    for (auto _ : state) {
        const double start = CpuSeconds();
        query.Close();
        query.Open();
        qsizetype chars = 0;
        for (query.First(); !query.Eof(); query.Next())
            for (int i = 0; i < 9; ++i)
                chars += query.Fields(i).AsString().size();
        benchmark::DoNotOptimize(chars);
        best = std::min(best, CpuSeconds() - start);
    }
    return best;
}

// The demonstration's master/detail report: the enterprise as a single-row
// master column, the other fields, and a total of the fixed assets per
// enterprise.
inline void BuildLoadReport(TVorletReport& report)
{
    for (const QString& name : LoadFields.split(QStringLiteral(", "))) {
        TColumn& column = report.Columns().Add();
        column.SetFieldName(name);
        if (name == QStringLiteral("维修企业名称")) {
            column.MasterOption().SetMaster(true);
            column.MasterOption().SetSingleRow(true);
        }
    }
    TColumn& total = report.Columns().Add();
    total.SetFieldName(QStringLiteral("维修企业名称"));
    total.MasterOption().SetMaster(true);
    total.MasterOption().SetSingleRow(true);
    total.MasterOption().SetExpression(QStringLiteral("sum([固定资产])"));
}

// The report of BuildLoadReport reading the table through a data grid, as
// the demonstration's reports do; configure points the connection at the
// database.
struct TLoadSetup
{
    explicit TLoadSetup(const std::function<void(TSqlConnection&)>& configure)
    {
        configure(connection);
        query.SetConnection(&connection);
        query.SetSQL(QStringLiteral("SELECT %1 FROM 维修企业档案").arg(LoadFields));
        dataSource.SetDataSet(&query);
        grid.SetDataSource(&dataSource);
        source.SetDBGrid(&grid);
        report.SetReportSource(&source);
        BuildLoadReport(report);
    }
    TSqlConnection connection;
    TSqlQuery query;
    TDataSource dataSource;
    TDBGrid grid;
    TDBGridSource source;
    TVorletReport report;
};
