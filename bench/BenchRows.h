#pragma once
// The rows of the load and preview benchmarks: an SQLite table of nine
// columns like the demonstration's, ten rows per enterprise, made once per
// size in the temporary folder and kept between runs; the master/detail
// report over it, read through a data grid as the demonstration's reports
// are; and the processor-time clock both sides of a ratio are timed with.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/MasterOption.h"
#include "component/VorletReport.h"
#include "platform/controls/DBGrid.h"
#include "platform/data/DataSource.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <ctime>
#include <stdexcept>

namespace bench_rows {

const inline QString Fields = QStringLiteral(
    "序号, 自有或合同, 维修企业名称, 类别, 合同起讫年限, 合同号, 设备台数, 年维修量, 固定资产");

inline QString DatabasePath(int rows)
{
    return QDir::tempPath() + QStringLiteral("/vorlet-bench-load-%1.db").arg(rows);
}

// The table, made once per size and kept between runs.
inline void EnsureDatabase(int rows)
{
    const QString path = DatabasePath(rows);
    if (QFile::exists(path))
        return;
    const QString connection = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path + QStringLiteral(".part"));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE 维修企业档案 (序号 INTEGER, 自有或合同 TEXT, "
                              "维修企业名称 TEXT, 类别 TEXT, 合同起讫年限 TEXT, 合同号 TEXT, "
                              "设备台数 INTEGER, 年维修量 INTEGER, 固定资产 REAL)"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO 维修企业档案 VALUES (?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < rows; ++i) {
            const int enterprise = i / 10; // ten rows per group
            q.addBindValue(i + 1);
            q.addBindValue(i % 3 == 0 ? QStringLiteral("合同") : QStringLiteral("自有"));
            q.addBindValue(QStringLiteral("第%1汽车维修有限公司").arg(enterprise));
            q.addBindValue(QStringLiteral("%1类").arg(enterprise * 3 / (rows / 10 + 1) + 1));
            q.addBindValue(QStringLiteral("%1-%2").arg(2000 + i % 10).arg(2005 + i % 10));
            q.addBindValue(QStringLiteral("HT-%1").arg(i, 6, 10, QLatin1Char('0')));
            q.addBindValue(i % 50);
            q.addBindValue(1000 + i % 7000);
            q.addBindValue((i % 100000) * 12.5 + 0.25);
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile::rename(path + QStringLiteral(".part"), path);
}

// Processor time of this process: both sides run on one thread, and other
// programs on the machine do not count.
inline double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The demonstration's master/detail report: the enterprise as a single-row
// master column, the other fields, and a total of the fixed assets per
// enterprise.
inline void BuildReport(TVorletReport& report)
{
    const QStringList names = Fields.split(QStringLiteral(", "));
    for (const QString& name : names) {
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

// The report of BuildReport reading the table of rows rows through a data
// grid, as the demonstration's reports do.
struct TLoadSetup
{
    explicit TLoadSetup(int rows)
    {
        EnsureDatabase(rows);
        connection.SetDatabaseName(DatabasePath(rows));
        query.SetConnection(&connection);
        query.SetSQL(QStringLiteral("SELECT %1 FROM 维修企业档案").arg(Fields));
        dataSource.SetDataSet(&query);
        grid.SetDataSource(&dataSource);
        source.SetDBGrid(&grid);
        report.SetReportSource(&source);
        BuildReport(report);
    }
    TSqlConnection connection;
    TSqlQuery query;
    TDataSource dataSource;
    TDBGrid grid;
    TDBGridSource source;
    TVorletReport report;
};

} // namespace bench_rows
