// vorletprint end to end: the built program run on the demonstration
// database and on saved report files, its outputs read back with the
// poppler tools (skipped where they are missing), and its errors.
#include "demo/DemoDatabase.h"
#include "support/PythonCsv.h"
#include "support/TestDatabase.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

// Result of one run of the built program. ExitCode stays -1 unless the process ended normally, and
// both streams are decoded as UTF-8.
struct TRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs the vorletprint binary from the build folder with the given environment, waiting up to 120
// seconds. The checks are EXPECT rather than ASSERT, so a missing binary or a timeout is recorded
// but a TRun is still returned, and the caller's exit-code check then fails too.
TRun RunVorletPrint(
    const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    std::optional<rlim_t> fileSizeLimit = std::nullopt)
{
    const QString program = QStringLiteral(VORLET_BINARY_DIR "/vorletprint");
    EXPECT_TRUE(QFile::exists(program)) << "build the vorletprint target first";
    QProcess process;
    process.setProcessEnvironment(environment);
    // setChildProcessModifier runs in the child after the fork and before the program starts, so
    // the limit and the ignored signal apply to vorletprint alone, not to the test process.
    if (fileSizeLimit) {
        // A write past the limit fails with EFBIG instead of ending the
        // program, as on a full disk.
        process.setChildProcessModifier([limit = *fileSizeLimit]() {
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limits both equal the byte count given, so the child cannot raise its
            // own limit.
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        });
    }
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << arguments.join(u' ').toStdString();
    TRun run;
    // exitCode means nothing after a crash, so -1 marks it; that never equals the 0, 1 or 2 the
    // tests expect.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Both tools must be on PATH. Tests that read PDF pages or text skip, or stop short of those
// checks, when either is missing.
bool HavePoppler()
{
    return !QStandardPaths::findExecutable(u"pdfinfo"_qs).isEmpty() &&
           !QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty();
}

// Returns only standard output, waiting up to 60 seconds. A tool that fails or prints nothing
// yields an empty string, which the callers' matches then treat as no result.
QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the "Pages: N" line pdfinfo prints. It returns std::nullopt when there is no such line, as
// for an unreadable file, and callers compare or default that.
std::optional<int> PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(u"Pages:\\s+(\\d+)"_qs).match(Tool(u"pdfinfo"_qs, {pdf}));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// firstPage 0 means the whole document. With a first page given, -l is passed as well, so lastPage
// must be set too. -layout keeps cells in their printed positions so a row's cells stay on one
// line, and "-" sends the text to standard output.
QString PdfText(const QString& pdf, int firstPage = 0, int lastPage = 0)
{
    QStringList arguments = {u"-layout"_qs};
    if (firstPage > 0)
        arguments << u"-f"_qs << QString::number(firstPage) << u"-l"_qs
                  << QString::number(lastPage);
    arguments << pdf << u"-"_qs;
    return Tool(u"pdftotext"_qs, arguments);
}

// The one line a failing run leaves on stderr.
void ExpectOneErrorLine(const TRun& run, int exitCode, const QString& needle)
{
    EXPECT_EQ(run.ExitCode, exitCode) << run.Err.toStdString();
    // SkipEmptyParts drops the trailing newline, so one message counts as one line. The ASSERT
    // below stops before lines[0] is read from an empty list.
    const QStringList lines = run.Err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << run.Err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"vorletprint: "_qs)) << lines[0].toStdString();
    // The needle match ignores case, so e.g. "File too large" matches however the system
    // capitalizes it.
    EXPECT_TRUE(lines[0].contains(needle, Qt::CaseInsensitive))
        << lines[0].toStdString() << " lacks " << needle.toStdString();
}

// Each test gets its own fresh temporary folder, removed when the fixture is destroyed, so tests
// never see each other's files.
class VorletPrint : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return Dir.filePath(name); }

    QTemporaryDir Dir;
};

// A demonstration report and a saved report file as a workbook and as CSV;
// a workbook that cannot be written fails the run and leaves no file.
TEST_F(VorletPrint, SpreadsheetAndCsvOutputs)
{
    const QString xlsx = Path(u"demo2.xlsx"_qs);
    const QString csv = Path(u"demo2.csv"_qs);
    const QString rep = Path(u"demo2.rep"_qs);
    // One run writes three outputs from demonstration report 2: a workbook, a CSV file and the
    // saved report file that the second part of the test prints again.
    TRun run = RunVorletPrint(
        {u"--demo"_qs, u"2"_qs, u"--xlsx"_qs, xlsx, u"--csv"_qs, csv, u"--save"_qs, rep});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(xlsx)) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(csv)) << run.Out.toStdString();
    const TXlsxSheet sheet(xlsx);
    EXPECT_EQ(sheet.Text(1, 0), u"多表头演示"_qs);
    EXPECT_EQ(sheet.Text(2, 0), u"企业信息"_qs);
    EXPECT_TRUE(sheet.IsMerged({2, 6, 2, 8}));
    // The CSV is read back by a separate reader as UTF-8, so the Chinese header text is checked as
    // decoded rather than as raw bytes.
    const TTable table = ReadWithPython(csv, "utf-8");
    ASSERT_GT(table.size(), 200u);
    EXPECT_EQ(table[0].front(), u"序号"_qs);
    EXPECT_EQ(int(table.size()) + 3, sheet.RowCount()); // bands and title line above

    // The saved report prints its stored rows to the same workbook.
    const QString fromFile = Path(u"from-file.xlsx"_qs);
    // Printing the saved file uses its stored rows, not the database; matching row count and cell
    // show it gives the same workbook.
    run = RunVorletPrint({u"--file"_qs, rep, u"--xlsx"_qs, fromFile});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const TXlsxSheet again(fromFile);
    EXPECT_EQ(again.RowCount(), sheet.RowCount());
    EXPECT_EQ(again.Text(4, 3), sheet.Text(4, 3));

    const QString missing = Path(u"no/such/folder/out.xlsx"_qs);
    // The folder does not exist: the run must fail with status 1, name the path, and leave no file
    // behind.
    run = RunVorletPrint({u"--demo"_qs, u"1"_qs, u"--xlsx"_qs, missing});
    ExpectOneErrorLine(run, 1, missing);
    EXPECT_FALSE(QFile::exists(missing));
}

// Each demonstration report prints to a PDF of several pages that says
// what the report is about.
TEST_F(VorletPrint, EveryDemoPrintsToAPdf)
{
    struct TCase
    {
        int Demo;
        QStringList Texts; // on page 1
    };
    const TCase cases[] = {
        {1, {u"主细表演示"_qs, u"资产合计"_qs, u"￥"_qs, u"vorletprint报表演示"_qs}},
        {2, {u"多表头演示"_qs, u"企业信息"_qs, u"企业资产"_qs}},
        {3, {u"综合功能演示"_qs, u"￥"_qs, u"维修企"_qs, u"业名称"_qs}},
        {4, {u"每行都打印列标题演示"_qs, u"适用于工资条打印"_qs}},
        {5, {u"纵向打印演示"_qs, u"适用于字段内容很长的报表"_qs, u"维修企业名称"_qs}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Demo);
        const QString pdf = Path(u"demo%1.pdf"_qs.arg(c.Demo));
        const TRun run = RunVorletPrint({u"--demo"_qs, QString::number(c.Demo), u"--pdf"_qs, pdf});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains(pdf)) << run.Out.toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
        // Without poppler only exit status, stdout and the file's presence are checked; the skip
        // after the loop marks the test skipped only once all five demos have run.
        if (!HavePoppler())
            continue;
        // value_or(0) turns an unreadable PDF into a failed "more than one page" check instead of
        // an exception.
        EXPECT_GT(PdfPages(pdf).value_or(0), 1);
        const QString page1 = PdfText(pdf, 1, 1);
        for (const QString& text : c.Texts)
            EXPECT_TRUE(page1.contains(text)) << text.toStdString();
    }
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils not installed: pages and texts not checked";
}

TEST_F(VorletPrint, MasterDetailSumsAreCurrencyAmounts)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const QString pdf = Path(u"md.pdf"_qs);
    ASSERT_EQ(RunVorletPrint({u"--demo"_qs, u"1"_qs, u"--pdf"_qs, pdf}).ExitCode, 0);
    const QString text = PdfText(pdf, 1, 1);
    // Two decimals after the currency sign, in the detail and total lines.
    EXPECT_GE(text.count(QRegularExpression(u"￥\\d+\\.\\d\\d"_qs)), 5) << text.toStdString();
}

TEST_F(VorletPrint, TitlesRepeatAboveEveryRow)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const QString pdf = Path(u"rows.pdf"_qs);
    ASSERT_EQ(RunVorletPrint({u"--demo"_qs, u"4"_qs, u"--pdf"_qs, pdf}).ExitCode, 0);
    const QString page2 = PdfText(pdf, 2, 2);
    // The column title repeats once per row block. The regular expression below counts the row
    // values, 自有 or 合同 followed by one of the listed category characters, and the two counts must
    // match. At least 5 keeps a near-empty page from passing.
    const qsizetype titles = page2.count(u"自有或合同"_qs);
    // One title block per row: as many blocks as there are row numbers.
    EXPECT_GE(titles, 5);
    EXPECT_EQ(titles, page2.count(QRegularExpression(u"(自有|合同)\\s+[一二三专]"_qs)));
}

TEST_F(VorletPrint, SavedReportFilePrintsTheSamePages)
{
    const QString rep = Path(u"two-level.rep"_qs);
    const TRun save =
        RunVorletPrint({u"--demo"_qs, u"2"_qs, u"--save"_qs, rep, u"--pdf"_qs, Path(u"a.pdf"_qs)});
    ASSERT_EQ(save.ExitCode, 0) << save.Err.toStdString();
    ASSERT_TRUE(QFile::exists(rep));
    QFile file(rep);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file must begin with the four bytes "TPF0" that the report file format starts
    // with.
    EXPECT_TRUE(file.read(4) == "TPF0");

    const TRun print = RunVorletPrint({u"--file"_qs, rep, u"--pdf"_qs, Path(u"b.pdf"_qs)});
    ASSERT_EQ(print.ExitCode, 0) << print.Err.toStdString();
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // Same page count and same text, page by page, show that the stored rows reproduce the
    // database's printout.
    EXPECT_EQ(PdfPages(Path(u"a.pdf"_qs)), PdfPages(Path(u"b.pdf"_qs)));
    EXPECT_EQ(PdfText(Path(u"a.pdf"_qs)), PdfText(Path(u"b.pdf"_qs)));
}

TEST_F(VorletPrint, PngPagesInRangeAtTheirResolution)
{
    const QString dir = Path(u"png"_qs);
    const TRun run = RunVorletPrint(
        {u"--demo"_qs, u"3"_qs, u"--png"_qs, dir, u"--pages"_qs, u"2-3"_qs, u"--dpi"_qs, u"50"_qs});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Only pages 2 and 3 are written, named with the page number padded to three digits.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files),
              (QStringList{u"page-002.png"_qs, u"page-003.png"_qs}));
    const QImage image(QDir(dir).filePath(u"page-002.png"_qs));
    // A4 at 50 dots per inch: 210 / 25.4 * 50 = 413.4 by 297 / 25.4 * 50 = 584.6.
    EXPECT_EQ(image.width(), 413);
    // Each dimension is rounded to the nearest pixel, so 413.4 gives 413 and 584.6 gives 585.
    EXPECT_EQ(image.height(), 585);
    // Not a blank page: the report draws dark text and rules.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 500);
}

// The range is checked against the printed pages before any output is
// written or folder made.
TEST_F(VorletPrint, PageRangeBeyondTheReportFails)
{
    const TRun run = RunVorletPrint({u"--demo"_qs, u"2"_qs, u"--save"_qs, Path(u"r.rep"_qs),
                                     u"--pdf"_qs, Path(u"r.pdf"_qs), u"--png"_qs, Path(u"png"_qs),
                                     u"--pages"_qs, u"500-"_qs});
    ExpectOneErrorLine(run, 1, u"500"_qs);
    // The folder must stay fully empty, hidden entries included: no r.rep, r.pdf or png folder,
    // and no temporary file, since the range is refused first.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// The images are the printed pages, page for page, whatever their resolution.
TEST_F(VorletPrint, PngPagesAreThePrintedPages)
{
    // 10 is the lowest resolution the command line accepts, so the smallest images must still
    // match the printed page count.
    for (const QString& dpi : {u"150"_qs, u"10"_qs}) {
        SCOPED_TRACE(dpi.toStdString());
        const QString dir = Path(u"png"_qs + dpi);
        const TRun run = RunVorletPrint({u"--demo"_qs, u"1"_qs, u"--pdf"_qs, Path(dpi + u".pdf"_qs),
                                         u"--png"_qs, dir, u"--dpi"_qs, dpi});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QRegularExpressionMatch printed =
            QRegularExpression(u"\\((\\d+) pages\\)"_qs).match(run.Out);
        ASSERT_TRUE(printed.hasMatch()) << run.Out.toStdString();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), printed.captured(1).toInt());
    }
}

// An output that cannot be written whole (a file-size limit here, a full
// disk elsewhere) says why, leaves no part of itself, and leaves the file
// there before as it was.
TEST_F(VorletPrint, OutputThatCannotBeWrittenSaysWhyAndKeepsTheEarlierFile)
{
    struct TCase
    {
        const char* Name;
        QStringList Output; // its options, with %1 for the case's folder
        QString File;       // that the output writes
    };
    const TCase cases[] = {
        {"image", {u"--png"_qs, u"%1"_qs, u"--pages"_qs, u"1"_qs}, u"page-001.png"_qs},
        {"report file", {u"--save"_qs, u"%1/r.rep"_qs}, u"r.rep"_qs},
    };
    // After the failed run the file must hold exactly these bytes again, and the folder no other
    // file, hidden ones included, so no partial or temporary output is left.
    const QByteArray earlier = "the file before the run";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QDir dir(Path(QString::fromLatin1(c.Name)));
        ASSERT_TRUE(dir.mkpath(u"."_qs));
        {
            QFile file(dir.filePath(c.File));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        QStringList arguments = {u"--demo"_qs, u"2"_qs};
        for (const QString& argument : c.Output)
            arguments << QString(argument).replace(u"%1"_qs, dir.path());
        // The 1000-byte limit applies only to the child. It is far below a page image or demo 2's
        // saved report, so the write fails partway, and "File too large" is the system's text for
        // EFBIG.
        const TRun run = RunVorletPrint(arguments, QProcessEnvironment::systemEnvironment(), 1000);
        ExpectOneErrorLine(run, 1, u"File too large"_qs);
        EXPECT_TRUE(run.Err.contains(c.File)) << run.Err.toStdString();
        QFile after(dir.filePath(c.File));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == earlier);
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{c.File});
    }
}

TEST_F(VorletPrint, AllDemosToPdfsAndFirstPageImages)
{
    const QString out = Path(u"out"_qs);
    // --all-demos takes --dpi for its first-page images. QImage::isNull below is true for a
    // missing or unreadable PNG.
    const TRun run = RunVorletPrint({u"--all-demos"_qs, out, u"--dpi"_qs, u"40"_qs});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(QFile::exists(QDir(out).filePath(u"demo%1.pdf"_qs.arg(n)))) << n;
        EXPECT_FALSE(QImage(QDir(out).filePath(u"demo%1-page1.png"_qs.arg(n))).isNull()) << n;
    }
    // It says where they are.
    EXPECT_TRUE(run.Out.contains(QDir(out).absolutePath())) << run.Out.toStdString();
}

TEST_F(VorletPrint, OtherSqlDatabaseInsteadOfTheEmbeddedOne)
{
    TTestDatabase db;
    // The table has the columns demonstration report 1 reads, with a single distinctive row. Its
    // amount 1234.5 must print as ￥1234.50, proving the rows came from this database and were
    // formatted with two decimals.
    db.Exec(
        u"CREATE TABLE 维修企业档案 (id INTEGER, 自有或合同 TEXT, 维修企业名称 TEXT, 类别 TEXT, "
        u"合同起讫年限 TEXT, 合同号 TEXT, 设备台数 INTEGER, 年维修量 INTEGER, 固定资产 REAL)"_qs);
    db.Insert(u"维修企业档案"_qs, {{1, u"自有"_qs, u"独家测试维修厂"_qs, u"一类"_qs,
                                    u"2020-2021"_qs, u"HT20-0001"_qs, 1, 2, 1234.5}});
    const QString pdf = Path(u"other.pdf"_qs);
    const TRun run = RunVorletPrint(
        {u"--demo"_qs, u"1"_qs, u"--db"_qs, u"QSQLITE:"_qs + db.Path(), u"--pdf"_qs, pdf});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(u"独家测试维修厂"_qs));
    EXPECT_TRUE(text.contains(u"￥1234.50"_qs));
}

TEST_F(VorletPrint, RunsWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the platform and display variables removed, the program must still render and print
    // nothing on stderr.
    environment.remove(u"QT_QPA_PLATFORM"_qs);
    environment.remove(u"DISPLAY"_qs);
    environment.remove(u"WAYLAND_DISPLAY"_qs);
    const TRun run =
        RunVorletPrint({u"--demo"_qs, u"5"_qs, u"--pdf"_qs, Path(u"v.pdf"_qs)}, environment);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
}

TEST_F(VorletPrint, PrinterFallsBackToTheBuiltInPdfPrinter)
{
    // Skipped on machines with printers so the test never sends a job to a real one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers; nothing printed on them";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QDir::tempPath follows TMPDIR on Unix, so the built-in printer's vorlet-print.pdf lands in
    // the test's own folder.
    environment.insert(u"TMPDIR"_qs, Dir.path());
    const TRun run =
        RunVorletPrint({u"--demo"_qs, u"2"_qs, u"--printer"_qs, u"Office"_qs}, environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // It says where the built-in printer put the job.
    const QString pdf = QDir(Dir.path()).filePath(u"vorlet-print.pdf"_qs);
    EXPECT_TRUE(run.Out.contains(pdf)) << run.Out.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(VorletPrint, HelpDescribesTheOptions)
{
    // Help goes to standard output with status 0 and must name every option plus the QPSQL:
    // connection form.
    const TRun run = RunVorletPrint({u"--help"_qs});
    EXPECT_EQ(run.ExitCode, 0);
    for (const QString& option :
         {u"--demo"_qs, u"--file"_qs, u"--db"_qs, u"--pdf"_qs, u"--png"_qs, u"--pages"_qs,
          u"--dpi"_qs, u"--printer"_qs, u"--save"_qs, u"--all-demos"_qs, u"QPSQL:"_qs})
        EXPECT_TRUE(run.Out.contains(option)) << option.toStdString();
}

// Command lines the tool cannot run: exit status 2, nothing done.
TEST_F(VorletPrint, BadCommandLines)
{
    struct TCase
    {
        const char* Name;
        QStringList Arguments;
        QString Needle;
    };
    // Cases that name an output all use this path, checked absent after the loop, so no refused
    // command line wrote anything.
    const QString pdf = Path(u"never.pdf"_qs);
    // "output over the input" is refused although r.rep does not exist in the fresh folder, and
    // "two sources" rejects --demo together with --file.
    const TCase cases[] = {
        {"nothing", {}, u"--demo"_qs},
        {"unknown option",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, pdf, u"--colour"_qs},
         u"--colour"_qs},
        {"demo out of range", {u"--demo"_qs, u"9"_qs, u"--pdf"_qs, pdf}, u"'9'"_qs},
        {"demo not a number", {u"--demo"_qs, u"x"_qs, u"--pdf"_qs, pdf}, u"'x'"_qs},
        {"missing value", {u"--demo"_qs, u"1"_qs, u"--pdf"_qs}, u"--pdf"_qs},
        {"no output", {u"--demo"_qs, u"1"_qs}, u"nothing to do"_qs},
        {"two sources",
         {u"--demo"_qs, u"1"_qs, u"--file"_qs, u"a.rep"_qs, u"--pdf"_qs, pdf},
         u"one of"_qs},
        {"stray argument", {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, pdf, u"extra"_qs}, u"extra"_qs},
        {"bad pages",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, Path(u"p"_qs), u"--pages"_qs, u"3-1"_qs},
         u"3-1"_qs},
        {"bad dpi",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, Path(u"p"_qs), u"--dpi"_qs, u"0"_qs},
         u"--dpi"_qs},
        {"pages without png",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, pdf, u"--pages"_qs, u"1"_qs},
         u"--png"_qs},
        {"bad db text",
         {u"--demo"_qs, u"1"_qs, u"--db"_qs, u"nodriver"_qs, u"--pdf"_qs, pdf},
         u"nodriver"_qs},
        {"db with a file",
         {u"--file"_qs, u"a.rep"_qs, u"--db"_qs, u"QSQLITE:x"_qs, u"--pdf"_qs, pdf},
         u"--db"_qs},
        {"twice", {u"--demo"_qs, u"1"_qs, u"--demo"_qs, u"2"_qs, u"--pdf"_qs, pdf}, u"twice"_qs},
        {"output over the input",
         {u"--file"_qs, Path(u"r.rep"_qs), u"--pdf"_qs, Path(u"r.rep"_qs)},
         u"would write over"_qs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunVorletPrint(c.Arguments);
        // Every refusal exits with status 2 and one "vorletprint: " line containing the case's
        // needle.
        ExpectOneErrorLine(run, 2, c.Needle);
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(Path(u"r.rep"_qs)));
}

// A report file cut inside its rows still prints what it holds, and the
// tool says on stderr that the file may be cut short.
TEST_F(VorletPrint, ReportFileCutInsideItsRowsPrintsWithAWarning)
{
    const QString rep = Path(u"cut.rep"_qs);
    ASSERT_EQ(RunVorletPrint({u"--demo"_qs, u"2"_qs, u"--save"_qs, rep}).ExitCode, 0);
    {
        QFile file(rep);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Cutting 7 bytes from the end leaves the rows cut short; the run must still succeed, warn
        // once naming the file, and write the PDF.
        ASSERT_TRUE(file.resize(file.size() - 7)); // the line end and a few characters
    }
    const QString pdf = Path(u"cut.pdf"_qs);
    const TRun run = RunVorletPrint({u"--file"_qs, rep, u"--pdf"_qs, pdf});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QStringList lines = run.Err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << run.Err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"vorletprint: warning: "_qs)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(u"cut.rep"_qs)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(u"cut short"_qs)) << lines[0].toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// Reports that cannot be rendered: exit status 1 and the reason.
TEST_F(VorletPrint, FailuresSayWhy)
{
    const QString garbage = Path(u"garbage.rep"_qs);
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Starts with none of the report file's bytes, so loading fails outright.
        file.write("this is no report file\n");
    }
    const QString truncated = Path(u"truncated.rep"_qs);
    ASSERT_EQ(RunVorletPrint({u"--demo"_qs, u"1"_qs, u"--save"_qs, truncated}).ExitCode, 0);
    {
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Cut inside the settings: the rows after them are plain lines to the end.
        ASSERT_TRUE(file.resize(100));
    }
    TTestDatabase noTable;
    noTable.Exec(u"CREATE TABLE other (a INT)"_qs);

    struct TCase
    {
        const char* Name;
        QStringList Arguments;
        QString Needle;
    };
    const QString pdf = Path(u"never.pdf"_qs);
    // Status 1 cases name the file, database, driver or missing table. In the last one,
    // garbage.rep is a plain file, so no folder can be made at garbage.rep/x.pdf.
    const TCase cases[] = {
        {"missing report file",
         {u"--file"_qs, Path(u"none.rep"_qs), u"--pdf"_qs, pdf},
         u"none.rep"_qs},
        {"garbage report file", {u"--file"_qs, garbage, u"--pdf"_qs, pdf}, u"garbage.rep"_qs},
        {"truncated report file", {u"--file"_qs, truncated, u"--pdf"_qs, pdf}, u"truncated.rep"_qs},
        {"database that is not there",
         {u"--demo"_qs, u"1"_qs, u"--db"_qs, u"QSQLITE:"_qs + Path(u"nowhere/x.db"_qs), u"--pdf"_qs,
          pdf},
         u"x.db"_qs},
        {"driver that is not there",
         {u"--demo"_qs, u"1"_qs, u"--db"_qs, u"QNOSUCH:x"_qs, u"--pdf"_qs, pdf},
         u"QNOSUCH"_qs},
        {"database without the table",
         {u"--demo"_qs, u"1"_qs, u"--db"_qs, u"QSQLITE:"_qs + noTable.Path(), u"--pdf"_qs, pdf},
         u"维修企业档案"_qs},
        {"output folder that cannot be made",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, Path(u"garbage.rep/x.pdf"_qs)},
         u"x.pdf"_qs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectOneErrorLine(RunVorletPrint(c.Arguments), 1, c.Needle);
    }
    // No case got far enough to write the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

// An amount that is no number: the conversion's own message, naming the
// report, and no PDF.
TEST_F(VorletPrint, NumberThatIsNoNumberFails)
{
    TTestDatabase db;
    // Same columns as report 1 reads, but 固定资产 is TEXT and holds 十万, which cannot be read as a
    // number.
    db.Exec(
        u"CREATE TABLE 维修企业档案 (id INTEGER, 自有或合同 TEXT, 维修企业名称 TEXT, 类别 TEXT, "
        u"合同起讫年限 TEXT, 合同号 TEXT, 设备台数 INTEGER, 年维修量 INTEGER, 固定资产 TEXT)"_qs);
    db.Insert(u"维修企业档案"_qs, {{1, u"自有"_qs, u"甲厂"_qs, u"一类"_qs, u"2020-2021"_qs,
                                    u"HT20-0001"_qs, 1, 2, u"十万"_qs}});
    const QString pdf = Path(u"bad.pdf"_qs);
    struct TCase
    {
        const char* Name;
        int Demo;
    };
    // Report 1 sums the amounts while loading; report 3 formats them as "￥0.00" when drawing.
    for (const TCase& c : {TCase{"expression", 1}, TCase{"format", 3}}) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunVorletPrint({u"--demo"_qs, QString::number(c.Demo), u"--db"_qs,
                                         u"QSQLITE:"_qs + db.Path(), u"--pdf"_qs, pdf});
        ExpectOneErrorLine(run, 1, u"'十万' is not a valid floating point value"_qs);
        // The message must also name the report as "demo N", so the reader can tell which report
        // failed.
        EXPECT_TRUE(run.Err.contains(u"demo %1"_qs.arg(c.Demo))) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
