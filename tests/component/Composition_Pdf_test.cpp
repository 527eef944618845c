// End to end: a three-page report printed with real fonts through the
// built-in PDF printer, checked with the poppler tools when installed. The
// PDF and a PNG of page 1 stay in the build folder (test-output/) for a
// person to look at.
#include "PdfFixture.h"

#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/ReportOutput.h"
#include "component/RowStore.h"

#include <QRegularExpression>

namespace {

class CompositionPdf : public PdfFixture
{
protected:
    CompositionPdf() : PdfFixture(QStringLiteral("composition-3pages.pdf")) {}

    // Nine columns under two group captions, a wrapping remarks column, a
    // money column, group-total lines, and bands with both placeholders.
    void BuildReport()
    {
        Report.ColsTitle().TitleArray().Add(u"|1|6|企业信息|7|9|企业资产"_qs);
        Report.ColsTitle().SetEveryPage(true);
        const QString titles[] = {u"编号"_qs, u"企业名称"_qs, u"地址"_qs, u"电话"_qs, u"法人"_qs,
                                  u"备注"_qs, u"资产"_qs,     u"负债"_qs, u"净值"_qs};
        const int widths[] = {40, 110, 110, 80, 60, 160, 70, 70, 70};
        for (int i = 0; i < 9; ++i) {
            TColumn& column = Report.Columns().Add();
            column.Title().Text().Add(titles[i]);
            column.SetWidth(widths[i]);
            if (i >= 6) {
                column.SetFormat(u"￥0.00"_qs);
                column.SetAlignment(TAlignment::taRightJustify);
            }
        }
        Report.Columns()[5].Autoreturn().SetEnabled(true);
        Report.Columns()[1].SetColor(clCream);
        AddBand(TBandType::ReportTitle, u"企业资产统计表"_qs).Font().SetSize(16);
        AddBand(TBandType::PageHeader, u"Vorlet 报表"_qs);
        AddBand(TBandType::PageFooter, u"第|#|页 已打印|recordcount|行"_qs);
        AddBand(TBandType::DetailFooter, u"共|RECORDCOUNT|行"_qs);
        int row = 0;
        for (int group = 0; group < 4; ++group) {
            double assets = 0;
            for (int i = 0; i < 11; ++i, ++row) {
                const double value = 1000 + row * 37.5;
                assets += value;
                const QString remark = row % 4 == 0
                                           ? u"这是一段很长的备注文字，它会在单元格里自动换行，"
                                             u"直到全部显示出来为止。"_qs
                                           : u"正常"_qs;
                AddRow({QString::number(row + 1), u"企业%1"_qs.arg(row + 1),
                        u"北京市海淀区%1号"_qs.arg(row + 1), QStringLiteral("010-6000%1").arg(row),
                        u"张三"_qs, remark, QString::number(value), QString::number(value / 4),
                        QString::number(value * 3 / 4)});
            }
            AddRow({QString(), u"小计"_qs, QString(), QString(), QString(), QString(),
                    QString::number(assets), QString::number(assets / 4),
                    QString::number(assets * 3 / 4)});
        }
    }
    void AddRow(std::vector<QString> cells) { Report.RowStore().AddRow(cells); }
};

TEST_F(CompositionPdf, ThreePageReportPrintsAsAPdf)
{
    BuildReport();
    RenderPages(Report, State, TRenderTarget::rtPrinter, Context);
    ASSERT_TRUE(QFile::exists(PdfFile));
    EXPECT_EQ(State.PageCount, 3);
    EXPECT_EQ(State.RecordCount, 48); // 44 rows and 4 totals

    if (!HasPopplerTools())
        GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(RunTool("pdfinfo", {PdfFile}).contains(QRegularExpression("Pages:\\s+3\\b")));
    const QString text = RunTool("pdftotext", {"-layout", PdfFile, "-"});
    for (const QString& expected :
         {u"企业资产统计表"_qs, u"企业信息"_qs, u"企业资产"_qs, u"第1页"_qs, u"第3页"_qs,
          u"共48行"_qs, u"小计"_qs, u"￥1000.00"_qs, u"企业44"_qs})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The wrapped remark is all there, in pieces over its lines.
    EXPECT_TRUE(text.contains(u"直到全部显示出来为止"_qs) || text.contains(u"为止。"_qs));
    if (HasTool("pdftoppm"))
        RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", PdfFile,
                             OutputDir + "/composition-page"});
}

} // namespace
