// Demonstration reports 1 to 3 exported from the demonstration database and
// read back from the written workbook: band texts and title lines merged
// across their columns, column titles, every row-store line with its
// numbers, number formats and colours (the master/detail colouring comes
// from the report's OnPrintDetail, as when printing), column widths and the
// frozen title rows.
#include "support/PythonCsv.h"
#include "support/XlsxReader.h"

#include "component/Column.h"
#include "component/Columns.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "component/export/CsvOptions.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoForm.h"
#include "platform/core/Color.h"
#include "platform/core/Conversions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TKind = TXlsxReadCell::TKind;

QString Rgb(TColor color)
{
    return ToQColor(color).name().sliced(1).toUpper();
}

class DemoExport : public ::testing::Test
{
protected:
    DemoExport()
    {
        const QString script = Dir.filePath(u"db1.sql"_qs);
        QFile::copy(QStringLiteral(VORLET_SOURCE_DIR "/src/demo/db1.sql"), script);
        Form.Connect(EmbeddedDatabaseSettings(Dir.path()));
    }

    // Exports report index and reads the workbook back.
    TXlsxSheet Export(int index)
    {
        Form.SetSelectedIndex(index);
        const QString path = Dir.filePath(u"report%1.xlsx"_qs.arg(index + 1));
        Form.Report(index).ExportToXlsx(path);
        return TXlsxSheet(path);
    }

    // Pixels of each column: its share of the page body, 190 mm of A4 less
    // the 10 mm margins at 96 pixels per inch, Round(190 / 25.4 * 96) = 718.
    static std::vector<int> ExpectedWidths(const std::vector<int>& relative)
    {
        double sum = 0;
        for (int w : relative)
            sum += w;
        std::vector<int> px;
        for (int w : relative)
            px.push_back(static_cast<int>(Round(w / sum * 718)));
        return px;
    }

    static std::vector<int> Widths(const TXlsxSheet& sheet, int columns)
    {
        std::vector<int> px;
        for (int c = 0; c < columns; ++c)
            px.push_back(sheet.ColumnWidthPx(c).value_or(-1));
        return px;
    }

    // The page header every demonstration report opens with, merged across.
    static void ExpectPageHeader(const TXlsxSheet& sheet, int columns)
    {
        const auto header = sheet.Cell(0, 0);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->Text, u"vorletprint报表演示"_qs);
        EXPECT_TRUE(sheet.IsMerged({0, 0, 0, columns - 1}));
        EXPECT_EQ(header->Style.Horizontal, u"right"_qs);
        EXPECT_TRUE(header->Style.Bold);
        EXPECT_TRUE(header->Style.Underline);
        EXPECT_EQ(header->Style.FontRgb, Rgb(clNavy));
    }

    QTemporaryDir Dir;
    TDemoForm Form;
};

TEST_F(DemoExport, MasterDetailReport)
{
    const TXlsxSheet sheet = Export(0);
    TVorletReport& report = Form.Report(0);
    ExpectPageHeader(sheet, 7);
    EXPECT_EQ(sheet.Text(1, 0), u"主细表演示"_qs);
    EXPECT_TRUE(sheet.IsMerged({1, 0, 1, 6}));
    EXPECT_EQ(sheet.Cell(1, 0)->Style.FontName, u"隶书"_qs);
    EXPECT_EQ(sheet.Cell(1, 0)->Style.FontSizePt, 16); // Height -21 at 96 per inch
    EXPECT_EQ(sheet.Cell(1, 0)->Style.Horizontal, u"center"_qs);
    const QString titles[] = {u"维修企业名称"_qs, u"合同起讫年限"_qs, u"合同号"_qs,  u"设备台数"_qs,
                              u"年维修量"_qs,     u"固定资产"_qs,     u"资产合计"_qs};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(sheet.Text(2, c), titles[c]) << c;
        EXPECT_EQ(sheet.Cell(2, c)->Style.Horizontal, c == 6 ? u"center"_qs : u"left"_qs) << c;
    }
    EXPECT_EQ(sheet.FrozenRows(), 3);
    EXPECT_EQ(Widths(sheet, 7), ExpectedWidths({183, 106, 81, 92, 59, 76, 80}));

    // Every row-store line in order from row 3: group header lines (the
    // name), contracts on silver, group totals in ￥0.00.
    const TRowStore& rows = report.RowStore();
    ASSERT_GT(rows.Count(), 20);
    EXPECT_EQ(sheet.RowCount(), 3 + rows.Count());
    const QString currency = u"\"￥\"0.00"_qs;
    int headers = 0, details = 0, totals = 0;
    double groupSum = 0;
    for (int line = 0; line < rows.Count(); ++line) {
        const int row = 3 + line;
        const std::vector<QString> cells = rows.Cells(line);
        if (!cells[0].isEmpty()) {
            ++headers;
            EXPECT_EQ(sheet.Text(row, 0), cells[0]) << line;
            EXPECT_TRUE(sheet.Cell(row, 0)->Style.Wrap) << line;
            for (int c = 1; c < 7; ++c)
                EXPECT_FALSE(sheet.Cell(row, c)) << line << ":" << c; // white, empty
            groupSum = 0;
        } else if (!cells[6].isEmpty()) {
            ++totals;
            const auto total = sheet.Cell(row, 6);
            ASSERT_TRUE(total) << line;
            EXPECT_EQ(total->Kind, TKind::Number) << line;
            // The total the sheet shows is the sum of the contracts above it.
            EXPECT_NEAR(total->Number, groupSum, 0.005) << line;
            EXPECT_EQ(total->Style.NumberFormat, currency) << line;
            EXPECT_EQ(total->Style.Horizontal, u"center"_qs) << line;
            EXPECT_FALSE(sheet.Cell(row, 1)) << line;
        } else {
            ++details;
            EXPECT_EQ(sheet.Text(row, 1), cells[1]) << line; // "2017-2019" stays text
            EXPECT_EQ(sheet.Text(row, 2), cells[2]) << line; // "HT17-5398" too
            for (int c : {3, 4}) {
                EXPECT_EQ(sheet.Cell(row, c)->Kind, TKind::Number) << line;
                EXPECT_EQ(sheet.Cell(row, c)->Number, StrToFloat(cells[c])) << line;
            }
            const auto assets = sheet.Cell(row, 5);
            EXPECT_EQ(assets->Number, StrToFloat(cells[5])) << line;
            EXPECT_EQ(assets->Style.NumberFormat, currency) << line;
            EXPECT_EQ(assets->Style.Horizontal, u"right"_qs) << line;
            groupSum += assets->Number;
            for (int c = 1; c <= 5; ++c)
                EXPECT_EQ(sheet.Cell(row, c)->Style.FillRgb, u"C0C0C0"_qs) << line << ":" << c;
        }
    }
    EXPECT_GT(headers, 5);
    EXPECT_EQ(totals, headers);
    EXPECT_GT(details, headers);
}

TEST_F(DemoExport, TwoLevelTitleReport)
{
    const TXlsxSheet sheet = Export(1);
    TVorletReport& report = Form.Report(1);
    ExpectPageHeader(sheet, 9);
    EXPECT_EQ(sheet.Text(1, 0), u"多表头演示"_qs);
    // The title line: two groups, merged over columns 1-6 and 7-9.
    EXPECT_EQ(sheet.Text(2, 0), u"企业信息"_qs);
    EXPECT_EQ(sheet.Text(2, 6), u"企业资产"_qs);
    EXPECT_TRUE(sheet.IsMerged({2, 0, 2, 5}));
    EXPECT_TRUE(sheet.IsMerged({2, 6, 2, 8}));
    EXPECT_EQ(sheet.Cell(2, 0)->Style.Horizontal, u"center"_qs);
    EXPECT_EQ(sheet.Merges().size(), 4u); // two bands, two groups
    const QString titles[] = {u"序号"_qs,         u"自有或合同"_qs,   u"类别"_qs,
                              u"维修企业名称"_qs, u"合同起讫年限"_qs, u"合同号"_qs,
                              u"设备台数"_qs,     u"年维修量"_qs,     u"固定资产"_qs};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(sheet.Text(3, c), titles[c]) << c;
    EXPECT_EQ(sheet.FrozenRows(), 4);
    EXPECT_EQ(Widths(sheet, 9), ExpectedWidths({64, 80, 43, 183, 106, 81, 92, 59, 76}));

    const TRowStore& rows = report.RowStore();
    ASSERT_GE(rows.Count(), 200);
    EXPECT_EQ(sheet.RowCount(), 4 + rows.Count());
    for (int line = 0; line < rows.Count(); ++line) {
        const int row = 4 + line;
        const std::vector<QString> cells = rows.Cells(line);
        EXPECT_EQ(sheet.Cell(row, 0)->Number, StrToFloat(cells[0])) << line;
        EXPECT_EQ(sheet.Text(row, 3), cells[3]) << line;
        const auto assets = sheet.Cell(row, 8);
        EXPECT_EQ(assets->Kind, TKind::Number) << line;
        EXPECT_EQ(assets->Number, StrToFloat(cells[8])) << line;
        EXPECT_EQ(assets->Style.Horizontal, u"right"_qs) << line;
    }
}

TEST_F(DemoExport, ShowcaseReport)
{
    const TXlsxSheet sheet = Export(2);
    TVorletReport& report = Form.Report(2);
    ExpectPageHeader(sheet, 9);
    const auto title = sheet.Cell(1, 0);
    EXPECT_EQ(title->Text, u"综合功能演示"_qs);
    EXPECT_EQ(title->Style.FontSizePt, 22); // Height -29
    EXPECT_EQ(title->Style.FontRgb, Rgb(clNavy));
    // Two title lines stacked in one wrapped cell, on the title colour.
    EXPECT_EQ(sheet.Text(2, 0), u"\n序号"_qs);
    EXPECT_EQ(sheet.Text(2, 1), u"自有或\n合同"_qs);
    EXPECT_EQ(sheet.Text(2, 8), u"固定\n资产"_qs);
    for (int c = 0; c < 9; ++c) {
        const auto cell = sheet.Cell(2, c);
        EXPECT_TRUE(cell->Style.Wrap) << c;
        EXPECT_TRUE(cell->Style.Bold) << c;
        EXPECT_EQ(cell->Style.FontName, u"宋体"_qs) << c;
        EXPECT_EQ(cell->Style.FillRgb, Rgb(clActiveBorder)) << c;
    }
    EXPECT_GT(sheet.RowHeightPt(2).value_or(0), sheet.RowHeightPt(0).value_or(0));
    EXPECT_EQ(sheet.FrozenRows(), 3);
    EXPECT_EQ(Widths(sheet, 9), ExpectedWidths({64, 80, 43, 183, 106, 81, 92, 59, 85}));

    const TColor colours[9] = {clMoneyGreen, clSkyBlue, clCream, clCream,        clCream,
                               clCream,      clCream,   clCream, clMenuHighlight};
    const TRowStore& rows = report.RowStore();
    ASSERT_GE(rows.Count(), 200);
    for (int line = 0; line < rows.Count(); ++line) {
        const int row = 3 + line;
        const std::vector<QString> cells = rows.Cells(line);
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(sheet.Cell(row, c)->Style.FillRgb, Rgb(colours[c])) << line << ":" << c;
        EXPECT_TRUE(sheet.Cell(row, 3)->Style.Wrap) << line; // 维修企业名称 wraps
        const auto assets = sheet.Cell(row, 8);
        EXPECT_EQ(assets->Number, StrToFloat(cells[8])) << line;
        EXPECT_EQ(assets->Style.NumberFormat, u"\"￥\"0.00"_qs) << line;
        EXPECT_EQ(assets->Style.FontRgb, Rgb(clRed)) << line;
    }
}

// The master/detail report as CSV with the byte order mark, read by
// Python: the column titles, then one line per row-store line with the
// amounts formatted as on the page.
TEST_F(DemoExport, MasterDetailReportAsCsv)
{
    const QString path = Dir.filePath(u"report1.csv"_qs);
    TCsvOptions options;
    options.ByteOrderMark = TByteOrderMark::With;
    Form.Report(0).ExportToCsv(path, options);
    const TTable table = ReadWithPython(path, "utf-8-sig");
    const TRowStore& rows = Form.Report(0).RowStore();
    ASSERT_EQ(table.size(), std::size_t(1 + rows.Count()));
    EXPECT_EQ(table[0], (std::vector<QString>{u"维修企业名称"_qs, u"合同起讫年限"_qs, u"合同号"_qs,
                                              u"设备台数"_qs, u"年维修量"_qs, u"固定资产"_qs,
                                              u"资产合计"_qs}));
    for (int line = 0; line < rows.Count(); ++line) {
        std::vector<QString> expected = rows.Cells(line);
        for (int c : {5, 6})
            if (!expected[c].isEmpty())
                expected[c] = FormatFloat(u"￥0.00"_qs, StrToFloat(expected[c]));
        EXPECT_EQ(table[std::size_t(line + 1)], expected) << line;
    }
}

} // namespace
