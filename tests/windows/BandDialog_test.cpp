// The band dialog over a band list: new and edited bands, their rows, the
// spacing check, and the round trip through the settings dialog.
#include "ModalDialogs.h"
#include "WindowTestSupport.h"
#include "component/Bands.h"
#include "component/VorletReport.h"
#include "windows/BandDialog.h"
#include "windows/BandList.h"
#include "windows/ReportSettingsDialog.h"
#include "windows/SampleImage.h"

#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture whose one band, a right-justified page footer with spacing 3 and its own font, differs
// in every setting from what a new band gets, so each test can tell an edited band from a new or
// an untouched one.
class BandDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TBand& footer = report.Bands().Add();
        footer.SetText(QStringLiteral("第|#|页"));
        footer.SetBandType(TBandType::PageFooter);
        footer.SetAlignment(TAlignment::taRightJustify);
        footer.SetSpace(3);
        TFont font;
        font.SetName(QStringLiteral("隶书"));
        font.SetHeight(-16);
        footer.SetFont(font);
        // Fill runs after the band exists, since the list shows only what it read from the report;
        // every test starts with exactly one row.
        list.Fill();
    }

    std::unique_ptr<TBandDialog> Open(int index)
    {
        // The dialog works on the fixture's report and list, so OK writes straight into both;
        // index is either TBandDialog::NewBand or the position of the band to edit. It is shown so
        // that clicks reach its buttons.
        auto dialog = std::make_unique<TBandDialog>(report, list, index);
        dialog->show();
        return dialog;
    }

    // Declared before the list, so it is built first and destroyed last; the list is bound to it
    // at construction.
    TVorletReport report;
    TBandList list{report};
};

TEST_F(BandDialogTest, NewBandWithoutChangesGetsTheDialogDefaults)
{
    auto dialog = Open(TBandDialog::NewBand);
    EXPECT_EQ(dialog->windowTitle(), "设置标题");
    EXPECT_EQ(dialog->size(), QSize(303, 167));
    // OK with no field touched: the band appended at index 1 carries the dialog's starting values.
    QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);

    ASSERT_EQ(report.Bands().Count(), 2);
    const TBand& band = report.Bands().Items(1);
    EXPECT_EQ(band.Text(), "");
    EXPECT_EQ(band.BandType(), TBandType::ReportTitle);
    // The list starts at "居左", unlike a band made in code (centred).
    EXPECT_EQ(band.Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(band.Space(), 0);
    EXPECT_EQ(band.Font(), TFont());
    // The list gains its row at once, without another Fill.
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.Row(1), (TBandRow{"", "报表标题", "居左", "0"}));
}

TEST_F(BandDialogTest, EditShowsTheRowAndTheBandFontAndWritesBoth)
{
    auto dialog = Open(0);
    // Editing band 0 loads every control from it: type, alignment, spacing text and title, and the
    // sample takes the band's font.
    EXPECT_EQ(Child<QComboBox>(*dialog, "bandType")->currentText(), "页脚");
    EXPECT_EQ(Child<QComboBox>(*dialog, "bandAlignment")->currentText(), "居右");
    EXPECT_EQ(Child<QLineEdit>(*dialog, "bandSpace")->text(), "3");
    EXPECT_EQ(Child<QLineEdit>(*dialog, "bandTitle")->text(), "第|#|页");
    EXPECT_EQ(Child<TSampleImage>(*dialog, "bandFontSample")->Font(),
              report.Bands().Items(0).Font());

    // The type list runs in its own order: entry 3 is "明细表头".
    ChooseComboEntry(Child<QComboBox>(*dialog, "bandType"), 3);
    // Alignment entry 2 is the centred one, as the expected "居中" row shows.
    ChooseComboEntry(Child<QComboBox>(*dialog, "bandAlignment"), 2);
    RetypeField(Child<QLineEdit>(*dialog, "bandTitle"), "合计");
    QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);

    // Editing replaces the band in place: the count stays 1, and the font, never touched, stays
    // the footer's.
    ASSERT_EQ(report.Bands().Count(), 1);
    const TBand& band = report.Bands().Items(0);
    EXPECT_EQ(band.BandType(), TBandType::DetailHeader);
    EXPECT_EQ(band.Alignment(), TAlignment::taCenter);
    EXPECT_EQ(band.Text(), "合计");
    EXPECT_EQ(band.Font().Name(), "隶书");
    EXPECT_EQ(list.Row(0), (TBandRow{"合计", "明细表头", "居中", "3"}));
}

TEST_F(BandDialogTest, TitleIsDrawnCentredInTheSample)
{
    auto dialog = Open(TBandDialog::NewBand);
    auto* sample = Child<TSampleImage>(*dialog, "bandFontSample");
    const QColor background = ToQColor(TSampleImage::BackgroundColor);
    RetypeField(Child<QLineEdit>(*dialog, "bandTitle"), "WWW");
    // Ink about the middle, none in the corners.
    bool inkInMiddle = false;
    // Scans an 11 by 7 pixel box around the sample's centre; any pixel off the background counts
    // as ink.
    for (int x = sample->ClientWidth() / 2 - 5; x <= sample->ClientWidth() / 2 + 5; ++x) {
        for (int y = sample->ClientHeight() / 2 - 3; y <= sample->ClientHeight() / 2 + 3; ++y)
            inkInMiddle |= sample->Picture().pixelColor(x, y) != background;
    }
    EXPECT_TRUE(inkInMiddle);
    // Pixel (2, 2), near the top left corner, stays background.
    EXPECT_EQ(sample->Picture().pixelColor(2, 2), background);

    // An emptied title leaves a blank sample.
    auto* title = Child<QLineEdit>(*dialog, "bandTitle");
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Delete);
    // The emptied title must give, pixel for pixel, a picture of the sample's client size filled
    // with the background.
    QImage blank(sample->ClientWidth(), sample->ClientHeight(), QImage::Format_RGB32);
    blank.fill(background);
    EXPECT_EQ(sample->Picture(), blank);
}

TEST_F(BandDialogTest, FontChooserChangesTheSampleOnlyWhenConfirmed)
{
    auto dialog = Open(0);
    auto* sample = Child<TSampleImage>(*dialog, "bandFontSample");
    const TFont own = report.Bands().Items(0).Font();

    // The handler answers the chooser that the next click opens. A Cancel must leave the sample at
    // the band's own font.
    const auto chooser = OnModal<QFontDialog>(
        [](QFontDialog& chooser) { ClickStandardButton(chooser, QDialogButtonBox::Cancel); });
    QTest::mouseClick(Child<QPushButton>(*dialog, "changeFont"), Qt::LeftButton);
    EXPECT_EQ(sample->Font(), own);

    const auto chooser2 = OnModal<QFontDialog>([](QFontDialog& chooser) {
        // A fresh font of the chooser's family at 20 points, so only the size tells the pick
        // apart.
        QFont font(chooser.currentFont().family());
        font.setPointSize(20);
        chooser.setCurrentFont(font);
        ClickStandardButton(chooser, QDialogButtonBox::Ok);
    });
    QTest::mouseClick(Child<QPushButton>(*dialog, "changeFont"), Qt::LeftButton);
    EXPECT_EQ(sample->Font().Size(), 20);
    EXPECT_EQ(report.Bands().Items(0).Font(), own) << "written only on OK";
    QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
    // Only OK copies the sample's font into the band.
    EXPECT_EQ(report.Bands().Items(0).Font().Size(), 20);
}

TEST_F(BandDialogTest, CancelWritesNothing)
{
    // Runs once for a new band and once for band 0; the index is streamed into every failure to
    // show which pass broke.
    for (int index : {TBandDialog::NewBand, 0}) {
        auto dialog = Open(index);
        RetypeField(Child<QLineEdit>(*dialog, "bandTitle"), "x");
        RetypeField(Child<QLineEdit>(*dialog, "bandSpace"), "9");
        QTest::mouseClick(Child<QPushButton>(*dialog, "cancel"), Qt::LeftButton);
        ASSERT_EQ(report.Bands().Count(), 1) << index;
        EXPECT_EQ(list.topLevelItemCount(), 1) << index;
        EXPECT_EQ(report.Bands().Items(0).Text(), "第|#|页") << index;
        EXPECT_EQ(list.Row(0).SpaceText, "3") << index;
    }
}

TEST_F(BandDialogTest, SpacingThatIsNoNumberWritesNeitherRowNorBand)
{
    auto dialog = Open(TBandDialog::NewBand);
    RetypeField(Child<QLineEdit>(*dialog, "bandTitle"), "新");
    RetypeField(Child<QLineEdit>(*dialog, "bandSpace"), "1,5");
    // Two tries show that the error repeats on every OK, and that the dialog stays open without
    // writing a band or a row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Shared, so the message box handler can hand back the text after the box has closed.
        auto message = std::make_shared<QString>();
        const auto messageBox = ExpectMessageBox(message);
        QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
        EXPECT_EQ(*message, "'1,5' is not a valid floating point value");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(report.Bands().Count(), 1);
        EXPECT_EQ(list.topLevelItemCount(), 1);
    }

    // "1.50" parses; OK appends the band with spacing 1.5.
    RetypeField(Child<QLineEdit>(*dialog, "bandSpace"), "1.50");
    QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
    ASSERT_EQ(report.Bands().Count(), 2);
    EXPECT_EQ(report.Bands().Items(1).Space(), 1.5);
    // The row keeps the text as typed until the list is filled again.
    EXPECT_EQ(list.Row(1).SpaceText, "1.50");
    // Fill rebuilds the rows from the bands' numbers, so the trailing zero goes.
    list.Fill();
    EXPECT_EQ(list.Row(1).SpaceText, "1.5");
}

TEST(BandDialogRoundTrip, SpacingTypedInTheDialogShowsShortWhenTheSettingsReopen)
{
    TVorletReport report;
    {
        // The braced scope destroys the first settings dialog before the report is shown again.
        TReportSettingsDialog settings(report, {});
        settings.show();
        auto* list = Child<TBandList>(settings, "bandList");
        // The handler types 1.50 and confirms the band dialog that AddBand opens modally.
        const auto bandDialog = OnModal<TBandDialog>([](TBandDialog& band) {
            RetypeField(Child<QLineEdit>(band, "bandSpace"), "1.50");
            QTest::mouseClick(Child<QPushButton>(band, "ok"), Qt::LeftButton);
        });
        list->AddBand();
        EXPECT_EQ(list->Row(0).SpaceText, "1.50");
    }
    // A new dialog builds its list from the report alone, so the row shows the stored 1.5.
    TReportSettingsDialog reopened(report, {});
    reopened.show();
    EXPECT_EQ(Child<TBandList>(reopened, "bandList")->Row(0).SpaceText, "1.5");
}

} // namespace
