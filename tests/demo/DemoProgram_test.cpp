// vorletdemo as a program: its command line, and the built program run
// for a screenshot of its window, on a missing database, and without a
// display.
#include "DemoWindowFixture.h"

#include "demo/window/DemoOptions.h"
#include "demo/window/DemoProgram.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

namespace {

// ParseDemoOptions turns the argument list into TDemoOptions. With no arguments nothing is set,
// and a "--db DRIVER:DATABASE" value becomes the same connection settings that SqliteFile builds
// for that driver and path.
TEST(DemoOptions, ReadsTheCommandLine)
{
    const TDemoOptions none = ParseDemoOptions({});
    EXPECT_FALSE(none.Help);
    EXPECT_FALSE(none.Database);
    EXPECT_TRUE(none.ScreenshotFile.isEmpty());

    // Both spellings are covered here: --db takes its value from the next argument, and
    // --screenshot takes it after an equals sign. --help is read even when it comes last.
    const TDemoOptions all = ParseDemoOptions(
        {u"--db"_qs, u"QSQLITE:/data/big.db"_qs, u"--screenshot=window.png"_qs, u"--help"_qs});
    EXPECT_TRUE(all.Help);
    ASSERT_TRUE(all.Database);
    EXPECT_EQ(*all.Database, SqliteFile(u"/data/big.db"_qs));
    EXPECT_EQ(all.ScreenshotFile, u"window.png"_qs);
}

TEST(DemoOptions, RejectsWhatItCannotRun)
{
    const QStringList cases[] = {
        {u"--db"_qs},                                 // no value
        {u"--db"_qs, u"nodriver"_qs},                 // not DRIVER:DATABASE
        {u"--db=QSQLITE:a"_qs, u"--db=QSQLITE:b"_qs}, // twice
        {u"--screenshot="_qs},                        // no file
        {u"--print"_qs},                              // unknown option
        {u"window.png"_qs},                           // stray argument
    };
    // Each list must throw EConvertError by itself. The joined arguments in the failure text show
    // which case parsed without an error.
    for (const QStringList& arguments : cases)
        EXPECT_THROW(ParseDemoOptions(arguments), EConvertError)
            << arguments.join(u' ').toStdString();
}

// RunDemoProgram runs the event loop itself. It must return once the window named Form1 closes,
// even while another top-level window is still shown.
TEST(DemoProgram, ClosingTheMainWindowEndsTheProgram)
{
    TTestDatabase db;
    CreateDemoTable(db);
    TDemoOptions options;
    options.Database = SqliteFile(db.Path());
    // Another top-level window left open, as a preview window may be.
    QWidget preview;
    // A zero-time single shot fires only after RunDemoProgram has entered its loop and shown its
    // window, so the close happens inside the running program.
    QTimer::singleShot(0, [&preview] {
        preview.show();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"Form1"_qs)
                window->close();
        }
    });
    bool hung = false;
    QTimer failsafe; // stopped with the test
    failsafe.setSingleShot(true);
    // If the loop is still running after 60 seconds, this quits the application and marks the run
    // as hung, so the failure ends the test instead of blocking it.
    QObject::connect(&failsafe, &QTimer::timeout, [&hung] {
        hung = true;
        QCoreApplication::quit();
    });
    failsafe.start(60000);
    EXPECT_EQ(RunDemoProgram(options), 0);
    EXPECT_FALSE(hung) << "the program went on after its main window closed";
}

// The outcome of one run of the built program, read after the process has finished.
struct TRun
{
    int ExitCode = -1;
    QString Err;
};

TRun RunVorletDemo(const QStringList& arguments, const QProcessEnvironment& environment =
                                                     QProcessEnvironment::systemEnvironment())
{
    // The program is run as a separate process from the build directory, so the vorletdemo target
    // must be built before these tests run.
    const QString program = QStringLiteral(VORLET_BINARY_DIR "/vorletdemo");
    EXPECT_TRUE(QFile::exists(program)) << "build the vorletdemo target first";
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << arguments.join(u' ').toStdString();
    TRun run;
    // A crash or kill does not count as a normal exit and is kept as -1. That way it can never
    // equal the 0, 1 or 2 that the tests expect.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The distinct colours of the grid's rows in a picture of the window.
int ColoursOfGridRows(const QImage& window)
{
    // The grid's client area below its title row, above its scroll bar.
    const QRect rows(12, 80, 590, 190);
    // The loops include both edges, so they visit 590 by 190 pixels, from x 12 to 601 and y 80 to
    // 269. The count is the number of distinct pixel values in that area.
    QSet<QRgb> colours;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        for (int x = rows.left(); x <= rows.right(); ++x)
            colours.insert(window.pixel(x, y));
    return int(colours.size());
}

// Without --db the program opens its embedded database, writes the window to the named file and
// exits with 0.
TEST(VorletDemo, ScreenshotOfTheWindowOverTheEmbeddedDatabase)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(u"window.png"_qs);
    const TRun run = RunVorletDemo({u"--screenshot"_qs, png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The picture has the same size that the window tests expect of the window itself.
    EXPECT_EQ(image.size(), QSize(656, 345));
    // Text in the rows: many shades of the glyphs' edges.
    EXPECT_GT(ColoursOfGridRows(image), 10);
}

TEST(VorletDemo, MissingDatabaseIsToldAndTheWindowComesUpEmpty)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(u"window.png"_qs);
    const QString missing = dir.filePath(u"none.db"_qs);
    const TRun run = RunVorletDemo({u"--db"_qs, u"QSQLITE:"_qs + missing, u"--screenshot"_qs, png});
    // A database that cannot be opened ends with status 1, yet the screenshot is still written,
    // showing the empty window.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.startsWith(u"vorletdemo: Cannot open database"_qs))
        << run.Err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // Rows of one even colour (alternating row colours would make two).
    EXPECT_LE(ColoursOfGridRows(image), 2);
}

TEST(VorletDemo, WithoutADisplayItSaysHowToGetOne)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed as well, so a platform set for the tests, such as offscreen, is
    // not passed on to the program.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const TRun run = RunVorletDemo({}, environment);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains(u"no display"_qs)) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(u"xvfb-run"_qs)) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(u"--screenshot"_qs)) << run.Err.toStdString();
}

// Parse errors end with 2, apart from the status 1 of the run-time failures above.
TEST(VorletDemo, CommandLineErrorsEndWithStatusTwo)
{
    const TRun run = RunVorletDemo({u"--db"_qs, u"nodriver"_qs});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Err.contains(u"vorletdemo: "_qs)) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(u"--help"_qs)) << run.Err.toStdString();
}

} // namespace
