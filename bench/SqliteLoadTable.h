#pragma once
// The SQLite table the load and preview benchmarks read: nine columns like
// the demonstration's, ten rows per enterprise, made once per size in the
// temporary folder and kept between runs.
#include "platform/data/SqlConnection.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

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

// Points a connection at the SQLite table of rows rows.
inline std::function<void(TSqlConnection&)> SqliteDatabase(int rows)
{
    return [rows](TSqlConnection& connection) {
        EnsureDatabase(rows);
        connection.SetDatabaseName(DatabasePath(rows));
    };
}
