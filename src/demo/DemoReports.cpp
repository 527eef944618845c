/*
 * Builds the five demonstration reports. Each Define function calls DefineSharedSettings first,
 * for the page, the fonts and the page header. It then adds its columns through AddDemoColumn or
 * AddColumn, which take the field name, width and alignment from the DemoColumn table. After that
 * it sets title alignment, frames and bands. DemoReports pairs each function with its drop-down
 * caption and component name in index order, so index 0 is VorletReport1 with the master/detail
 * definition. The order matters because the shared fonts must be set before any column is added.
 */
#include "demo/DemoReports.h"

#include "component/Band.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/VorletReport.h"
#include "demo/DemoColumns.h"

namespace {

// Builds a font from scratch. Style defaults to no styles and colour to clWindowText; callers pass
// a TFontStyles value for bold and the like.
TFont MakeFont(const QString& name, int height, TFontStyles style = 0, TColor color = clWindowText)
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    font.SetColor(color);
    return font;
}

// The font of the data grid and of the reports' cells and titles.
TFont GridFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), -11);
}

// A band in the default font; Space 2 mm like every band of the demonstration.
TBand& AddBand(TVorletReport& report, TBandType type, const QString& text,
               TAlignment alignment = TAlignment::taCenter)
{
    // Bands().Add() returns the new band, whose font is left as created. SetBandFont and the title
    // code below adjust it afterwards.
    TBand& band = report.Bands().Add();
    band.SetBandType(type);
    band.SetText(text);
    band.SetAlignment(alignment);
    band.SetSpace(2);
    return band;
}

// The band's font with these styles and this colour.
void SetBandFont(TBand& band, TFontStyles style, TColor color = clWindowText)
{
    // Starts from a copy of the band's current font, so name and height stay and only style and
    // colour change; the copy then goes back through SetFont.
    TFont font = band.Font();
    font.SetStyle(style);
    font.SetColor(color);
    band.SetFont(font);
}

// A column fed by fieldName; its title reads title, or the field name.
TColumn& AddColumn(TVorletReport& report, const QString& fieldName, int width,
                   const QString& title = QString())
{
    TColumn& column = report.Columns().Add();
    // With an empty title, no line is added to the column's title text.
    if (!title.isEmpty())
        column.Title().Text().Add(title);
    column.SetFieldName(fieldName);
    column.SetWidth(width);
    return column;
}

// The demonstration column fed by fieldName at its width and alignment;
// widthPx, when given, widens or narrows it for one report.
TColumn& AddDemoColumn(TVorletReport& report, QStringView fieldName, int widthPx = 0)
{
    const TDemoColumn& demo = DemoColumn(fieldName);
    // A widthPx of 0 or less keeps the table's width. For example, AddNineColumns(report, 85)
    // gives 固定资产 a width of 85 and every other column its DemoColumn width.
    TColumn& column = AddColumn(report, demo.FieldName, widthPx > 0 ? widthPx : demo.WidthPx);
    // Only alignments other than taLeftJustify are written; a left-justified column keeps the
    // alignment Add() gave it.
    if (demo.Alignment != TAlignment::taLeftJustify)
        column.SetAlignment(demo.Alignment);
    return column;
}

// The nine columns of the query in the grid's order, at the grid's widths
// and alignment.
void AddNineColumns(TVorletReport& report, int assetsWidth = 0)
{
    // Only the 固定资产 column receives assetsWidth; the rest get 0, which means the table width. The
    // order follows DemoColumns(), and DefineShowcaseReport's nine-entry arrays and its indices 3
    // and 8 depend on that order.
    for (const TDemoColumn& demo : DemoColumns())
        AddDemoColumn(report, demo.FieldName, demo.FieldName == u"固定资产" ? assetsWidth : 0);
}

// Affects only columns already added, so it is called after the columns. DefineMasterDetailReport
// re-centres its total column's title after calling it.
void SetTitleAlignment(TVorletReport& report, TAlignment alignment)
{
    for (TColumn& column : report.Columns())
        column.Title().SetAlignment(alignment);
}

// Sets the shape of the detail and column-title frames only; bands keep their own.
void SetFrames(TVorletReport& report, TShape shape)
{
    report.Detail().Frame().SetShape(shape);
    report.ColsTitle().Frame().SetShape(shape);
}

} // namespace

// Every Define function calls this first on a new report, so the page header is the first band in
// each report's Bands list.
void DefineSharedSettings(TVorletReport& report)
{
    TPage& page = report.Page();
    page.SetPageSize(TPageSize::A4);
    page.SetOrientation(TPrinterOrientation::poPortrait);
    page.SetLeftMargin(10);
    page.SetRightMargin(10);
    page.SetTopMargin(10);
    page.SetBottomMargin(10);
    // Before any column: new columns copy these two fonts.
    report.Detail().SetFont(GridFont());
    report.ColsTitle().SetFont(GridFont());
    report.ColsTitle().SetPrint(true);
    TBand& header = AddBand(report, TBandType::PageHeader, u"vorletprint报表演示"_qs,
                            TAlignment::taRightJustify);
    SetBandFont(header, TFontStyle::fsBold | TFontStyle::fsUnderline, clNavy);
}

void DefineMasterDetailReport(TVorletReport& report)
{
    DefineSharedSettings(report);
    // The name column is a master column with SingleRow and Autoreturn enabled.
    TColumn& name = AddDemoColumn(report, u"维修企业名称");
    name.MasterOption().SetMaster(true);
    name.MasterOption().SetSingleRow(true);
    name.Autoreturn().SetEnabled(true);
    // The contract columns at the grid's widths.
    AddDemoColumn(report, u"合同起讫年限");
    AddDemoColumn(report, u"合同号");
    AddDemoColumn(report, u"设备台数");
    AddDemoColumn(report, u"年维修量");
    TColumn& assets = AddDemoColumn(report, u"固定资产");
    assets.SetFormat(u"￥0.00"_qs);
    // The seventh column, index 6, is fed by the same field as column 0, is 80 wide and is titled
    // 资产合计. As a master column, its value comes from the expression sum([固定资产]). The resulting
    // layout is cell 0 for the name, cells 1 to 5 for the contract columns and cell 6 for the
    // total, which matches the indices TDemoForm::VorletReport1PrintDetail checks.
    TColumn& total = AddColumn(report, u"维修企业名称"_qs, 80, u"资产合计"_qs);
    total.MasterOption().SetMaster(true);
    total.MasterOption().SetSingleRow(true);
    total.MasterOption().SetExpression(u"sum([固定资产])"_qs);
    total.SetFormat(u"￥0.00"_qs);
    total.SetAlignment(TAlignment::taCenter);

    SetTitleAlignment(report, TAlignment::taLeftJustify);
    // Must come after SetTitleAlignment, which has just made this title left-justified.
    total.Title().SetAlignment(TAlignment::taCenter);
    SetFrames(report, TShape::FBottomLine);
    // With column and row lines cleared and FBottomLine frames, only bottom lines separate the
    // detail area and the titles.
    report.Detail().ColsLine().SetStyle(TPenStyle::psClear);
    report.Detail().RowsLine().SetStyle(TPenStyle::psClear);
    report.ColsTitle().ColsLine().SetStyle(TPenStyle::psClear);
    report.ColsTitle().SetEveryPage(true);

    AddBand(report, TBandType::PageFooter, u"|recordcount|"_qs);
    // MakeFont replaces the title band's whole font, name and height included, unlike SetBandFont.
    TBand& title = AddBand(report, TBandType::ReportTitle, u"主细表演示"_qs);
    title.SetFont(MakeFont(u"隶书"_qs, -21, TFontStyles(TFontStyle::fsBold)));
}

void DefineTwoLevelTitleReport(TVorletReport& report)
{
    DefineSharedSettings(report);
    AddNineColumns(report);
    SetTitleAlignment(report, TAlignment::taCenter);
    // A single title-array entry places the two group titles over the columns. Its number pairs
    // run from 1 to 9, covering all nine columns, so the entry must change if AddNineColumns
    // changes its count or order.
    report.ColsTitle().TitleArray().Add(u"|1|6|企业信息|7|9|企业资产"_qs);
    SetFrames(report, TShape::FBox);
    AddBand(report, TBandType::ReportTitle, u"多表头演示"_qs);
}

void DefineShowcaseReport(TVorletReport& report)
{
    DefineSharedSettings(report);
    // Widens only 固定资产 to 85; the other eight keep their table widths.
    AddNineColumns(report, 85);
    TColumns& columns = report.Columns();
    // Two title lines each: an empty first line over the short titles, the
    // long ones split in two.
    const QString titleLines[9][2] = {
        {QString(), u"序号"_qs},      {u"自有或"_qs, u"合同"_qs},   {QString(), u"类别"_qs},
        {u"维修企"_qs, u"业名称"_qs}, {u"合同起"_qs, u"讫年限"_qs}, {QString(), u"合同号"_qs},
        {u"设备"_qs, u"台数"_qs},     {u"年维"_qs, u"修量"_qs},     {u"固定"_qs, u"资产"_qs}};
    const TColor cellColors[9] = {clMoneyGreen, clSkyBlue, clCream, clCream,        clCream,
                                  clCream,      clCream,   clCream, clMenuHighlight};
    const TFont titleFont = MakeFont(u"宋体"_qs, -13, TFontStyles(TFontStyle::fsBold));
    // Indexes titleLines and cellColors by column position, so this relies on AddNineColumns
    // having made exactly nine columns in DemoColumns() order.
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& column = columns[i];
        // Cleared first so that each title holds exactly these two lines, the empty ones included.
        column.Title().Text().Clear();
        column.Title().Text().Add(titleLines[i][0]);
        column.Title().Text().Add(titleLines[i][1]);
        column.Title().SetFont(titleFont);
        column.Title().SetColor(clActiveBorder);
        column.SetColor(cellColors[i]);
    }
    // Column 8 is 固定资产, the last in DemoColumns order. Its font copy changes only the colour.
    TColumn& assets = columns[8];
    TFont red = assets.Font();
    red.SetColor(clRed);
    assets.SetFont(red);
    assets.SetFormat(u"￥0.00"_qs);
    columns[3].Autoreturn().SetEnabled(true); // 维修企业名称

    report.Detail().SetRowspace(2);
    report.Detail().SetTop(3);
    report.ColsTitle().SetRowspace(1);
    report.ColsTitle().SetEveryPage(true);
    SetFrames(report, TShape::FBox);
    TBand& title = AddBand(report, TBandType::ReportTitle, u"综合功能演示"_qs);
    title.SetFont(MakeFont(u"宋体"_qs, -29, TFontStyles(TFontStyle::fsBold), clNavy));
}

void DefineTitlesEveryRowReport(TVorletReport& report)
{
    DefineSharedSettings(report);
    // Seven of the nine fields; 维修企业名称 and 合同起讫年限 are left out.
    for (QStringView fieldName :
         {u"序号", u"自有或合同", u"类别", u"合同号", u"设备台数", u"年维修量", u"固定资产"})
        AddDemoColumn(report, fieldName);
    SetTitleAlignment(report, TAlignment::taLeftJustify);
    report.ColsTitle().SetEveryPage(true);
    report.ColsTitle().SetEveryRow(true);
    SetFrames(report, TShape::FBox);
    TBand& title = AddBand(report, TBandType::ReportTitle, u"每行都打印列标题演示"_qs);
    // Keeps the band's font name and colour and changes only height and style.
    TFont titleFont = title.Font();
    titleFont.SetHeight(-21);
    titleFont.SetStyle(TFontStyles(TFontStyle::fsBold));
    title.SetFont(titleFont);
    // A second ReportTitle band, added after the first.
    TBand& use =
        AddBand(report, TBandType::ReportTitle, u"适用于工资条打印"_qs, TAlignment::taLeftJustify);
    SetBandFont(use, TFontStyles(TFontStyle::fsBold), clRed);
}

void DefineVerticalReport(TVorletReport& report)
{
    DefineSharedSettings(report);
    report.Detail().SetArrange(TArrange::Vertical);
    // The frame is set on the detail only, with a pen width of 2; unlike SetFrames, the
    // column-title frame is not touched.
    report.Detail().Frame().SetShape(TShape::FBox);
    report.Detail().Frame().Pen().SetWidth(2);
    AddDemoColumn(report, u"序号");
    AddDemoColumn(report, u"维修企业名称");
    SetTitleAlignment(report, TAlignment::taRightJustify);
    TBand& title = AddBand(report, TBandType::ReportTitle, u"纵向打印演示"_qs);
    title.SetFont(MakeFont(u"华文中宋"_qs, -27, TFontStyles(TFontStyle::fsBold), clNavy));
    TBand& use = AddBand(report, TBandType::ReportTitle, u"适用于字段内容很长的报表"_qs,
                         TAlignment::taLeftJustify);
    SetBandFont(use, TFontStyles(TFontStyle::fsBold), clRed);
}

// The static array is built on its first call. Its index order is the drop-down order and the
// VorletReportN numbering, and it holds exactly DemoReportCount entries.
const std::array<TDemoReportInfo, DemoReportCount>& DemoReports()
{
    static const std::array<TDemoReportInfo, DemoReportCount> reports = {{
        {u"主细表"_qs, QStringLiteral("VorletReport1"), DefineMasterDetailReport},
        {u"多表头"_qs, QStringLiteral("VorletReport2"), DefineTwoLevelTitleReport},
        {u"综合功能演示"_qs, QStringLiteral("VorletReport3"), DefineShowcaseReport},
        {u"每行打印列标题"_qs, QStringLiteral("VorletReport4"), DefineTitlesEveryRowReport},
        {u"纵向打印"_qs, QStringLiteral("VorletReport5"), DefineVerticalReport},
    }};
    return reports;
}
