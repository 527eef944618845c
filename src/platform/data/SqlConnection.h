#pragma once
// A connection to a database through one of Qt's SQL drivers.
//
// SQLite ("QSQLITE", the default) needs only DatabaseName, the path of the
// database file. For PostgreSQL set DriverName "QPSQL", DatabaseName the
// database, and HostName, Port, UserName and Password as the server needs;
// for ODBC set DriverName "QODBC" and DatabaseName to a data source name or a
// whole connection string ("DRIVER={...};SERVER=...;DATABASE=..."). Driver
// specific settings go in ConnectOptions ("QSQLITE_OPEN_READONLY",
// "connect_timeout=5", ...), as QSqlDatabase::setConnectOptions takes them.
#include "platform/core/Component.h"

#include <QString>
#include <memory>

class QSqlDatabase;
class TSqlQuery;

class TSqlConnection : public TComponent
{
public:
    explicit TSqlConnection(TComponent* owner = nullptr);
    ~TSqlConnection() override;

    QString ClassName() const override { return QStringLiteral("TSqlConnection"); }

    const QString& DriverName() const { return driverName_; }
    void SetDriverName(const QString& driverName);
    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& databaseName);
    const QString& HostName() const { return hostName_; }
    void SetHostName(const QString& hostName);
    // -1: the driver's default port.
    int Port() const { return port_; }
    void SetPort(int port);
    const QString& UserName() const { return userName_; }
    void SetUserName(const QString& userName);
    const QString& Password() const { return password_; }
    void SetPassword(const QString& password);
    const QString& ConnectOptions() const { return connectOptions_; }
    void SetConnectOptions(const QString& options);

    bool Connected() const;
    void SetConnected(bool connected);
    // Raises EDatabaseError naming the driver and the database when the
    // driver is missing or the database cannot be opened.
    void Open() { SetConnected(true); }
    // Closes every query of the connection first.
    void Close() { SetConnected(false); }

    // The open Qt connection, for queries; EDatabaseError when closed.
    QSqlDatabase Database() const;

private:
    friend class TSqlQuery; // queries register so the connection can close them
    void AttachQuery(TSqlQuery* query);
    void DetachQuery(TSqlQuery* query);
    void ChangeSetting(QString& setting, const QString& value);

    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    QString driverName_ = QStringLiteral("QSQLITE");
    QString databaseName_;
    QString hostName_;
    int port_ = -1;
    QString userName_;
    QString password_;
    QString connectOptions_;
};
