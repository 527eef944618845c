#pragma once
// The five demonstration reports, one definition function each, so every
// setting can be checked at a glance. A definition fills a new report with
// everything but its source: shared settings first, then its own columns,
// frames and bands.
#include <QString>

#include <array>

class TVorletReport;

// Shared by all five: A4 portrait, 10 mm margins, detail and title fonts
// "MS Sans Serif" height -11, titles printed, and the page header
// "vorletprint报表演示" (navy, bold, underlined, right-aligned). Every band
// of the demonstration has Space 2 mm.
void DefineSharedSettings(TVorletReport& report);

// VorletReport1, 主细表: each enterprise's contracts under a white group
// line with its name, closed by a line with its asset total in "￥0.00".
void DefineMasterDetailReport(TVorletReport& report);
// VorletReport2, 多表头: nine columns under the groups 企业信息 and 企业资产.
void DefineTwoLevelTitleReport(TVorletReport& report);
// VorletReport3, 综合功能演示: cell colours, two-line titles, word wrap.
void DefineShowcaseReport(TVorletReport& report);
// VorletReport4, 每行打印列标题: the titles above every row (pay slips).
void DefineTitlesEveryRowReport(TVorletReport& report);
// VorletReport5, 纵向打印: each record as title-value lines.
void DefineVerticalReport(TVorletReport& report);

struct TDemoReportInfo
{
    QString Caption;       // the drop-down's item text
    QString ComponentName; // VorletReport1 ... VorletReport5
    void (*Define)(TVorletReport&);
};

// The five reports by drop-down index.
constexpr int DemoReportCount = 5;
const std::array<TDemoReportInfo, DemoReportCount>& DemoReports();
