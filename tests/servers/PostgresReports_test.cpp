// The demonstration reports read from a real PostgreSQL server (the private
// cluster the servers.postgres fixture starts, loaded from db1.sql) against
// the same reports read from the embedded SQLite database, and connections
// that cannot be made.
#include "PdfFiles.h"
#include "ServerSettings.h"
#include "VorletPrintProcess.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PostgreSQL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TServerSettings::Load(u"postgres"_qs, u"The PostgreSQL test server"_qs);
        ASSERT_TRUE(server.Ready()) << server.Error().toStdString();
    }

    // The --db text of the test database, with settings replaced.
    QString Database(const QMap<QString, QString>& replaced = {}) const
    {
        QMap<QString, QString> settings = {{u"dbname"_qs, server.Value(u"PG_DATABASE"_qs)},
                                           {u"host"_qs, server.Value(u"PG_HOST"_qs)},
                                           {u"port"_qs, server.Value(u"PG_PORT"_qs)},
                                           {u"user"_qs, server.Value(u"PG_USER"_qs)},
                                           {u"password"_qs, server.Value(u"PG_PASSWORD"_qs)}};
        settings.insert(replaced);
        QStringList pairs;
        for (auto it = settings.begin(); it != settings.end(); ++it)
            pairs << it.key() + u'=' + it.value();
        return u"QPSQL:"_qs + pairs.join(u' ');
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    TServerSettings server;
    QTemporaryDir dir;
};

// The fixed query sorts by category and enterprise only, so one
// enterprise's rows may come in another order from each database: the
// pages are compared by their count and the words they hold together.
TEST_F(PostgreSQL, DemoReportsMatchTheEmbeddedDatabase)
{
    for (int demo = 1; demo <= 5; ++demo) {
        SCOPED_TRACE(demo);
        const QString embedded = Path(u"sqlite%1.pdf"_qs.arg(demo));
        const QString fromServer = Path(u"postgres%1.pdf"_qs.arg(demo));
        const TVorletPrintRun a =
            RunVorletPrint({u"--demo"_qs, QString::number(demo), u"--pdf"_qs, embedded});
        ASSERT_EQ(a.ExitCode, 0) << a.Err.toStdString();
        const TVorletPrintRun b = RunVorletPrint(
            {u"--demo"_qs, QString::number(demo), u"--db"_qs, Database(), u"--pdf"_qs, fromServer});
        ASSERT_EQ(b.ExitCode, 0) << b.Err.toStdString();
        EXPECT_TRUE(b.Err.isEmpty()) << b.Err.toStdString();

        const int pages = PdfFiles::PageCount(embedded);
        EXPECT_GT(pages, 1);
        EXPECT_EQ(PdfFiles::PageCount(fromServer), pages);
        const QStringList words = PdfFiles::SortedWords(embedded);
        EXPECT_GT(words.size(), 100);
        EXPECT_EQ(PdfFiles::SortedWords(fromServer), words);
    }
}

// Each wrong setting is one line on stderr that says what is wrong, exit
// status 1, and no PDF.
TEST_F(PostgreSQL, WrongConnectionSettingsSayWhy)
{
    const QString missingSocketFolder = Path(u"no-server-here"_qs);
    struct TCase
    {
        const char* Name;
        QMap<QString, QString> Replaced;
        QString Needle;
    };
    const TCase cases[] = {
        {"password",
         {{u"password"_qs, u"not-the-password"_qs}},
         u"password authentication failed"_qs},
        {"host", {{u"host"_qs, missingSocketFolder}}, missingSocketFolder},
        {"database",
         {{u"dbname"_qs, u"no_such_database"_qs}},
         u"no_such_database\" does not exist"_qs},
    };
    const QString pdf = Path(u"never.pdf"_qs);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TVorletPrintRun run = RunVorletPrint(
            {u"--demo"_qs, u"1"_qs, u"--db"_qs, Database(c.Replaced), u"--pdf"_qs, pdf});
        EXPECT_EQ(run.ExitCode, 1) << run.Err.toStdString();
        const QStringList lines = run.ErrLines();
        ASSERT_EQ(lines.size(), 1) << run.Err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(u"vorletprint: Cannot open database"_qs))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(c.Needle)) << lines[0].toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
