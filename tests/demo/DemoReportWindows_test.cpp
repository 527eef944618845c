// The demonstration window with the report windows behind its buttons,
// under the offscreen platform with real clicks: the chosen report in the
// preview window and the settings dialog, the master/detail colouring as
// previewed, settings that stay for the next preview, and the empty preview
// of a window without its database.
#include "DemoWindowFixture.h"

#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/RenderState.h"
#include "component/RowStore.h"
#include "platform/core/Color.h"
#include "platform/graphics/Metafile.h"
#include "windows/ModalDialogs.h"
#include "windows/ReportSettingsDialog.h"
#include "windows/WindowTestSupport.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <map>

namespace {

// Every text a recorded page draws, in drawing order.
QStringList PageTexts(const TMetafile& page)
{
    QStringList texts;
    for (const TMetafile::TRecord& record : page.Records()) {
        if ((record.Op == TMetafile::TOp::TextOut || record.Op == TMetafile::TOp::TextRect) &&
            !record.Text.isEmpty())
            texts << record.Text;
    }
    return texts;
}

// The report the preview window shows, after a click on 预览.
TVorletReport* PreviewedReport()
{
    return PreviewWindow() ? PreviewWindow()->Report() : nullptr;
}

TEST_F(DemoWindowTest, VerticalReportPreviewedAndOpenedInItsSettings)
{
    const auto window = OpenOnTestDatabase();
    TVorletReport& vertical = window->Form().Report(4);
    ChooseReport(*window, u"纵向打印"_qs);

    ClickButton(*window, "Button5");
    ASSERT_EQ(PreviewedReport(), &vertical);
    EXPECT_TRUE(PreviewWindow()->isVisible());
    ASSERT_FALSE(vertical.RenderState().Pages.empty());
    // Its title, then each record as title-value lines.
    const QStringList texts = PageTexts(vertical.RenderState().Pages.front());
    EXPECT_TRUE(texts.contains(u"纵向打印演示"_qs)) << texts.join(u' ').toStdString();
    EXPECT_EQ(texts.count(u"维修企业名称:"_qs), 3) << texts.join(u' ').toStdString();

    TVorletReport* designed = nullptr;
    const auto settings = OnModal<TReportSettingsDialog>([&](TReportSettingsDialog& dialog) {
        designed = &dialog.Report();
        QTest::mouseClick(Child<QPushButton>(dialog, u"close"_qs), Qt::LeftButton);
    });
    ClickButton(*window, "Button4");
    EXPECT_EQ(designed, &vertical);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// The cells a recorded page draws with TextRect (an opaque cell on the
// brush colour), as rows top to bottom, each cell left to right.
struct TDrawnRow
{
    QStringList Texts;
    std::vector<TColor> Backgrounds;
    bool operator==(const TDrawnRow&) const = default;
};

std::vector<TDrawnRow> DrawnRows(const TMetafile& page)
{
    std::map<int, std::map<int, std::pair<QString, TColor>>> cells; // by top, then left
    TColor brush = clWhite;
    for (const TMetafile::TRecord& record : page.Records()) {
        if (record.Op == TMetafile::TOp::SetBrushColor)
            brush = record.Color;
        else if (record.Op == TMetafile::TOp::TextRect)
            cells[record.Rect.Top][record.Rect.Left] = {record.Text, brush};
    }
    std::vector<TDrawnRow> rows;
    for (const auto& [top, row] : cells) {
        TDrawnRow drawn;
        for (const auto& [left, cell] : row) {
            drawn.Texts << cell.first;
            drawn.Backgrounds.push_back(cell.second);
        }
        rows.push_back(drawn);
    }
    return rows;
}

void PrintTo(const TDrawnRow& row, std::ostream* out)
{
    *out << row.Texts.join(u'|').toStdString() << " on";
    for (const TColor colour : row.Backgrounds)
        *out << ' ' << std::hex << colour << std::dec;
}

TEST_F(DemoWindowTest, MasterDetailRowsColouredWhileItIsChosen)
{
    const auto window = OpenOnTestDatabase();
    TVorletReport& report = window->Form().Report(0);
    ClickButton(*window, "Button5");
    ASSERT_NE(PreviewWindow(), nullptr);
    EXPECT_EQ(PreviewWindow()->Report(), &report);
    ASSERT_FALSE(report.RenderState().Pages.empty());
    constexpr TColor W = clWhite, S = clSilver;
    const std::vector<TColor> white(7, W);
    const std::vector<TColor> detail = {W, S, S, S, S, S, W};
    // Each enterprise: its name on a white line, its contracts with grey
    // cells in columns 1 to 5, its asset total on a white line.
    const std::vector<TDrawnRow> expected = {
        {{u"维修企业名称"_qs, u"合同起讫年限"_qs, u"合同号"_qs, u"设备台数"_qs, u"年维修量"_qs,
          u"固定资产"_qs, u"资产合计"_qs},
         white},
        {{u"丙站"_qs, {}, {}, {}, {}, {}, {}}, white},
        {{{}, u"2020-2022"_qs, u"HT3"_qs, u"5"_qs, u"30"_qs, u"￥7.00"_qs, {}}, detail},
        {{{}, {}, {}, {}, {}, {}, u"￥7.00"_qs}, white},
        {{u"乙厂"_qs, {}, {}, {}, {}, {}, {}}, white},
        {{{}, u"2018-2020"_qs, u"HT1"_qs, u"3"_qs, u"10"_qs, u"￥100.50"_qs, {}}, detail},
        {{{}, {}, {}, {}, {}, {}, u"￥100.50"_qs}, white},
        {{u"甲厂"_qs, {}, {}, {}, {}, {}, {}}, white},
        {{{}, u"2019-2021"_qs, u"HT2"_qs, u"4"_qs, u"20"_qs, u"￥50.00"_qs, {}}, detail},
        {{{}, {}, {}, {}, {}, {}, u"￥50.00"_qs}, white},
    };
    EXPECT_EQ(DrawnRows(report.RenderState().Pages.front()), expected);

    // Another report chosen, the master/detail report previewed by the
    // program itself: it keeps its colours.
    ChooseReport(*window, u"多表头"_qs);
    for (TColumn& column : report.Columns())
        column.SetColor(clYellow);
    report.Preview();
    const std::vector<TDrawnRow> rows = DrawnRows(report.RenderState().Pages.front());
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Backgrounds, std::vector<TColor>(7, clYellow)) << "row " << i;
}

TEST_F(DemoWindowTest, ChangeThroughSettingsShowsInTheNextPreview)
{
    const auto window = OpenOnTestDatabase();
    TVorletReport& twoLevel = window->Form().Report(1);
    ChooseReport(*window, u"多表头"_qs);
    ClickButton(*window, "Button5");
    ASSERT_EQ(PreviewedReport(), &twoLevel);
    EXPECT_TRUE(PageTexts(twoLevel.RenderState().Pages.front()).contains(u"企业信息"_qs));

    // 设置: the column titles are no longer printed.
    const auto settings = OnModal<TReportSettingsDialog>([&](TReportSettingsDialog& dialog) {
        QCheckBox* print = Child<QCheckBox>(dialog, u"titlePrint"_qs);
        ASSERT_TRUE(print && print->isChecked());
        QTest::mouseClick(print, Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(dialog, u"close"_qs), Qt::LeftButton);
    });
    ClickButton(*window, "Button4");
    EXPECT_FALSE(twoLevel.ColsTitle().Print());

    // The change stays in the report: every later preview leaves the titles out.
    for (int preview = 1; preview <= 2; ++preview) {
        ClickButton(*window, "Button5");
        ASSERT_EQ(PreviewedReport(), &twoLevel);
        const QStringList texts = PageTexts(twoLevel.RenderState().Pages.front());
        EXPECT_FALSE(texts.contains(u"企业信息"_qs)) << "preview " << preview;
        EXPECT_FALSE(texts.contains(u"维修企业名称"_qs)) << "preview " << preview;
        EXPECT_TRUE(texts.contains(u"丙站"_qs)) << "preview " << preview;
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(DemoWindowTest, WithoutItsDatabaseThePreviewIsEmpty)
{
    QTemporaryDir emptyFolder;
    const auto window = Open([&] { return SqliteFile(emptyFolder.filePath(u"db1"_qs)); });
    ASSERT_EQ(Messages.size(), 1);
    TVorletReport& masterDetail = window->Form().Report(0);
    ClickButton(*window, "Button5");
    ASSERT_EQ(PreviewedReport(), &masterDetail);
    EXPECT_TRUE(masterDetail.RowStore().IsEmpty());
    EXPECT_EQ(masterDetail.PageCountQuery(), 1);
    // The page holds its bands and the column titles, and no row.
    const std::vector<TDrawnRow> rows = DrawnRows(masterDetail.RenderState().Pages.front());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Texts.first(), u"维修企业名称"_qs);
    EXPECT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
}

} // namespace
