/*
 * Turns the command line into TDemoOptions with QCommandLineParser. Positional arguments, a
 * repeated --db or --screenshot, and an empty screenshot name are all rejected with EConvertError,
 * whose one-line text main prints. The file also supplies the --help text.
 */
#include "demo/window/DemoOptions.h"

#include "platform/core/Exceptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

TDemoOptions ParseDemoOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption db(QStringLiteral("db"), {}, QStringLiteral("DRIVER:DATABASE"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), {}, QStringLiteral("FILE"));
    parser.addOptions({help, db, screenshot});
    // Single-dash words are parsed as long options, so -db works like --db.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // QCommandLineParser takes the first entry for the program's name.
    if (!parser.parse(QStringList{QStringLiteral("vorletdemo")} + arguments))
        throw EConvertError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw EConvertError(
            QStringLiteral("Unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    // The parser accepts a repeated option and value() returns only the last one; this check turns
    // a second --db or --screenshot into an error instead.
    for (const QCommandLineOption& option : {db, screenshot}) {
        if (parser.values(option).size() > 1)
            throw EConvertError(QStringLiteral("--%1 given twice").arg(option.names().first()));
    }

    TDemoOptions options;
    options.Help = parser.isSet(help);
    if (parser.isSet(db))
        options.Database = TConnectionSettings::Parse(parser.value(db));
    if (parser.isSet(screenshot)) {
        options.ScreenshotFile = parser.value(screenshot);
        // An option such as --screenshot= yields an empty value. It is rejected because main reads
        // an empty ScreenshotFile as a normal window run.
        if (options.ScreenshotFile.isEmpty())
            throw EConvertError(QStringLiteral("--screenshot needs a file name"));
    }
    return options;
}

QString DemoUsageText()
{
    return QStringLiteral(
        "Usage: vorletdemo [--db DRIVER:DATABASE] [--screenshot FILE.png]\n"
        "The Vorlet demonstration: the table 维修企业档案 in a data grid and five\n"
        "reports over it, previewed (预览) or edited (设置) in their windows.\n"
        "\n"
        "  --db DRIVER:DATABASE  read the table from this database instead of the\n"
        "                        embedded one (db1 beside the program), e.g.\n"
        "                        QSQLITE:/data/big.db or\n"
        "                        \"QPSQL:dbname=reports host=127.0.0.1 user=report\"\n"
        "  --screenshot FILE     draw the window, as it comes up, into the PNG image\n"
        "                        FILE and end; needs no display\n"
        "  --help                this text\n");
}
