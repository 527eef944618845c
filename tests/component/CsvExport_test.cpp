// The CSV export: hostile cells survive a round trip through Python's csv
// module (the reader most other programs behave like), with and without the
// byte order mark; formats, the title line and OnPrintDetail apply as on
// the page; a failing export leaves no file.
#include "support/PythonCsv.h"

#include "component/Column.h"
#include "component/Columns.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "component/export/CsvExport.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the file as raw bytes, so a test can check the exact output, including the byte order
// mark, CR LF line ends and quoting. A failed open is reported through EXPECT_TRUE and the test
// goes on.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Each test gets its own temporary folder and report, so a file left behind by one test cannot
// affect another, and FailureLeavesNoFile can list the folder as empty.
class CsvExport : public ::testing::Test
{
protected:
    // Each entry of titleLines becomes its own stored title line; the export joins them into one
    // field. An empty format leaves cells unformatted.
    TColumn& AddColumn(std::initializer_list<QString> titleLines, const QString& format = {})
    {
        TColumn& column = Report.Columns().Add();
        for (const QString& line : titleLines)
            column.Title().Text().Add(line);
        column.SetFormat(format);
        return column;
    }
    void AddRow(std::vector<QString> cells) { Report.RowStore().AddRow(cells); }
    // Every export in a test writes this same path, so each one replaces the file the previous one
    // wrote.
    QString Path() const { return Dir.filePath(u"out.csv"_qs); }

    QTemporaryDir Dir;
    TVorletReport Report;
};

TEST_F(CsvExport, HostileCellsSurviveARoundTrip)
{
    AddColumn({u"a"_qs});
    AddColumn({u"b"_qs});
    // The cells hold separators, quotes, every kind of line break, edge blanks, formula-like text
    // and empty cells. A round trip must return each of them unchanged.
    const TTable cells = {
        {u"comma, inside"_qs, u"\"quoted\""_qs},
        {u"line\nfeed"_qs, u"carriage\rreturn"_qs},
        {u"crlf\r\nboth"_qs, u"\""_qs},
        {u"  blanks kept  "_qs, QString()},
        {u"中文，全角"_qs, u"┆ and ; and \t"_qs},
        {u"=1+1"_qs, u"\"\"\""_qs},
        {QString(), QString()},
    };
    for (const auto& row : cells)
        AddRow(row);
    // The reader sees the title line first, then the cells exactly as added.
    TTable expected = {{u"a"_qs, u"b"_qs}};
    expected.insert(expected.end(), cells.begin(), cells.end());

    struct TCase
    {
        const char* Name;
        TByteOrderMark Mark;
        const char* PythonEncoding;
        QChar Separator;
    };
    const TCase cases[] = {
        {"plain UTF-8", TByteOrderMark::Without, "utf-8", u','},
        {"with byte order mark", TByteOrderMark::With, "utf-8-sig", u','},
        {"semicolons", TByteOrderMark::Without, "utf-8", u';'},
    };
    for (const TCase& c : cases) {
        TCsvOptions options;
        options.ByteOrderMark = c.Mark;
        options.Separator = c.Separator;
        Report.ExportToCsv(Path(), options);
        EXPECT_EQ(ReadWithPython(Path(), c.PythonEncoding, c.Separator), expected) << c.Name;
        // EF BB BF is the UTF-8 byte order mark. It must lead the file only when the options ask
        // for it.
        EXPECT_EQ(Bytes(Path()).startsWith("\xEF\xBB\xBF"), c.Mark == TByteOrderMark::With)
            << c.Name;
    }
}

TEST_F(CsvExport, LinesAsThePageShowsThem)
{
    AddColumn({u"自有或"_qs, u"合同"_qs});
    AddColumn({QString(), u"Fixed"_qs, u"assets"_qs}, u"￥#,##0.00"_qs);
    AddRow({u"自有"_qs, u"1234567.5"_qs});
    AddRow({u"合同"_qs, QString()});
    AddRow({u"hidden"_qs, u"1"_qs});
    AddRow({u"short row"_qs});
    // The expected bytes show three things. A row with canPrint false is left out. A column added
    // while the export runs gets no field. A cell the handler appends beyond the columns is
    // dropped. The formatted amount contains a comma, so it is quoted.
    Report.SetOnPrintDetail([this](int rowCount, std::vector<QString>& cols, bool& canPrint) {
        canPrint = cols[0] != u"hidden"_qs;
        if (rowCount == 1) // a column added during the run has no field
            AddColumn({u"late"_qs}, u"0.00"_qs);
        if (cols.size() == 2)
            cols.push_back(u"not shown"_qs);
    });
    Report.ExportToCsv(Path());
    // Title lines joined as one line; formats applied; every line has a
    // field per column; CR LF line ends.
    EXPECT_EQ(Bytes(Path()), QString(u"自有或合同,Fixed assets\r\n"
                                     u"自有,\"￥1,234,567.50\"\r\n"
                                     u"合同,\r\n"
                                     u"short row,\r\n"_qs)
                                 .toUtf8());

    // The handler is removed and the late column (index 2) deleted, so this export sees the two
    // original columns. With TitleLine None, the first record opens the file.
    Report.SetOnPrintDetail({});
    Report.Columns().Delete(2);
    TCsvOptions untitled;
    untitled.TitleLine = TCsvTitleLine::None;
    Report.ExportToCsv(Path(), untitled);
    EXPECT_TRUE(Bytes(Path()).startsWith(QString(u"自有,"_qs).toUtf8()));
}

TEST_F(CsvExport, FailureLeavesNoFile)
{
    AddColumn({u"amount"_qs}, u"0.00"_qs);
    AddRow({u"1"_qs});
    AddRow({u"x"_qs});
    // "x" cannot be read under the format "0.00". The listing includes hidden files, so no partial
    // or temporary file may remain after the throw.
    EXPECT_THROW(Report.ExportToCsv(Path()), EConvertError);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    TCsvOptions quote;
    // A quote character cannot serve as the separator and raises the same conversion error.
    quote.Separator = u'"';
    EXPECT_THROW(Report.ExportToCsv(Path(), quote), EConvertError);

    const QString missing = Dir.filePath(u"missing/out.csv"_qs);
    // The rows are cleared so that the failure comes from opening the file in a missing folder
    // rather than from converting a cell. The message must name the path.
    Report.RowStore().Clear();
    try {
        Report.ExportToCsv(missing);
        ADD_FAILURE() << "a missing folder must raise";
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
    }
}

} // namespace
