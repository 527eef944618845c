/*
 * Keeps the demonstration SQLite file in step with its SQL script and supplies the demonstration
 * query. PrepareDemoDatabase compares the two files' existence and modification times and calls
 * BuildDatabaseFromScript when a rebuild is needed. That function splits the script with
 * SplitSqlScript and runs every statement in one transaction, over a private connection held by
 * TBuildConnection. It then renames the finished temporary file over the database.
 * EmbeddedDatabaseSettings wraps the prepared path into QSQLITE connection settings.
 */
#include "demo/DemoDatabase.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace {

const QString DatabaseFileName = QStringLiteral("db1");
const QString ScriptFileName = QStringLiteral("db1.sql");

// A connection of its own for the build, removed however the build ends.
class TBuildConnection
{
public:
    // A fresh UUID makes the connection name unique, so a build never takes over a connection
    // already registered with Qt.
    explicit TBuildConnection(const QString& fileName)
        : name_(QStringLiteral("vorlet-demo-build-") + QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(fileName);
        if (!db.open())
            throw EDatabaseError(QStringLiteral("Cannot create database \"%1\": %2")
                                     .arg(fileName, db.lastError().text()));
    }
    ~TBuildConnection()
    {
        // The handle is closed before removeDatabase. Because this runs in the destructor, the
        // connection is removed even when RunScript throws.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    TBuildConnection(const TBuildConnection&) = delete;
    TBuildConnection& operator=(const TBuildConnection&) = delete;

    // With open set to false, the connection is returned as it is and is not reopened.
    QSqlDatabase Database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

void RunScript(const QSqlDatabase& db, const QStringList& statements, const QString& scriptPath)
{
    QSqlQuery query(db);
    // One transaction: a few hundred inserts take milliseconds, not seconds.
    query.exec(QStringLiteral("BEGIN"));
    for (const QString& statement : statements) {
        // The first failing statement throws, quoting its first 60 characters with blanks
        // collapsed. COMMIT is never reached, and the caller's QTemporaryFile then removes the
        // half-built file.
        if (!query.exec(statement))
            throw EDatabaseError(
                QStringLiteral("\"%1\": statement \"%2\" failed: %3")
                    .arg(scriptPath, statement.left(60).simplified(), query.lastError().text()));
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        throw EDatabaseError(
            QStringLiteral("\"%1\": %2").arg(scriptPath, query.lastError().text()));
}

} // namespace

QString DemoQueryText()
{
    return QStringLiteral(u"SELECT id as 序号, 自有或合同, 维修企业名称, 类别, 合同起讫年限, "
                          u"合同号, 设备台数, 年维修量, 固定资产 FROM 维修企业档案 ORDER BY "
                          u"类别,维修企业名称");
}

QString DemoDatabaseFolder()
{
    return QCoreApplication::applicationDirPath();
}

QStringList SplitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    QChar quote; // the open quote, null outside quotes
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        // Inside quotes every character is kept, including ';' and "--", and the matching quote
        // closes the run. A doubled quote, as in 'it''s', closes and reopens at once, so the text
        // survives intact.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        // The comment is skipped up to its newline, which the loop's ++i then passes over. A
        // single '\n' is added instead, so the tokens on either side stay apart.
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // Example: "CREATE TABLE t(a); ;INSERT INTO t VALUES('x;y')" gives two statements; the
        // empty one between the semicolons is dropped.
        if (c == u';') {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        current += c;
    }
    // A last statement without a ';' is kept too.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void BuildDatabaseFromScript(const QString& scriptPath, const QString& databasePath)
{
    QFile scriptFile(scriptPath);
    if (!scriptFile.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Cannot read the database script \"%1\": %2")
                                 .arg(scriptPath, scriptFile.errorString()));
    const QStringList statements = SplitSqlScript(QString::fromUtf8(scriptFile.readAll()));

    const QFileInfo target(databasePath);
    // The temporary file sits in the database's own folder, named like db1-AbC123.building, so the
    // rename below stays within one file system.
    QTemporaryFile building(target.absolutePath() + u'/' + target.fileName() +
                            QStringLiteral("-XXXXXX.building"));
    if (!building.open())
        throw EDatabaseError(QStringLiteral("Cannot build the database \"%1\": %2")
                                 .arg(databasePath, building.errorString()));
    // The file is closed so SQLite can open it by name. SQLite treats the empty file as a new
    // database, and the QTemporaryFile object still removes it if anything below throws.
    building.close();
    {
        // The block ends the connection before the rename, so no open handle is left on the
        // temporary file.
        TBuildConnection connection(building.fileName());
        RunScript(connection.Database(), statements, scriptPath);
    }
    // A temporary file is private to its maker; the database is not.
    building.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename replaces an existing database in one step; readers that have it
    // open keep reading the old one.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(building.fileName()).toStdString(),
                            QFile::encodeName(databasePath).toStdString(), error);
    if (error)
        throw EDatabaseError(QStringLiteral("Cannot put the database \"%1\" in place: %2")
                                 .arg(databasePath, QString::fromStdString(error.message())));
    // The file now lives under databasePath. Auto-removal is turned off so the QTemporaryFile
    // destructor does not act on the old name.
    building.setAutoRemove(false);
}

QString PrepareDemoDatabase(const QString& folder)
{
    const QDir dir(folder);
    const QString databasePath = dir.filePath(DatabaseFileName);
    const QString scriptPath = dir.filePath(ScriptFileName);
    const QFileInfo database(databasePath);
    const QFileInfo script(scriptPath);
    // Without the script, an existing database is used as it is, however old.
    if (!script.exists()) {
        if (database.exists())
            return databasePath;
        throw EDatabaseError(
            QStringLiteral("The demonstration database \"%1\" is missing, and so is its script "
                           "\"%2\"")
                .arg(databasePath, scriptPath));
    }
    // Example: a script edited after the last build has a later timestamp and triggers a rebuild;
    // equal times do not.
    if (!database.exists() || database.lastModified() < script.lastModified())
        BuildDatabaseFromScript(scriptPath, databasePath);
    return databasePath;
}

QStringList EmbeddedDatabaseFiles(const QString& folder)
{
    const QDir dir(folder);
    return {dir.filePath(DatabaseFileName), dir.filePath(ScriptFileName)};
}

TConnectionSettings EmbeddedDatabaseSettings(const QString& folder)
{
    TConnectionSettings settings;
    settings.DriverName = QStringLiteral("QSQLITE");
    settings.DatabaseName = PrepareDemoDatabase(folder);
    return settings;
}
