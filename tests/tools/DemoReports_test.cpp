// The demonstration form and its five reports, checked setting by setting
// against what each report is meant to show. Nothing here touches a
// database: the definitions are what the form holds before it connects.
#include "component/Band.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/ReportFile.h"
#include "component/VorletReport.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoForm.h"
#include "demo/DemoReports.h"
#include "platform/core/Conversions.h"
#include "platform/controls/DBGrid.h"
#include "platform/controls/DBGridColumn.h"
#include "platform/data/DataSource.h"
#include "platform/core/Exceptions.h"
#include "platform/data/SqlQuery.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Short aliases keep each row of the expected tables below on one line; they stand for the three
// alignment values used by the demonstration columns and bands.
constexpr TAlignment L = TAlignment::taLeftJustify;
constexpr TAlignment R = TAlignment::taRightJustify;
constexpr TAlignment C = TAlignment::taCenter;

// What a column shows and how, in one comparable value.
struct TColumnFacts
{
    QString FieldName;
    QString Title; // title lines joined with "/"
    // Defaults are those of a plain centred white column, so an expected entry lists only its
    // leading values and brace initialisation fills the rest from here; {name, title, 106, C, L}
    // has no format, is not master and does not wrap.
    int Width = 64;
    TAlignment Alignment = C;
    TAlignment TitleAlignment = C;
    TColor Color = clWhite;
    QString Format;
    // These three are read from the column's MasterOption; Expression is only set on the
    // master/detail report's total column.
    bool Master = false;
    bool SingleRow = false;
    QString Expression;
    // Filled from Autoreturn().Enabled(), so true means the column's text wraps inside its width.
    bool Wrap = false;

    // The defaulted comparison checks every member in declaration order, so a vector of facts
    // fails EXPECT_EQ on any single differing setting; the brace lists in FactsOf and in the tests
    // must follow this same order.
    bool operator==(const TColumnFacts&) const = default;
};

// GoogleTest finds this overload by argument lookup and uses it in failure messages; the colour
// goes out in hex, and std::dec puts the stream back so the later flags print as numbers.
void PrintTo(const TColumnFacts& c, std::ostream* os)
{
    *os << c.FieldName.toStdString() << " [" << c.Title.toStdString() << "] width " << c.Width
        << " align " << int(c.Alignment) << " title align " << int(c.TitleAlignment) << " color "
        << std::hex << c.Color << std::dec << " format '" << c.Format.toStdString() << "' master "
        << c.Master << " single " << c.SingleRow << " expr '" << c.Expression.toStdString()
        << "' wrap " << c.Wrap;
}

// Takes the columns in report order, so a reordered column fails the comparison even when its
// settings match; multi-line titles are joined with "/", so lines 自有或 and 合同 compare as "自有或/合同".
std::vector<TColumnFacts> FactsOf(const TVorletReport& report)
{
    std::vector<TColumnFacts> facts;
    for (const TColumn& c : report.Columns())
        facts.push_back({c.FieldName(), c.Title().Text().Lines().join(u'/'), c.Width(),
                         c.Alignment(), c.Title().Alignment(), c.Color(), c.Format(),
                         c.MasterOption().Master(), c.MasterOption().SingleRow(),
                         c.MasterOption().Expression(), c.Autoreturn().Enabled()});
    return facts;
}

// Unlike TColumnFacts this has no defaults, so every expected band spells out all seven values.
struct TBandFacts
{
    TBandType Type;
    QString Text;
    TAlignment Alignment;
    QString FontName;
    int FontHeight;
    TFontStyles Style;
    TColor FontColor;

    bool operator==(const TBandFacts&) const = default;
};

void PrintTo(const TBandFacts& b, std::ostream* os)
{
    *os << "type " << int(b.Type) << " '" << b.Text.toStdString() << "' align " << int(b.Alignment)
        << " font " << b.FontName.toStdString() << " " << b.FontHeight << " style " << int(b.Style)
        << " color " << std::hex << b.FontColor << std::dec;
}

// Bands are collected in stored order, which lets each test compare the whole list and
// SharedSettingsOfEveryReport check only the first entry.
std::vector<TBandFacts> FactsOfBands(const TVorletReport& report)
{
    std::vector<TBandFacts> facts;
    for (const TBand& b : report.Bands())
        facts.push_back({b.BandType(), b.Text(), b.Alignment(), b.Font().Name(), b.Font().Height(),
                         b.Font().Style(), b.Font().Color()});
    return facts;
}

// A style set holding bold alone; a band that is bold and underlined does not compare equal to it.
constexpr TFontStyles Bold = TFontStyles(TFontStyle::fsBold);
const QString SansSerif = QStringLiteral("MS Sans Serif");
// The page header every demonstration report opens its pages with.
const TBandFacts PageHeader{TBandType::PageHeader,
                            u"vorletprint报表演示"_qs,
                            R,
                            SansSerif,
                            -11,
                            TFontStyle::fsBold | TFontStyle::fsUnderline,
                            clNavy};

// Each test gets a new form and never connects it, so only the settings the form builds for itself
// are checked.
class DemoFormReports : public ::testing::Test
{
protected:
    TDemoForm Form;
};

// Follows the chain query to DataSource1 to DBGrid2 to DBGridSource1 to every report by comparing
// addresses, not names.
TEST_F(DemoFormReports, FormHoldsTheNamedComponentsWiredTogether)
{
    EXPECT_EQ(Form.Name(), u"Form1"_qs);
    EXPECT_EQ(Form.DBGrid2().Name(), u"DBGrid2"_qs);
    EXPECT_EQ(Form.DataSource1().Name(), u"DataSource1"_qs);
    EXPECT_EQ(Form.DBGridSource1().Name(), u"DBGridSource1"_qs);
    EXPECT_EQ(Form.DataSource1().DataSet(), &Form.Query());
    EXPECT_EQ(Form.DBGrid2().DataSource(), &Form.DataSource1());
    EXPECT_EQ(Form.DBGridSource1().DBGrid(), &Form.DBGrid2());
    for (int i = 0; i < DemoReportCount; ++i) {
        EXPECT_EQ(Form.Report(i).Name(), u"VorletReport%1"_qs.arg(i + 1));
        EXPECT_EQ(Form.Report(i).ReportSource(), &Form.DBGridSource1());
        EXPECT_EQ(Form.FindComponent(u"VorletReport%1"_qs.arg(i + 1)), &Form.Report(i));
    }
    // Five reports are held at indices 0 to 4, so index 5 and index -1 must both throw EListError.
    EXPECT_THROW(Form.Report(5), EListError);
    EXPECT_THROW(Form.Report(-1), EListError);
    EXPECT_EQ(Form.SelectedIndex(), 0); // the drop-down starts at 主细表
    // Only the master/detail report colours its rows.
    EXPECT_TRUE(bool(Form.Report(0).OnPrintDetail()));
    for (int i = 1; i < DemoReportCount; ++i)
        EXPECT_FALSE(bool(Form.Report(i).OnPrintDetail())) << i;
}

TEST_F(DemoFormReports, DropDownItemsInOrder)
{
    // The captions must come in index order, matching the report each index selects.
    const QStringList expected = {u"主细表"_qs, u"多表头"_qs, u"综合功能演示"_qs,
                                  u"每行打印列标题"_qs, u"纵向打印"_qs};
    for (int i = 0; i < DemoReportCount; ++i)
        EXPECT_EQ(DemoReports()[i].Caption, expected[i]);
}

TEST_F(DemoFormReports, QueryTextIsTheFixedOne)
{
    // An exact text comparison, so changing the spacing, a column alias or the ORDER BY fails
    // here.
    EXPECT_EQ(DemoQueryText(),
              u"SELECT id as 序号, 自有或合同, 维修企业名称, 类别, 合同起讫年限, 合同号, 设备台数, "
              u"年维修量, 固定资产 FROM 维修企业档案 ORDER BY 类别,维修企业名称"_qs);
}

TEST_F(DemoFormReports, GridShowsNineColumnsAtTheirWidths)
{
    const TDBGrid& grid = Form.DBGrid2();
    EXPECT_EQ(grid.Font().Name(), SansSerif);
    EXPECT_EQ(grid.Font().Height(), -11);
    const QStringList fields = {u"序号"_qs,         u"自有或合同"_qs,   u"类别"_qs,
                                u"维修企业名称"_qs, u"合同起讫年限"_qs, u"合同号"_qs,
                                u"设备台数"_qs,     u"年维修量"_qs,     u"固定资产"_qs};
    ASSERT_EQ(grid.Columns().Count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(grid.Columns()[i].FieldName(), fields[i]);
    // Widths in pixels as the grid was laid out; 序号 and 自有或合同 keep
    // their fields' widths.
    const int widths[] = {43, 183, 106, 81, 92, 59, 76};
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(grid.Columns()[i].Width(), widths[i - 2]) << i;
    // Only 固定资产 is checked for right alignment in the grid.
    EXPECT_EQ(grid.Columns()[8].Alignment(), R);
}

TEST_F(DemoFormReports, SharedSettingsOfEveryReport)
{
    for (int i = 0; i < DemoReportCount; ++i) {
        // The trace is one-based so a failure names the report as VorletReport1 to VorletReport5
        // do.
        SCOPED_TRACE(i + 1);
        const TVorletReport& report = Form.Report(i);
        const TPage& page = report.Page();
        EXPECT_EQ(page.PageSize(), TPageSize::A4);
        EXPECT_EQ(page.Orientation(), TPrinterOrientation::poPortrait);
        EXPECT_EQ(page.LeftMargin(), 10);
        EXPECT_EQ(page.RightMargin(), 10);
        EXPECT_EQ(page.TopMargin(), 10);
        EXPECT_EQ(page.BottomMargin(), 10);
        EXPECT_EQ(report.Detail().Font().Name(), SansSerif);
        EXPECT_EQ(report.Detail().Font().Height(), -11);
        EXPECT_EQ(report.ColsTitle().Font().Name(), SansSerif);
        EXPECT_EQ(report.ColsTitle().Font().Height(), -11);
        EXPECT_TRUE(report.ColsTitle().Print());
        // Guards front() below, which would be undefined on an empty band list.
        ASSERT_GE(report.Bands().Count(), 1);
        EXPECT_EQ(FactsOfBands(report).front(), PageHeader);
        for (const TBand& band : report.Bands())
            EXPECT_EQ(band.Space(), 2);
    }
}

TEST_F(DemoFormReports, MasterDetailReport)
{
    const TVorletReport& report = Form.Report(0);
    // Periods to volumes take the grid's widths; titles left-aligned but
    // the total's.
    const std::vector<TColumnFacts> expected = {
        {u"维修企业名称"_qs, u"维修企业名称"_qs, 183, C, L, clWhite, {}, true, true, {}, true},
        {u"合同起讫年限"_qs, u"合同起讫年限"_qs, 106, C, L},
        {u"合同号"_qs, u"合同号"_qs, 81, C, L},
        {u"设备台数"_qs, u"设备台数"_qs, 92, C, L},
        {u"年维修量"_qs, u"年维修量"_qs, 59, C, L},
        {u"固定资产"_qs, u"固定资产"_qs, 76, R, L, clWhite, u"￥0.00"_qs},
        {u"维修企业名称"_qs, u"资产合计"_qs, 80, C, C, clWhite, u"￥0.00"_qs, true, true,
         u"sum([固定资产])"_qs},
    };
    EXPECT_EQ(FactsOf(report), expected);
    EXPECT_EQ(report.Detail().Frame().Shape(), TShape::FBottomLine);
    EXPECT_EQ(report.ColsTitle().Frame().Shape(), TShape::FBottomLine);
    EXPECT_EQ(report.Detail().ColsLine().Style(), TPenStyle::psClear);
    EXPECT_EQ(report.Detail().RowsLine().Style(), TPenStyle::psClear);
    EXPECT_EQ(report.ColsTitle().ColsLine().Style(), TPenStyle::psClear);
    // The title band keeps only a solid row line, while the detail draws neither row nor column
    // lines.
    EXPECT_EQ(report.ColsTitle().RowsLine().Style(), TPenStyle::psSolid);
    EXPECT_TRUE(report.ColsTitle().EveryPage());
    EXPECT_FALSE(report.ColsTitle().EveryRow());
    // The page footer is stored before the report title, and the comparison depends on that order.
    const std::vector<TBandFacts> bands = {
        PageHeader,
        {TBandType::PageFooter, u"|recordcount|"_qs, C, SansSerif, -11, 0, clWindowText},
        {TBandType::ReportTitle, u"主细表演示"_qs, C, u"隶书"_qs, -21, Bold, clWindowText},
    };
    EXPECT_EQ(FactsOfBands(report), bands);
}

// The nine columns in the grid's order, as reports 2 and 3 start them.
std::vector<TColumnFacts> NineColumns(TAlignment titleAlignment)
{
    const QString names[] = {u"序号"_qs,         u"自有或合同"_qs,   u"类别"_qs,
                             u"维修企业名称"_qs, u"合同起讫年限"_qs, u"合同号"_qs,
                             u"设备台数"_qs,     u"年维修量"_qs,     u"固定资产"_qs};
    // The first two widths, 64 and 80, are not the grid's; the other seven equal the grid column
    // widths checked above.
    const int widths[] = {64, 80, 43, 183, 106, 81, 92, 59, 76};
    std::vector<TColumnFacts> columns;
    for (int i = 0; i < 9; ++i)
        columns.push_back({names[i], names[i], widths[i], i == 8 ? R : C, titleAlignment});
    return columns;
}

TEST_F(DemoFormReports, TwoLevelTitleReport)
{
    const TVorletReport& report = Form.Report(1);
    EXPECT_EQ(FactsOf(report), NineColumns(C));
    // One title line holding one-based column spans with their group captions, which the export
    // reads back as merges over columns 1-6 and 7-9.
    EXPECT_EQ(report.ColsTitle().TitleArray().Lines(),
              QStringList{u"|1|6|企业信息|7|9|企业资产"_qs});
    EXPECT_EQ(report.Detail().Frame().Shape(), TShape::FBox);
    EXPECT_EQ(report.ColsTitle().Frame().Shape(), TShape::FBox);
    // Unlike the other reports checked here, this one prints its column titles on the first page
    // only.
    EXPECT_FALSE(report.ColsTitle().EveryPage());
    const std::vector<TBandFacts> bands = {
        PageHeader,
        {TBandType::ReportTitle, u"多表头演示"_qs, C, SansSerif, -11, 0, clWindowText},
    };
    EXPECT_EQ(FactsOfBands(report), bands);
}

TEST_F(DemoFormReports, ShowcaseReport)
{
    const TVorletReport& report = Form.Report(2);
    // Starts from the two-level report's columns and changes only what differs: titles, colours,
    // the wrap on 维修企业名称, and the width and format of 固定资产.
    std::vector<TColumnFacts> expected = NineColumns(C);
    // A leading "/" makes an empty first title line, so one-line titles such as 序号 sit on the
    // second line beside the two-line ones.
    const QString titles[] = {u"/序号"_qs,         u"自有或/合同"_qs,   u"/类别"_qs,
                              u"维修企/业名称"_qs, u"合同起/讫年限"_qs, u"/合同号"_qs,
                              u"设备/台数"_qs,     u"年维/修量"_qs,     u"固定/资产"_qs};
    const TColor colors[] = {clMoneyGreen, clSkyBlue, clCream, clCream,        clCream,
                             clCream,      clCream,   clCream, clMenuHighlight};
    for (int i = 0; i < 9; ++i) {
        expected[i].Title = titles[i];
        expected[i].Color = colors[i];
    }
    expected[3].Wrap = true;
    // Index 8 is 固定资产, widened from 76 to 85.
    expected[8].Width = 85;
    expected[8].Format = u"￥0.00"_qs;
    EXPECT_EQ(FactsOf(report), expected);
    for (const TColumn& column : report.Columns()) {
        SCOPED_TRACE(column.FieldName().toStdString());
        EXPECT_EQ(column.Title().Font().Name(), u"宋体"_qs);
        EXPECT_EQ(column.Title().Font().Height(), -13);
        EXPECT_EQ(column.Title().Font().Style(), Bold);
        EXPECT_EQ(column.Title().Color(), clActiveBorder);
        // Only the amount column prints in red; every other field uses the window text colour.
        EXPECT_EQ(column.Font().Color(),
                  column.FieldName() == u"固定资产"_qs ? clRed : clWindowText);
    }
    // The detail rows get more space than the title rows, two against one, and the detail starts
    // at a top offset of 3.
    EXPECT_EQ(report.Detail().Rowspace(), 2);
    EXPECT_EQ(report.Detail().Top(), 3);
    EXPECT_EQ(report.ColsTitle().Rowspace(), 1);
    EXPECT_TRUE(report.ColsTitle().EveryPage());
    EXPECT_EQ(report.Detail().Frame().Shape(), TShape::FBox);
    EXPECT_EQ(report.ColsTitle().Frame().Shape(), TShape::FBox);
    const std::vector<TBandFacts> bands = {
        PageHeader,
        {TBandType::ReportTitle, u"综合功能演示"_qs, C, u"宋体"_qs, -29, Bold, clNavy},
    };
    EXPECT_EQ(FactsOfBands(report), bands);
}

TEST_F(DemoFormReports, TitlesEveryRowReport)
{
    const TVorletReport& report = Form.Report(3);
    // Seven columns: 维修企业名称 and 合同起讫年限 are left out, and every title is left-aligned.
    const std::vector<TColumnFacts> expected = {
        {u"序号"_qs, u"序号"_qs, 64, C, L},         {u"自有或合同"_qs, u"自有或合同"_qs, 80, C, L},
        {u"类别"_qs, u"类别"_qs, 43, C, L},         {u"合同号"_qs, u"合同号"_qs, 81, C, L},
        {u"设备台数"_qs, u"设备台数"_qs, 92, C, L}, {u"年维修量"_qs, u"年维修量"_qs, 59, C, L},
        {u"固定资产"_qs, u"固定资产"_qs, 76, R, L},
    };
    EXPECT_EQ(FactsOf(report), expected);
    EXPECT_TRUE(report.ColsTitle().EveryPage());
    // Titles repeat above every detail row as well as on every page, as the second title band
    // says, for pay slips.
    EXPECT_TRUE(report.ColsTitle().EveryRow());
    EXPECT_EQ(report.Detail().Frame().Shape(), TShape::FBox);
    EXPECT_EQ(report.ColsTitle().Frame().Shape(), TShape::FBox);
    const std::vector<TBandFacts> bands = {
        PageHeader,
        {TBandType::ReportTitle, u"每行都打印列标题演示"_qs, C, SansSerif, -21, Bold, clWindowText},
        {TBandType::ReportTitle, u"适用于工资条打印"_qs, L, SansSerif, -11, Bold, clRed},
    };
    EXPECT_EQ(FactsOfBands(report), bands);
}

TEST_F(DemoFormReports, VerticalReport)
{
    const TVorletReport& report = Form.Report(4);
    // Only two columns, both with right-aligned titles, laid out vertically below.
    const std::vector<TColumnFacts> expected = {
        {u"序号"_qs, u"序号"_qs, 64, C, R},
        {u"维修企业名称"_qs, u"维修企业名称"_qs, 183, C, R},
    };
    EXPECT_EQ(FactsOf(report), expected);
    EXPECT_EQ(report.Detail().Arrange(), TArrange::Vertical);
    EXPECT_EQ(report.Detail().Frame().Shape(), TShape::FBox);
    // The box around the detail is drawn with a pen two units wide.
    EXPECT_EQ(report.Detail().Frame().Pen().Width(), 2);
    const std::vector<TBandFacts> bands = {
        PageHeader,
        {TBandType::ReportTitle, u"纵向打印演示"_qs, C, u"华文中宋"_qs, -27, Bold, clNavy},
        {TBandType::ReportTitle, u"适用于字段内容很长的报表"_qs, L, SansSerif, -11, Bold, clRed},
    };
    EXPECT_EQ(FactsOfBands(report), bands);
}

// A report file names its source by the form and the source's names.
TEST_F(DemoFormReports, ReportFileNamesItsSourceThroughTheForm)
{
    // The stream must open with the TPF0 signature and name its source as owner name dot component
    // name, not as a bare component name.
    const QByteArray bytes = ReportFileBytes(Form.Report(1));
    EXPECT_TRUE(bytes.startsWith("TPF0"));
    EXPECT_TRUE(bytes.contains("Form1.DBGridSource1"));
    EXPECT_TRUE(bytes.contains("VorletReport2"));
}

} // namespace
