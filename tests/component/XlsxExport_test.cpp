// The workbook export on reports built here, read back from the written
// file: numbers and their formats, texts a spreadsheet must keep, the rows
// OnPrintDetail shapes, the vertical arrangement, and what a failing export
// leaves behind (nothing).
#include "support/XlsxReader.h"

#include "component/Band.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

using TKind = TXlsxReadCell::TKind;

class XlsxExport : public ::testing::Test
{
protected:
    TColumn& AddColumn(const QString& title, const QString& format = {})
    {
        TColumn& column = Report.Columns().Add();
        column.Title().Text().Add(title);
        column.SetFormat(format);
        return column;
    }
    // A report without a source keeps the rows it is given.
    void AddRow(std::vector<QString> cells) { Report.RowStore().AddRow(cells); }
    QString Path(const char* name = "out.xlsx") const { return Dir.filePath(QLatin1String(name)); }
    QStringList FilesInDir() const
    {
        return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir Dir;
    TVorletReport Report;
};

TEST_F(XlsxExport, NumbersStayNumbersWithTheirFormats)
{
    AddColumn(u"plain"_qs);
    AddColumn(u"currency"_qs, u"￥0.00"_qs);
    AddColumn(u"optional decimals"_qs, u"0.##"_qs);
    AddRow({u"112"_qs, u"1234.5"_qs, u"1234.5"_qs});
    AddRow({u"3.50"_qs, u"-2"_qs, u"7"_qs});
    AddRow({u"007"_qs, u"1E16"_qs, QString()});
    AddRow({u"HT17-5398"_qs, QString(), u"0.125"_qs});
    Report.ExportToXlsx(Path());

    const TXlsxSheet sheet(Path());
    // Row 0 holds the titles; no bands.
    EXPECT_EQ(sheet.Text(0, 1), u"currency"_qs);
    EXPECT_EQ(sheet.FrozenRows(), 1);
    struct TCase
    {
        const char* Name;
        int Row, Column;
        TKind Kind;
        double Number;
        QString Text;
        QString NumberFormat;
    };
    const TCase cases[] = {
        {"whole number", 1, 0, TKind::Number, 112, {}, {}},
        {"decimals kept", 2, 0, TKind::Number, 3.5, {}, u"0.00"_qs},
        {"code with leading zeros", 3, 0, TKind::Text, 0, u"007"_qs, {}},
        {"contract number", 4, 0, TKind::Text, 0, u"HT17-5398"_qs, {}},
        {"currency format", 1, 1, TKind::Number, 1234.5, {}, u"\"￥\"0.00"_qs},
        {"negative currency", 2, 1, TKind::Number, -2, {}, u"\"￥\"0.00"_qs},
        // Beyond 15 digits the spreadsheet would not show the report's digits.
        {"too large for the format", 3, 1, TKind::Text, 0, u"￥10000000000000000.00"_qs, {}},
        // A whole number would keep its point in the spreadsheet: the
        // report's text instead.
        {"inexpressible format", 1, 2, TKind::Text, 0, u"1234.5"_qs, {}},
        {"inexpressible format, whole", 2, 2, TKind::Text, 0, u"7"_qs, {}},
        {"inexpressible format, rounded", 4, 2, TKind::Text, 0, u"0.13"_qs, {}},
    };
    for (const TCase& c : cases) {
        const auto cell = sheet.Cell(c.Row, c.Column);
        ASSERT_TRUE(cell) << c.Name;
        EXPECT_EQ(cell->Kind, c.Kind) << c.Name;
        if (c.Kind == TKind::Number)
            EXPECT_EQ(cell->Number, c.Number) << c.Name;
        else
            EXPECT_EQ(cell->Text, c.Text) << c.Name;
        EXPECT_EQ(cell->Style.NumberFormat, c.NumberFormat) << c.Name;
    }
    // Empty cells of white columns are not written at all.
    EXPECT_FALSE(sheet.Cell(4, 1));
}

TEST_F(XlsxExport, BandsAroundTheRows)
{
    const auto addBand = [&](TBandType type, const QString& text, TAlignment alignment) {
        TBand& band = Report.Bands().Add();
        band.SetBandType(type);
        band.SetText(text);
        band.SetAlignment(alignment);
        TFont font = band.Font();
        font.SetStyle(TFontStyles(TFontStyle::fsItalic));
        font.SetColor(clRed);
        band.SetFont(font);
    };
    // In collection order; each kind goes where the first page has it.
    addBand(TBandType::DetailFooter, u"共|recordcount|行"_qs, TAlignment::taLeftJustify);
    addBand(TBandType::ReportTitle, u"标题"_qs, TAlignment::taCenter);
    addBand(TBandType::PageFooter, u"第|#|页"_qs, TAlignment::taCenter);
    addBand(TBandType::DetailHeader, u"明细"_qs, TAlignment::taRightJustify);
    addBand(TBandType::PageHeader, u"第|#|页 |RECORDCOUNT|"_qs, TAlignment::taRightJustify);
    AddColumn(u"a"_qs);
    AddColumn(u"b"_qs);
    for (int i = 0; i < 3; ++i)
        AddRow({u"x"_qs, u"y"_qs});
    // A row left out still counts, as in the page's record count.
    Report.SetOnPrintDetail(
        [](int rowCount, std::vector<QString>&, bool& canPrint) { canPrint = rowCount != 2; });
    Report.ExportToXlsx(Path());

    const TXlsxSheet sheet(Path());
    struct TLine
    {
        int Row;
        QString Text;
        QString Horizontal;
    };
    // No pages in a sheet: the opening bands read as on page 1, the page
    // footer has no place, the detail footer counts every line.
    const TLine lines[] = {{0, u"第1页 0"_qs, u"right"_qs},
                           {1, u"标题"_qs, u"center"_qs},
                           {2, u"明细"_qs, u"right"_qs},
                           {6, u"共3行"_qs, u"left"_qs}};
    for (const TLine& line : lines) {
        const auto cell = sheet.Cell(line.Row, 0);
        ASSERT_TRUE(cell) << line.Row;
        EXPECT_EQ(cell->Text, line.Text) << line.Row;
        EXPECT_EQ(cell->Style.Horizontal, line.Horizontal) << line.Row;
        EXPECT_TRUE(cell->Style.Italic) << line.Row;
        EXPECT_EQ(cell->Style.FontRgb, u"FF0000"_qs) << line.Row;
        EXPECT_TRUE(sheet.IsMerged({line.Row, 0, line.Row, 1})) << line.Row;
    }
    EXPECT_EQ(sheet.Text(3, 0), u"a"_qs);
    EXPECT_EQ(sheet.FrozenRows(), 4);
    EXPECT_EQ(sheet.RowCount(), 7);
}

TEST_F(XlsxExport, TextsComeBackAsWritten)
{
    AddColumn(u"text"_qs);
    const QString hostile = u"<tag a=\"1\">&amp; 'x'\t中文┆\nsecond line"_qs;
    const QString longText = QString(40000, u'长');
    AddRow({hostile});
    AddRow({longText});
    Report.ExportToXlsx(Path());
    const TXlsxSheet sheet(Path());
    EXPECT_EQ(sheet.Text(1, 0), hostile);
    // A spreadsheet cell holds 32767 characters; the rest is cut.
    EXPECT_EQ(sheet.Text(2, 0), longText.left(32767));
}

TEST_F(XlsxExport, OnPrintDetailShapesEveryRowAsWhenPrinting)
{
    TColumn& name = AddColumn(u"name"_qs);
    AddColumn(u"amount"_qs);
    for (int i = 1; i <= 4; ++i)
        AddRow({u"r%1"_qs.arg(i), QString::number(i * 10)});
    std::vector<int> rowCounts;
    Report.SetOnPrintDetail([&](int rowCount, std::vector<QString>& cols, bool& canPrint) {
        rowCounts.push_back(rowCount);
        if (rowCount == 1) // a column added during the run has no place in it
            Report.Columns().Add().SetFormat(u"0.00"_qs);
        cols.push_back(u"x"_qs);
        canPrint = rowCount != 2;                          // line 2 is left out
        cols[0] = cols[0].toUpper();                       // texts the handler changes
        name.SetColor(rowCount == 3 ? clSilver : clWhite); // and colours, row by row
    });
    Report.ExportToXlsx(Path());

    EXPECT_EQ(rowCounts, (std::vector<int>{1, 2, 3, 4}));
    const TXlsxSheet sheet(Path());
    EXPECT_EQ(sheet.RowCount(), 4); // titles and three rows
    EXPECT_EQ(sheet.Text(1, 0), u"R1"_qs);
    EXPECT_EQ(sheet.Text(2, 0), u"R3"_qs);
    EXPECT_EQ(sheet.Text(3, 0), u"R4"_qs);
    EXPECT_EQ(sheet.Cell(2, 1)->Number, 30);
    EXPECT_EQ(sheet.Cell(1, 0)->Style.FillRgb, QString());
    EXPECT_EQ(sheet.Cell(2, 0)->Style.FillRgb, u"C0C0C0"_qs);
    EXPECT_EQ(sheet.Cell(3, 0)->Style.FillRgb, QString());
    EXPECT_FALSE(sheet.Cell(1, 2));
}

TEST_F(XlsxExport, RowsTallEnoughForWrappedText)
{
    // One column takes the whole body, 718 pixels: a hundred Chinese
    // characters of an 8-point font (11 pixels each) need two lines.
    AddColumn(u"wrapped"_qs).Autoreturn().SetEnabled(true);
    AddRow({QString(100, u'字')});
    AddRow({u"short"_qs});
    Report.ExportToXlsx(Path());
    const TXlsxSheet sheet(Path());
    EXPECT_GE(sheet.RowHeightPt(1).value_or(0), 2 * 11.0);
    EXPECT_FALSE(sheet.RowHeightPt(2)); // the spreadsheet's own height
    EXPECT_TRUE(sheet.Cell(1, 0)->Style.Wrap);
}

TEST_F(XlsxExport, VerticalArrangementAsTitleValueLines)
{
    Report.Detail().SetArrange(TArrange::Vertical);
    AddColumn(u"序号"_qs);
    TColumn& name = AddColumn(u"Name"_qs);
    name.Title().Text().Add(u"of firm"_qs);
    name.Title().SetAlignment(TAlignment::taRightJustify);
    TBand& title = Report.Bands().Add();
    title.SetText(u"纵向"_qs);
    AddRow({u"1"_qs, u"甲厂"_qs});
    AddRow({u"2"_qs, u"乙厂"_qs});
    Report.ExportToXlsx(Path());

    const TXlsxSheet sheet(Path());
    EXPECT_EQ(sheet.Text(0, 0), u"纵向"_qs);
    EXPECT_TRUE(sheet.IsMerged({0, 0, 0, 1}));
    // Each record: a gap row, then title and value per column.
    const std::pair<int, QString> titles[] = {
        {2, u"序号:"_qs}, {3, u"Name of firm:"_qs}, {5, u"序号:"_qs}, {6, u"Name of firm:"_qs}};
    for (const auto& [row, text] : titles)
        EXPECT_EQ(sheet.Text(row, 0), text) << row;
    EXPECT_FALSE(sheet.Cell(1, 0));
    EXPECT_EQ(sheet.Cell(2, 1)->Number, 1);
    EXPECT_EQ(sheet.Text(3, 1), u"甲厂"_qs);
    EXPECT_EQ(sheet.Cell(3, 0)->Style.Horizontal, u"right"_qs);
    EXPECT_EQ(sheet.Text(6, 1), u"乙厂"_qs);
    EXPECT_EQ(sheet.FrozenRows(), 1);
}

TEST_F(XlsxExport, TitleLinesAsMergedCells)
{
    for (const QString& title : {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs})
        AddColumn(title).Title().SetColor(clSilver);
    // Line 1 groups columns 2-3; line 2 is left blank; line 3 groups 1-2.
    Report.ColsTitle().TitleArray().Add(u"|2|3|中"_qs);
    Report.ColsTitle().TitleArray().Add(QString());
    Report.ColsTitle().TitleArray().Add(u"|1|2|下"_qs);
    AddRow({u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs});
    Report.ExportToXlsx(Path());

    const TXlsxSheet sheet(Path());
    EXPECT_EQ(sheet.Text(0, 1), u"中"_qs);
    EXPECT_EQ(sheet.Text(2, 0), u"下"_qs);
    // Columns under no group on the lines just above the titles form one
    // tall cell with their title, as on the page; the blank line ends them.
    const std::vector<TXlsxRange> merges = {{0, 1, 0, 2}, {2, 0, 2, 1}, {2, 2, 3, 2}, {2, 3, 3, 3}};
    EXPECT_EQ(sheet.Merges(), merges);
    EXPECT_EQ(sheet.Text(3, 0), u"A"_qs);
    EXPECT_EQ(sheet.Text(3, 1), u"B"_qs);
    EXPECT_EQ(sheet.Text(2, 2), u"C"_qs);
    EXPECT_EQ(sheet.Text(2, 3), u"D"_qs);
    // Backgrounds in the title colour, but none on the blank line.
    EXPECT_EQ(sheet.Cell(0, 0)->Style.FillRgb, u"C0C0C0"_qs);
    EXPECT_EQ(sheet.Cell(3, 2)->Style.FillRgb, u"C0C0C0"_qs);
    EXPECT_FALSE(sheet.Cell(1, 0));
    EXPECT_EQ(sheet.FrozenRows(), 4);
    EXPECT_EQ(sheet.Cell(4, 3)->Number, 4);
}

TEST_F(XlsxExport, FailureLeavesTheTargetAsItWasAndNoOtherFile)
{
    AddColumn(u"amount"_qs, u"0.00"_qs);
    AddRow({u"1"_qs});
    AddRow({u"not a number"_qs});
    {
        QFile old(Path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    struct TCase
    {
        const char* Name;
        std::function<void()> Break;
        QString MessagePart;
    };
    int handlerCalls = 0;
    const TCase cases[] = {
        {"a cell that is no number in a formatted column", [] {},
         u"'not a number' is not a valid floating point value"_qs},
        {"an OnPrintDetail handler that raises",
         [&] {
             Report.RowStore().Clear();
             AddRow({u"1"_qs});
             AddRow({u"2"_qs});
             Report.SetOnPrintDetail([&](int rowCount, std::vector<QString>&, bool&) {
                 ++handlerCalls;
                 if (rowCount == 2)
                     throw EListError(u"handler failed"_qs);
             });
         },
         u"handler failed"_qs},
    };
    for (const TCase& c : cases) {
        c.Break();
        try {
            Report.ExportToXlsx(Path());
            ADD_FAILURE() << c.Name << ": must raise";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(c.MessagePart)) << e.Message().toStdString();
        }
        QFile old(Path());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old content") << c.Name;
        EXPECT_EQ(FilesInDir(), QStringList{u"out.xlsx"_qs}) << c.Name;
    }
    EXPECT_EQ(handlerCalls, 2);

    // A folder that does not exist: a clear message, nothing created.
    const QString missing = Dir.filePath(u"no/such/folder/out.xlsx"_qs);
    try {
        Report.SetOnPrintDetail({});
        Report.ExportToXlsx(missing);
        ADD_FAILURE() << "a missing folder must raise";
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
}

// While it lives, files of this process cannot grow past limitBytes: a
// write beyond fails (as on a full disk) instead of raising a signal.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t limitBytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = limitBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(XlsxExport, AWriteThatFailsLeavesNoFile)
{
    AddColumn(u"text"_qs);
    struct TCase
    {
        const char* Name;
        int Rows;
        rlim_t LimitBytes;
        QString XlsxMessage;
    };
    const TCase cases[] = {
        // The library's temporary file of rows outgrows the limit first.
        {"rows cannot be stored", 20000, 16 * 1024, u"the rows could not be stored"_qs},
        // The rows fit; the workbook itself (several kilobytes) does not.
        {"workbook cut short", 1, 4 * 1024, u"out.xlsx"_qs},
    };
    for (const TCase& c : cases) {
        Report.RowStore().Clear();
        for (int i = 0; i < c.Rows; ++i)
            AddRow({u"row %1 with enough text to need room"_qs.arg(i)});
        const TFileSizeLimit limit(c.LimitBytes);
        try {
            Report.ExportToXlsx(Path());
            ADD_FAILURE() << c.Name << ": a write past the limit must raise";
        } catch (const EFileError& e) {
            EXPECT_TRUE(e.Message().contains(c.XlsxMessage)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(u"out.xlsx"_qs)) << e.Message().toStdString();
        }
        EXPECT_EQ(FilesInDir(), QStringList()) << c.Name;
    }
    // The CSV writer's own writes fail the same way.
    const TFileSizeLimit limit(16 * 1024);
    Report.RowStore().Clear();
    for (int i = 0; i < 20000; ++i)
        AddRow({u"row %1"_qs.arg(i)});
    try {
        Report.ExportToCsv(Dir.filePath(u"out.csv"_qs));
        ADD_FAILURE() << "a write past the limit must raise";
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.Message().contains(u"out.csv"_qs)) << e.Message().toStdString();
    }
    EXPECT_EQ(FilesInDir(), QStringList());
}

TEST_F(XlsxExport, ReplacesAnExistingFileWhole)
{
    AddColumn(u"a"_qs);
    AddRow({u"x"_qs});
    Report.ExportToXlsx(Path());
    Report.RowStore().Clear();
    AddRow({u"y"_qs});
    Report.ExportToXlsx(Path());
    EXPECT_EQ(TXlsxSheet(Path()).Text(1, 0), u"y"_qs);
    EXPECT_EQ(FilesInDir(), QStringList{u"out.xlsx"_qs});
    EXPECT_TRUE(QFile::permissions(Path()) & QFileDevice::ReadOther);
}

} // namespace
