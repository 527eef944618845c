// The demonstration database: connection texts, the SQL script splitter,
// building db1 from its script all or nothing, and the form reading it.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "demo/ConnectionSettings.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoForm.h"
#include "platform/core/Exceptions.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE returns only from this helper, so the calling test carries on after a failed
    // open. The file is closed when it goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TConnectionSettings Settings(const QString& driver, const QString& database,
                             const QString& host = {}, int port = -1, const QString& user = {},
                             const QString& password = {}, const QString& options = {})
{
    // Port -1 and empty strings are what the cases below expect for keys a text leaves out.
    TConnectionSettings settings;
    settings.DriverName = driver;
    settings.DatabaseName = database;
    settings.HostName = host;
    settings.Port = port;
    settings.UserName = user;
    settings.Password = password;
    settings.ConnectOptions = options;
    return settings;
}

TEST(DatabaseSpec, ParsesDriverAndDatabase)
{
    struct TCase
    {
        const char* Name;
        QString Text;
        TConnectionSettings Expected;
    };
    const TCase cases[] = {
        {"sqlite file", u"QSQLITE:/data/big.db"_qs, Settings(u"QSQLITE"_qs, u"/data/big.db"_qs)},
        // Only the first colon separates the driver.
        {"path with colon", u"QSQLITE:C:/data/db1"_qs, Settings(u"QSQLITE"_qs, u"C:/data/db1"_qs)},
        {"postgres pairs", u"QPSQL:dbname=reports host=127.0.0.1 user=report"_qs,
         Settings(u"QPSQL"_qs, u"reports"_qs, u"127.0.0.1"_qs, -1, u"report"_qs)},
        {"every key", u"QPSQL:host=db port=5433 dbname=r user=u password=p"_qs,
         Settings(u"QPSQL"_qs, u"r"_qs, u"db"_qs, 5433, u"u"_qs, u"p"_qs)},
        {"quoted value", u"QPSQL:dbname=r password='a b''c'"_qs,
         Settings(u"QPSQL"_qs, u"r"_qs, {}, -1, {}, u"a b'c"_qs)},
        // Keys the connection has no setting for go to the driver.
        {"driver options", u"QPSQL:dbname=r connect_timeout=5 sslmode=require"_qs,
         Settings(u"QPSQL"_qs, u"r"_qs, {}, -1, {}, {}, u"connect_timeout=5;sslmode=require"_qs)},
        {"bare flag", u"QSQLITE:dbname=/x.db QSQLITE_OPEN_READONLY"_qs,
         Settings(u"QSQLITE"_qs, u"/x.db"_qs, {}, -1, {}, {}, u"QSQLITE_OPEN_READONLY"_qs)},
        // An ODBC connection string is the database name as it stands.
        {"odbc string", u"QODBC:DRIVER={SQL Server};SERVER=db;DATABASE=r"_qs,
         Settings(u"QODBC"_qs, u"DRIVER={SQL Server};SERVER=db;DATABASE=r"_qs)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TConnectionSettings::Parse(c.Text), c.Expected) << c.Name;
}

TEST(DatabaseSpec, RejectsWhatIsNoDatabase)
{
    // Each of these lacks something: the first has no driver prefix, the next has an empty driver,
    // then an empty database, then no dbname. After those come a non-numeric port, a port above
    // 65535, an unclosed quote, an empty key and a key without a value.
    for (const QString& text :
         {u"big.db"_qs, u":big.db"_qs, u"QSQLITE:"_qs, u"QPSQL:host=db"_qs,
          u"QPSQL:dbname=r port=x"_qs, u"QPSQL:dbname=r port=70000"_qs, u"QPSQL:dbname='r"_qs,
          u"QPSQL:dbname=r =x"_qs, u"QPSQL:dbname=r user"_qs}) {
        try {
            TConnectionSettings::Parse(text);
            // Reached only if Parse returned normally. An exception of any other type escapes and
            // fails the test on its own.
            ADD_FAILURE() << text.toStdString();
        } catch (const EConvertError& e) {
            // The message quotes what was given and shows the form wanted.
            EXPECT_TRUE(e.Message().contains(text)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(u"DRIVER:DATABASE"_qs));
        }
    }
}

TEST(DatabaseSpec, AppliesEverySettingToAConnection)
{
    // Every field, including the driver options, is read back through the connection's getters.
    TSqlConnection connection;
    Settings(u"QPSQL"_qs, u"r"_qs, u"db"_qs, 5433, u"u"_qs, u"p"_qs, u"sslmode=require"_qs)
        .ApplyTo(connection);
    EXPECT_EQ(connection.DriverName(), u"QPSQL"_qs);
    EXPECT_EQ(connection.DatabaseName(), u"r"_qs);
    EXPECT_EQ(connection.HostName(), u"db"_qs);
    EXPECT_EQ(connection.Port(), 5433);
    EXPECT_EQ(connection.UserName(), u"u"_qs);
    EXPECT_EQ(connection.Password(), u"p"_qs);
    EXPECT_EQ(connection.ConnectOptions(), u"sslmode=require"_qs);
}

TEST(SqlScript, SplitsIntoStatements)
{
    struct TCase
    {
        const char* Name;
        QString Script;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"two statements",
         u"CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\n"_qs,
         {u"CREATE TABLE t (a INT)"_qs, u"INSERT INTO t VALUES (1)"_qs}},
        {"comments dropped",
         u"-- heading; with a semicolon\nSELECT 1; -- trailing\n"_qs,
         {u"SELECT 1"_qs}},
        {"quoted semicolon and dashes",
         u"INSERT INTO t VALUES ('a;b--c', \"x;y\");"_qs,
         {u"INSERT INTO t VALUES ('a;b--c', \"x;y\")"_qs}},
        {"doubled quote",
         u"INSERT INTO t VALUES ('it''s; fine');"_qs,
         {u"INSERT INTO t VALUES ('it''s; fine')"_qs}},
        {"last without semicolon", u"SELECT 1;\nSELECT 2"_qs, {u"SELECT 1"_qs, u"SELECT 2"_qs}},
        {"empty statements skipped", u";;\n ; SELECT 1;;"_qs, {u"SELECT 1"_qs}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitSqlScript(c.Script), c.Expected) << c.Name;
}

class DemoDatabaseBuild : public ::testing::Test
{
protected:
    // PrepareDemoDatabase gets only the folder and finds db1.sql and db1 by these names inside it.
    QString ScriptPath() const { return Dir.filePath(u"db1.sql"_qs); }
    QString DatabasePath() const { return Dir.filePath(u"db1"_qs); }
    void WriteScript(const QByteArray& sql) { WriteFile(ScriptPath(), sql); }
    // Rows of the table t, read through a connection of the platform.
    int CountRows(const QString& table = u"t"_qs) const
    {
        // Only a database name is set, so this reads whatever file PrepareDemoDatabase left at
        // DatabasePath.
        TSqlConnection connection;
        connection.SetDatabaseName(DatabasePath());
        TSqlQuery query;
        query.SetConnection(&connection);
        query.SetSQL(u"SELECT * FROM "_qs + table);
        query.Open();
        int rows = 0;
        for (query.First(); !query.Eof(); query.Next())
            ++rows;
        return rows;
    }
    static void Age(const QString& path, int seconds)
    {
        QFile file(path);
        // setFileTime works only on an open file, hence ReadWrite.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                     QFileDevice::FileModificationTime));
    }
    // Files in the folder besides the script and the database.
    QStringList Leftovers() const
    {
        // Any temporary or journal file a build leaves behind would show up here.
        QStringList files = QDir(Dir.path()).entryList(QDir::Files);
        files.removeAll(u"db1.sql"_qs);
        files.removeAll(u"db1"_qs);
        return files;
    }

    QTemporaryDir Dir;
};

TEST_F(DemoDatabaseBuild, BuildsTheDatabaseFromItsScript)
{
    WriteScript("CREATE TABLE t (a INT, b VARCHAR(8));\n"
                "INSERT INTO t VALUES (1, '一');\nINSERT INTO t VALUES (2, '二');\n");
    // The call returns the path of the database it prepared.
    EXPECT_EQ(PrepareDemoDatabase(Dir.path()), DatabasePath());
    EXPECT_EQ(CountRows(), 2);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
    // Readable by others, like any file the program writes.
    EXPECT_TRUE(QFileInfo(DatabasePath()).permissions() & QFileDevice::ReadOther);
}

TEST_F(DemoDatabaseBuild, RebuildsOnlyWhenTheScriptIsNewer)
{
    WriteScript("CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\n");
    PrepareDemoDatabase(Dir.path());
    // An older script leaves the database alone.
    WriteScript("CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\nINSERT INTO t VALUES (2);\n");
    // The script is now an hour older than the database just built. The second call must keep the
    // one-row database, even though the script now has two inserts.
    Age(ScriptPath(), 3600);
    PrepareDemoDatabase(Dir.path());
    EXPECT_EQ(CountRows(), 1);
    // A newer one replaces it.
    Age(DatabasePath(), 7200);
    PrepareDemoDatabase(Dir.path());
    EXPECT_EQ(CountRows(), 2);
}

TEST_F(DemoDatabaseBuild, FailingScriptLeavesTheOldDatabaseAndNoHalfBuiltOne)
{
    WriteScript("CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\n");
    PrepareDemoDatabase(Dir.path());
    WriteScript(
        "CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\nINSERT INTO nowhere VALUES (2);\n");
    // Ageing the database makes the script newer, so a rebuild is attempted. The third statement
    // names a missing table, and the error must name it too.
    Age(DatabasePath(), 3600);
    try {
        PrepareDemoDatabase(Dir.path());
        ADD_FAILURE() << "a failing script must raise";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(u"nowhere"_qs)) << e.Message().toStdString();
    }
    EXPECT_EQ(CountRows(), 1);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
}

TEST_F(DemoDatabaseBuild, NeitherDatabaseNorScriptIsAnError)
{
    // An empty folder has neither file to work from.
    EXPECT_THROW(PrepareDemoDatabase(Dir.path()), EDatabaseError);
}

TEST_F(DemoDatabaseBuild, DatabaseWithoutScriptIsUsedAsItIs)
{
    WriteScript("CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\n");
    PrepareDemoDatabase(Dir.path());
    // With the script gone there is nothing to compare against, and the existing file is returned
    // as it is.
    QFile::remove(ScriptPath());
    EXPECT_EQ(PrepareDemoDatabase(Dir.path()), DatabasePath());
    EXPECT_EQ(CountRows(), 1);
}

// The script kept in the repository builds the table the query reads, with
// enough rows for several pages of every report.
TEST_F(DemoDatabaseBuild, RepositoryScriptHoldsTheDemonstrationTable)
{
    // Builds straight from the script, so file times play no part. The query then needs nine
    // fields and at least 200 rows.
    BuildDatabaseFromScript(QStringLiteral(VORLET_SOURCE_DIR "/src/demo/db1.sql"), DatabasePath());
    TSqlConnection connection;
    connection.SetDatabaseName(DatabasePath());
    TSqlQuery query;
    query.SetConnection(&connection);
    query.SetSQL(DemoQueryText());
    query.Open();
    EXPECT_EQ(query.FieldCount(), 9);
    int rows = 0;
    for (query.First(); !query.Eof(); query.Next())
        ++rows;
    EXPECT_GE(rows, 200);
}

// The master/detail report's colouring, over the lines loading makes.
class DemoRowColours : public ::testing::Test
{
protected:
    // Three rows: two enterprises in one category, the first with two contracts. Connect and then
    // LoadData fill report 0's row store with the lines the tests below check.
    DemoRowColours()
    {
        Db.Exec(u"CREATE TABLE 维修企业档案 (id INTEGER, 自有或合同 TEXT, 维修企业名称 TEXT, "
                u"类别 TEXT, 合同起讫年限 TEXT, 合同号 TEXT, 设备台数 INTEGER, 年维修量 INTEGER, "
                u"固定资产 REAL)"_qs);
        Db.Insert(
            u"维修企业档案"_qs,
            {{1, u"自有"_qs, u"一厂"_qs, u"一类"_qs, u"2018-2020"_qs, u"HT1"_qs, 3, 10, 100.5},
             {2, u"自有"_qs, u"一厂"_qs, u"一类"_qs, u"2019-2021"_qs, u"HT2"_qs, 4, 20, 50},
             {3, u"合同"_qs, u"二站"_qs, u"一类"_qs, u"2020-2022"_qs, u"HT3"_qs, 5, 30, 30}});
        Form.Connect(Settings(u"QSQLITE"_qs, Db.Path()));
        Report().LoadData();
    }
    TVorletReport& Report() { return Form.Report(0); }
    // Column colours after the event for row-store line row.
    std::vector<TColor> ColoursFor(int row)
    {
        std::vector<QString> cells = Report().RowStore().Cells(row);
        bool canPrint = true;
        Report().OnPrintDetail()(row + 1, cells, canPrint);
        EXPECT_TRUE(canPrint);
        std::vector<TColor> colours;
        for (const TColumn& column : Report().Columns())
            colours.push_back(column.Color());
        return colours;
    }

    TTestDatabase Db;
    TDemoForm Form;
};

TEST_F(DemoRowColours, GroupLinesWhiteDetailLinesGrey)
{
    // W and S keep the seven-entry colour rows below short.
    constexpr TColor W = clWhite, S = clSilver;
    // Each enterprise: a header line with its name, its contracts, a line
    // with its asset total (column 6); only columns 1-5 change colour.
    struct TLine
    {
        const char* Name;
        QString Cell0;
        QString Cell6;
        std::vector<TColor> Colours;
    };
    const TLine lines[] = {
        {"header 一厂", u"一厂"_qs, {}, {W, W, W, W, W, W, W}},
        {"detail 1", {}, {}, {W, S, S, S, S, S, W}},
        {"detail 2", {}, {}, {W, S, S, S, S, S, W}},
        {"total 一厂", {}, u"150.5"_qs, {W, W, W, W, W, W, W}},
        {"header 二站", u"二站"_qs, {}, {W, W, W, W, W, W, W}},
        {"detail 3", {}, {}, {W, S, S, S, S, S, W}},
        {"total 二站", {}, u"30"_qs, {W, W, W, W, W, W, W}},
    };
    // Seven lines: a header, two details and a total for the first enterprise, then a header, one
    // detail and a total for the second.
    ASSERT_EQ(Report().RowStore().Count(), int(std::size(lines)));
    for (int row = 0; row < int(std::size(lines)); ++row) {
        const TLine& line = lines[row];
        EXPECT_EQ(Report().RowStore().Cell(row, 0).toString(), line.Cell0) << line.Name;
        EXPECT_EQ(Report().RowStore().Cell(row, 6).toString(), line.Cell6) << line.Name;
        EXPECT_EQ(ColoursFor(row), line.Colours) << line.Name;
    }
}

TEST_F(DemoRowColours, OnlyWhileTheMasterDetailReportIsChosen)
{
    for (TColumn& column : Report().Columns())
        column.SetColor(clYellow);
    // With another report chosen, the handler leaves the yellow set above on all seven columns.
    Form.SetSelectedIndex(2);
    EXPECT_EQ(ColoursFor(1), std::vector<TColor>(7, clYellow));
}

TEST_F(DemoRowColours, ReportEditedDownToFewerColumns)
{
    // Columns 3 to 6 removed in the settings dialog: a detail line still
    // colours what is left, and short cell lists read as empty cells.
    while (Report().Columns().Count() > 3)
        Report().Columns().Delete(3);
    // Three columns remain but only two cells are given, so the third column reads an empty cell.
    std::vector<QString> cells = {QString(), u"2018-2020"_qs};
    bool canPrint = true;
    // Row 1 with an empty first cell is treated as a detail line, which turns columns 1 and 2
    // grey.
    Report().OnPrintDetail()(1, cells, canPrint);
    EXPECT_EQ(Report().Columns()[0].Color(), clWhite);
    EXPECT_EQ(Report().Columns()[1].Color(), clSilver);
    EXPECT_EQ(Report().Columns()[2].Color(), clSilver);
}

TEST_F(DemoRowColours, ConnectingAgainReadsTheNewDatabase)
{
    TTestDatabase other;
    other.Exec(u"CREATE TABLE 维修企业档案 (id INTEGER, 自有或合同 TEXT, 维修企业名称 TEXT, "
               u"类别 TEXT, 合同起讫年限 TEXT, 合同号 TEXT, 设备台数 INTEGER, 年维修量 INTEGER, "
               u"固定资产 REAL)"_qs);
    // The form is connected again to an empty table in a second database, and LoadData must read
    // from that one.
    Form.Connect(Settings(u"QSQLITE"_qs, other.Path()));
    Report().LoadData();
    // No rows: each expression column still closes its one group.
    EXPECT_EQ(Report().RowStore().Count(), 1);
}

TEST(DemoFormConnect, MissingSqliteFileFailsAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"none.db"_qs);
    TDemoForm form;
    // Connect must fail rather than let SQLite create an empty file at that path.
    EXPECT_THROW(form.Connect(Settings(u"QSQLITE"_qs, path)), EDatabaseError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DemoFormConnect, DatabaseWithoutTheTableFails)
{
    TTestDatabase db;
    db.Exec(u"CREATE TABLE other (a INT)"_qs);
    TDemoForm form;
    // The file opens, but the query's table is not in it, so Connect must fail.
    EXPECT_THROW(form.Connect(Settings(u"QSQLITE"_qs, db.Path())), EDatabaseError);
}

} // namespace
