#pragma once
// Where the demonstration table is read from: a Qt SQL driver and the
// settings of its connection, written on a command line as
// "DRIVER:DATABASE".
//
//   QSQLITE:/data/big.db                      an SQLite file
//   QPSQL:dbname=reports host=127.0.0.1 user=report password=secret port=5432
//   QMYSQL:dbname=reports host=db user=report
//   QODBC:DRIVER={SQL Server};SERVER=db;DATABASE=reports   (kept whole)
//
// After the driver name and the colon: for QODBC the rest is the ODBC data
// source name or connection string, as it is. For other drivers, text
// without "=" is the database name (an SQLite file, a database); otherwise
// blank-separated key=value pairs, a value in single quotes when it holds
// blanks ('it''s' for a quote). The keys dbname (or database), host,
// port, user and password fill the connection's settings; any other key
// (connect_timeout=5, sslmode=require) and any bare word
// (QSQLITE_OPEN_READONLY) is passed to the driver as a connect option.
#include <QString>

class TSqlConnection;

struct TConnectionSettings
{
    QString DriverName = QStringLiteral("QSQLITE");
    QString DatabaseName;
    QString HostName;
    int Port = -1; // -1: the driver's default
    QString UserName;
    QString Password;
    // Driver options joined with ";", as QSqlDatabase::setConnectOptions takes them.
    QString ConnectOptions;

    bool operator==(const TConnectionSettings&) const = default;

    // Raises EConvertError naming the fault for text that is not
    // "DRIVER:DATABASE" as described above.
    static TConnectionSettings Parse(const QString& text);

    // Gives connection these settings (it must be closed).
    void ApplyTo(TSqlConnection& connection) const;
};
