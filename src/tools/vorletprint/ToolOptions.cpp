#include "tools/vorletprint/ToolOptions.h"

#include "tools/vorletprint/UsageError.h"

#include <QHash>

namespace {

// Options that take a value, and those that do not.
const QStringList ValueOptions = {QStringLiteral("--demo"), QStringLiteral("--file"),
                                  QStringLiteral("--db"),   QStringLiteral("--pdf"),
                                  QStringLiteral("--png"),  QStringLiteral("--pages"),
                                  QStringLiteral("--dpi"),  QStringLiteral("--printer"),
                                  QStringLiteral("--save"), QStringLiteral("--all-demos")};
const QStringList FlagOptions = {QStringLiteral("--help"), QStringLiteral("-h")};

constexpr int MinDpi = 10;
constexpr int MaxDpi = 1200;

int ParseNumber(const QString& option, const QString& value, int low, int high, const QString& what)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        throw EUsageError(QStringLiteral("%1 wants %2 from %3 to %4, not '%5'")
                              .arg(option, what)
                              .arg(low)
                              .arg(high)
                              .arg(value));
    return number;
}

void Check(bool condition, const QString& message)
{
    if (!condition)
        throw EUsageError(message);
}

} // namespace

TPageRange ParsePageRange(const QString& text)
{
    const auto bad = [&text]() {
        return EUsageError(
            QStringLiteral("--pages wants A-B, A or A- (pages from 1), not '%1'").arg(text));
    };
    const QStringList parts = text.split(u'-');
    if (parts.size() > 2 || parts[0].isEmpty())
        throw bad();
    bool ok = false;
    TPageRange range;
    range.First = parts[0].toInt(&ok);
    if (!ok || range.First < 1)
        throw bad();
    if (parts.size() == 1) {
        range.Last = range.First;
    } else if (!parts[1].isEmpty()) {
        const int last = parts[1].toInt(&ok);
        if (!ok || last < range.First)
            throw bad();
        range.Last = last;
    }
    return range;
}

TToolOptions ParseToolOptions(const QStringList& arguments)
{
    QHash<QString, QString> values;
    bool help = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i];
        std::optional<QString> value;
        if (const qsizetype eq = option.indexOf(u'='); option.startsWith(u'-') && eq > 0) {
            value = option.mid(eq + 1);
            option.truncate(eq);
        }
        if (FlagOptions.contains(option)) {
            Check(!value, QStringLiteral("%1 takes no value").arg(option));
            help = true;
            continue;
        }
        if (!ValueOptions.contains(option)) {
            Check(!option.startsWith(u'-'),
                  QStringLiteral("unknown option '%1' (see --help)").arg(option));
            throw EUsageError(QStringLiteral("unexpected argument '%1' (see --help)").arg(option));
        }
        if (!value) {
            Check(i + 1 < arguments.size(), QStringLiteral("%1 needs a value").arg(option));
            value = arguments[++i];
        }
        Check(!values.contains(option), QStringLiteral("%1 given twice").arg(option));
        Check(!value->isEmpty(), QStringLiteral("%1 needs a value").arg(option));
        values.insert(option, *value);
    }

    TToolOptions options;
    if (help)
        return options;

    const bool demo = values.contains(QStringLiteral("--demo"));
    const bool file = values.contains(QStringLiteral("--file"));
    const bool allDemos = values.contains(QStringLiteral("--all-demos"));
    Check(int(demo) + int(file) + int(allDemos) == 1,
          QStringLiteral("give one of --demo N, --file PATH.rep or --all-demos DIR (see --help)"));

    if (demo)
        options.Demo = ParseNumber(QStringLiteral("--demo"), values.value(QStringLiteral("--demo")),
                                   1, 5, QStringLiteral("a report number"));
    options.ReportFile = values.value(QStringLiteral("--file"));
    options.AllDemosDir = values.value(QStringLiteral("--all-demos"));
    if (values.contains(QStringLiteral("--db"))) {
        Check(!file, QStringLiteral("--db does not go with --file: a report file holds its rows"));
        try {
            options.Database = TConnectionSettings::Parse(values.value(QStringLiteral("--db")));
        } catch (const Exception& e) {
            throw EUsageError(QStringLiteral("--db: ") + e.Message());
        }
    }
    options.PdfFile = values.value(QStringLiteral("--pdf"));
    options.PngDir = values.value(QStringLiteral("--png"));
    options.SaveFile = values.value(QStringLiteral("--save"));
    if (values.contains(QStringLiteral("--printer")))
        options.PrinterName = values.value(QStringLiteral("--printer"));
    if (values.contains(QStringLiteral("--dpi"))) {
        Check(!options.PngDir.isEmpty() || allDemos,
              QStringLiteral("--dpi goes with --png or --all-demos"));
        options.Dpi = ParseNumber(QStringLiteral("--dpi"), values.value(QStringLiteral("--dpi")),
                                  MinDpi, MaxDpi, QStringLiteral("dots per inch"));
    }
    if (values.contains(QStringLiteral("--pages"))) {
        Check(!options.PngDir.isEmpty(), QStringLiteral("--pages goes with --png"));
        options.Pages = ParsePageRange(values.value(QStringLiteral("--pages")));
    }

    const bool anyOutput = !options.PdfFile.isEmpty() || !options.PngDir.isEmpty() ||
                           options.PrinterName || !options.SaveFile.isEmpty();
    if (allDemos) {
        Check(!anyOutput, QStringLiteral("--all-demos chooses its own files; --pdf, --png, "
                                         "--printer and --save go with --demo or --file"));
        options.Action = TToolAction::AllDemos;
    } else {
        Check(anyOutput,
              QStringLiteral("nothing to do: give --pdf, --png, --printer or --save (see --help)"));
        options.Action = TToolAction::Render;
    }
    return options;
}

QString UsageText()
{
    return QStringLiteral(
        u"Usage: vorletprint (--demo N | --file PATH.rep) [--db DRIVER:DATABASE]\n"
        u"                   [--pdf OUT.pdf] [--png DIR [--pages A-B] [--dpi D]]\n"
        u"                   [--printer NAME] [--save OUT.rep]\n"
        u"       vorletprint --all-demos DIR [--db DRIVER:DATABASE] [--dpi D]\n"
        u"\n"
        u"Renders a Vorlet report without a window.\n"
        u"\n"
        u"What to render:\n"
        u"  --demo N          demonstration report N: 1 主细表 (master/detail), 2 多表头\n"
        u"                    (two-level titles), 3 综合功能演示 (colours and wrap),\n"
        u"                    4 每行打印列标题 (titles above every row), 5 纵向打印\n"
        u"                    (vertical)\n"
        u"  --file PATH.rep   a report file, printed with the rows stored in it\n"
        u"  --db DRIVER:DATABASE\n"
        u"                    read the demonstration table 维修企业档案 from another Qt\n"
        u"                    SQL database instead of the embedded db1, e.g.\n"
        u"                      --db QSQLITE:/data/big.db\n"
        u"                      --db \"QPSQL:dbname=reports host=127.0.0.1 user=report\"\n"
        u"                    keys: dbname host port user password; other key=value\n"
        u"                    pairs and bare words go to the driver as options; for\n"
        u"                    QODBC the text after ':' is the ODBC connection string\n"
        u"\n"
        u"Where to put it (any number of them, --demo and --file):\n"
        u"  --pdf OUT.pdf     print on the built-in PDF printer into OUT.pdf\n"
        u"  --png DIR         PNG images DIR/page-001.png ... of the printed pages\n"
        u"  --pages A-B       only pages A to B (also A, or A- for A to the end)\n"
        u"  --dpi D           resolution of the images, 10 to 1200 (default 150)\n"
        u"  --printer NAME    print on the system printer NAME; on a machine without\n"
        u"                    printers, on the built-in PDF printer (says where)\n"
        u"  --save OUT.rep    save the report with its freshly loaded rows\n"
        u"\n"
        u"  --all-demos DIR   all five demonstration reports to DIR/demoN.pdf and\n"
        u"                    DIR/demoN-page1.png\n"
        u"  --help            this text\n"
        u"\n"
        u"The embedded database is db1 in the program's folder, built from db1.sql\n"
        u"there when it is missing or older than the script.\n"
        u"Exit status: 0 done, 1 the report could not be rendered, 2 bad command line.\n");
}
