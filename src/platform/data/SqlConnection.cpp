/*
 * Opens and closes a Qt SQL connection from settings kept here, under a generated connection name
 * that is non-empty exactly while connected. Changing a setting closes the connection, and closing
 * first closes every attached query. Queries register through AttachQuery and DetachQuery; the
 * destructor disconnects, then unbinds any still attached.
 */
#include "platform/data/SqlConnection.h"

#include "platform/core/Exceptions.h"
#include "platform/data/SqlQuery.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <vector>

struct TSqlConnection::TImpl
{
    QString connectionName; // the name Qt knows the open connection by, empty while closed
    std::vector<TSqlQuery*> queries;
};

namespace {
QString NewConnectionName()
{
    // Atomic, so concurrent calls still get distinct numbers; the first name is
    // "TSqlConnection#1".
    static std::atomic<int> counter{0};
    return QStringLiteral("TSqlConnection#%1").arg(++counter);
}
} // namespace

TSqlConnection::TSqlConnection(TComponent* owner)
    : TComponent(owner), impl_(std::make_unique<TImpl>())
{
}

TSqlConnection::~TSqlConnection()
{
    SetConnected(false);
    // Queries still bound hear of the removal from the component base; they
    // must not reach back into a connection that is going away.
    for (TSqlQuery* query : std::vector<TSqlQuery*>(impl_->queries))
        query->SetConnection(nullptr);
}

void TSqlConnection::ChangeSetting(QString& setting, const QString& value)
{
    // An equal value keeps the connection open.
    if (setting == value)
        return;
    // A setting takes effect at the next Open.
    SetConnected(false);
    setting = value;
}

void TSqlConnection::SetDriverName(const QString& driverName)
{
    ChangeSetting(driverName_, driverName);
}

void TSqlConnection::SetDatabaseName(const QString& databaseName)
{
    ChangeSetting(databaseName_, databaseName);
}

void TSqlConnection::SetHostName(const QString& hostName)
{
    ChangeSetting(hostName_, hostName);
}

void TSqlConnection::SetPort(int port)
{
    if (port == port_)
        return;
    SetConnected(false);
    port_ = port;
}

void TSqlConnection::SetUserName(const QString& userName)
{
    ChangeSetting(userName_, userName);
}

void TSqlConnection::SetPassword(const QString& password)
{
    ChangeSetting(password_, password);
}

void TSqlConnection::SetConnectOptions(const QString& options)
{
    ChangeSetting(connectOptions_, options);
}

bool TSqlConnection::Connected() const
{
    return !impl_->connectionName.isEmpty();
}

void TSqlConnection::SetConnected(bool connected)
{
    if (connected == Connected())
        return;
    if (!connected) {
        for (TSqlQuery* query : std::vector<TSqlQuery*>(impl_->queries))
            query->Close();
        const QString name = impl_->connectionName;
        // Cleared first, so Connected reads false while closing.
        impl_->connectionName.clear();
        // The handle is a temporary that dies with this statement, so no copy of it remains when
        // removeDatabase runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        return;
    }
    // Checked first so the error can list the installed drivers.
    if (!QSqlDatabase::isDriverAvailable(driverName_))
        throw EDatabaseError(
            QStringLiteral("The database driver '%1' is not available (available: %2)")
                .arg(driverName_, QSqlDatabase::drivers().join(QStringLiteral(", "))));
    const QString name = NewConnectionName();
    bool opened = false;
    QString error;
    {
        // The handle lives only in this block, so it is gone before removeDatabase on failure.
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName_, name);
        db.setDatabaseName(databaseName_);
        db.setHostName(hostName_);
        db.setPort(port_);
        db.setUserName(userName_);
        db.setPassword(password_);
        db.setConnectOptions(connectOptions_);
        opened = db.open();
        if (!opened)
            error = db.lastError().text();
    }
    if (!opened) {
        // A failed open leaves no registered name, and Connected stays false.
        QSqlDatabase::removeDatabase(name);
        throw EDatabaseError(QStringLiteral("Cannot open database '%1' with driver %2: %3")
                                 .arg(databaseName_, driverName_, error));
    }
    impl_->connectionName = name;
}

QSqlDatabase TSqlConnection::Database() const
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("Database '%1' is not connected").arg(databaseName_));
    return QSqlDatabase::database(impl_->connectionName, false);
}

void TSqlConnection::AttachQuery(TSqlQuery* query)
{
    // Attaching twice keeps one entry, so each query is closed once.
    if (std::find(impl_->queries.begin(), impl_->queries.end(), query) == impl_->queries.end())
        impl_->queries.push_back(query);
}

void TSqlConnection::DetachQuery(TSqlQuery* query)
{
    std::erase(impl_->queries, query);
}
