// Loading rows from a PostgreSQL server: LoadData of the master/detail
// report (as in LoadData_bench) over a table of the demonstration's nine
// columns, against a floor: stepping the same query with QtSql on the same
// server and reading every field as text.
//
// The benchmark starts a private server of its own with the tests' script
// (tests/servers/postgres.sh) and stops it at the end; when the server
// cannot start, every benchmark reports why instead of a time.
//
// Counters: vs_raw, the LoadData (or dataset walk) processor time over the floor's (this
// process only: the server's work is the same for both and not counted;
// each side's fastest iteration counts); lines, row-store lines.
#include "LoadSetup.h"

#include "component/RowStore.h"
#include "platform/data/Field.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

constexpr int Rows = 100000;

// The private server and its settings, from postgres.env; Error() says
// why there is none.
class TBenchServer
{
public:
    TBenchServer()
    {
        script_ = QStringLiteral(VORLET_SOURCE_DIR "/tests/servers/postgres.sh");
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        start.start(script_, {QStringLiteral("start"), state_.path()});
        if (!start.waitForFinished(180000) || start.exitStatus() != QProcess::NormalExit ||
            start.exitCode() != 0) {
            error_ = QStringLiteral("no PostgreSQL server: %1 %2")
                         .arg(script_, QString::fromLocal8Bit(start.readAll()).trimmed());
            return;
        }
        QFile env(state_.filePath(QStringLiteral("postgres.env")));
        if (env.open(QIODevice::ReadOnly))
            for (const QByteArray& line : env.readAll().split('\n'))
                if (const qsizetype eq = line.indexOf('='); eq > 0)
                    values_.insert(QString::fromUtf8(line.left(eq)),
                                   QString::fromUtf8(line.mid(eq + 1)));
        error_ = Fill();
    }
    ~TBenchServer()
    {
        QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
        QProcess::execute(script_, {QStringLiteral("stop"), state_.path()});
    }
    TBenchServer(const TBenchServer&) = delete;
    TBenchServer& operator=(const TBenchServer&) = delete;

    const QString& Error() const { return error_; }

    void Configure(TSqlConnection& connection) const
    {
        connection.SetDriverName(QStringLiteral("QPSQL"));
        connection.SetHostName(values_.value(QStringLiteral("PG_HOST")));
        connection.SetPort(values_.value(QStringLiteral("PG_PORT")).toInt());
        connection.SetDatabaseName(values_.value(QStringLiteral("PG_DATABASE")));
        connection.SetUserName(values_.value(QStringLiteral("PG_USER")));
        connection.SetPassword(values_.value(QStringLiteral("PG_PASSWORD")));
    }

    QSqlDatabase Open(const QString& name) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(values_.value(QStringLiteral("PG_HOST")));
        db.setPort(values_.value(QStringLiteral("PG_PORT")).toInt());
        db.setDatabaseName(values_.value(QStringLiteral("PG_DATABASE")));
        db.setUserName(values_.value(QStringLiteral("PG_USER")));
        db.setPassword(values_.value(QStringLiteral("PG_PASSWORD")));
        db.open();
        return db;
    }

private:
    // The rows of LoadData_bench's table, made by the server: ten rows per
    // enterprise, stored grouped, so neither side pays for sorting.
    QString Fill() const
    {
        QSqlDatabase db = Open(QStringLiteral("bench-fill"));
        if (!db.isOpen())
            return QStringLiteral("cannot connect to the PostgreSQL server: ") +
                   db.lastError().text();
        QSqlQuery q(db);
        const QString sql =
            QStringLiteral(
                "CREATE TABLE 维修企业档案 AS SELECT i + 1 AS 序号, CASE WHEN i % 3 = 0 THEN "
                "'合同' ELSE '自有' END AS 自有或合同, '第' || (i / 10) || '汽车维修有限公司' AS "
                "维修企业名称, ((i / 10) * 3 / (%1 / 10 + 1) + 1) || '类' AS 类别, (2000 + i % "
                "10) || '-' || (2005 + i % 10) AS 合同起讫年限, 'HT-' || lpad(i::text, 6, '0') "
                "AS 合同号, i % 50 AS 设备台数, 1000 + i % 7000 AS 年维修量, ((i % 100000) * "
                "12.5 + 0.25)::float8 AS 固定资产 FROM generate_series(0, %1 - 1) AS i")
                .arg(Rows);
        if (!q.exec(sql))
            return QStringLiteral("cannot fill the table: ") + q.lastError().text();
        return {};
    }

    QTemporaryDir state_;
    QString script_;
    QMap<QString, QString> values_;
    QString error_;
};

TBenchServer* Server = nullptr;

std::map<int, double>& FloorSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

bool Ready(benchmark::State& state)
{
    if (Server->Error().isEmpty())
        return true;
    state.SkipWithError(Server->Error().toStdString().c_str());
    return false;
}

void BM_PostgresRawStepping(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const QString connection = QStringLiteral("bench-raw");
    double best = 1e300;
    {
        QSqlDatabase db = Server->Open(connection);
        best = BestRawSteppingSeconds(state, db);
    }
    QSqlDatabase::removeDatabase(connection);
    FloorSeconds()[Rows] = best;
}

void BM_PostgresLoadData(benchmark::State& state)
{
    if (!Ready(state))
        return;
    TLoadSetup setup([](TSqlConnection& connection) { Server->Configure(connection); });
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
    state.counters["lines"] = report.RowStore().Count();
    if (auto floor = FloorSeconds().find(Rows); floor != FloorSeconds().end())
        state.counters["vs_raw"] = best / floor->second;
}

// The dataset's share: opening the query and walking it, every field read
// by AsString, without a report.
void BM_PostgresDataSetWalk(benchmark::State& state)
{
    if (!Ready(state))
        return;
    TSqlConnection connection;
    Server->Configure(connection);
    TSqlQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT %1 FROM 维修企业档案").arg(LoadFields));
    const double best = BestDataSetWalkSeconds(state, query);
    if (auto floor = FloorSeconds().find(Rows); floor != FloorSeconds().end())
        state.counters["vs_raw"] = best / floor->second;
}

} // namespace

BENCHMARK(BM_PostgresRawStepping)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresDataSetWalk)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresLoadData)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchServer server;
    Server = &server;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Server = nullptr;
    return 0;
}
