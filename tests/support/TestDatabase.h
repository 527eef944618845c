/*
 * Each instance makes test.db in its own temporary folder and registers a QSQLITE connection under
 * a unique name. The constructor opens it and the destructor closes and removes it. Exec and
 * Insert look the connection up by that name without reopening it. Both throw std::runtime_error
 * carrying the driver's message.
 */
#pragma once
// A real SQLite database file in a temporary folder, for tests of data
// access, sources and loading. Statements run on a connection of its own.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <stdexcept>
#include <vector>

class TTestDatabase
{
public:
    // The counter gives each instance a different connection name, so several test databases can
    // be open side by side without one replacing another's registration.
    TTestDatabase()
        : path_(dir_.filePath(QStringLiteral("test.db"))),
          connection_(QStringLiteral("TTestDatabase#%1").arg(++Counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path_);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    ~TTestDatabase()
    {
        // The QSqlDatabase returned here is a temporary and is gone by the next statement, so no
        // handle is left alive when removeDatabase runs.
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    const QString& Path() const { return path_; }

    void Exec(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        if (!query.exec(sql))
            throw std::runtime_error((sql + ": " + query.lastError().text()).toStdString());
    }

    // Inserts rows (values bound in column order; a null QVariant is NULL).
    void Insert(const QString& table, const std::vector<std::vector<QVariant>>& rows)
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        // Every row goes into one transaction, committed only after each row's insert has
        // succeeded.
        db.transaction();
        for (const auto& row : rows) {
            QStringList marks;
            // One placeholder per value in this row, so rows of different lengths each get a
            // matching statement.
            for (std::size_t i = 0; i < row.size(); ++i)
                marks.append(QStringLiteral("?"));
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                              .arg(table, marks.join(QStringLiteral(","))));
            for (const QVariant& value : row)
                query.addBindValue(value);
            if (!query.exec())
                throw std::runtime_error(query.lastError().text().toStdString());
        }
        db.commit();
    }

private:
    static int& Counter()
    {
        static int counter = 0;
        return counter;
    }

    // Declared before path_ because members are built in declaration order and path_'s initialiser
    // calls dir_.filePath. Being first also means it is destroyed last, after the destructor body
    // has closed the connection.
    QTemporaryDir dir_;
    QString path_;
    QString connection_;
};
