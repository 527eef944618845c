#pragma once
// The demonstration's embedded database: the SQLite file "db1" in the
// program's folder, built from the SQL script "db1.sql" kept beside it, and
// the fixed query that all five demonstration reports read.
#include "demo/ConnectionSettings.h"

#include <QString>
#include <QStringList>

// The query of the demonstration; the reports name its fields, and the sort
// keeps each enterprise's rows of a category together for the groups.
QString DemoQueryText();

// The folder the embedded database lives in: the program's folder.
QString DemoDatabaseFolder();

// Makes folder/db1 ready and returns its path: it is (re)built from
// folder/db1.sql when missing or older than the script. Raises
// EDatabaseError when neither exists or the script cannot be run.
QString PrepareDemoDatabase(const QString& folder);

// The files of the embedded database in folder: the database and the
// script it is built from.
QStringList EmbeddedDatabaseFiles(const QString& folder);

// The connection settings of the embedded database in folder (prepared).
TConnectionSettings EmbeddedDatabaseSettings(const QString& folder);

// Builds an SQLite database from an SQL script. The database is built
// under a temporary name beside databasePath and renamed over it only when
// every statement ran, so a half-built database never stays behind.
void BuildDatabaseFromScript(const QString& scriptPath, const QString& databasePath);

// The statements of an SQL script, each without its ";": "--" comments to
// the line end are dropped, and ";" or "--" inside quotes ('...', "...")
// are text.
QStringList SplitSqlScript(const QString& script);
