/*
 * Tests TCustomVorletPrint::ApplyPrinterSetup against a recording metafile printer made current
 * for each test. SetUp swaps in that printer and a handler that collects messages; TearDown
 * restores both, so each test sees only the device mode and messages its own call produced. The
 * cases cover custom sizes in tenths of a millimetre, paper codes of standard sizes, Default
 * keeping the paper, orientation, a printer without a device mode, and an unusable printer.
 */
#include "component/CustomVorletPrint.h"
#include "component/Page.h"
#include "platform/core/MessageService.h"
#include "platform/printing/MetafilePrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The exact text the unusable-printer case expects as the only message.
const QString printerMessage = QStringLiteral("没有默认选择打印机，或默认打印机不可使！");

// Installs a metafile printer as the current printer and captures messages.
class ApplyPrinterSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto printer = std::make_unique<TMetafilePrinter>();
        // The raw pointer is taken before ownership moves into SetPrinter; it stays valid while
        // that printer is current, until TearDown.
        printer_ = printer.get();
        previousPrinter_ = SetPrinter(std::move(printer));
        previousHandler_ =
            SetMessageHandler([this](const QString& message) { messages_.append(message); });
    }
    void TearDown() override
    {
        // Restored in the reverse order of SetUp.
        SetMessageHandler(std::move(previousHandler_));
        SetPrinter(std::move(previousPrinter_));
    }

    // Dereferenced unchecked, so only for tests where the printer has a device mode.
    TDeviceMode& Mode() { return *printer_->DeviceMode(); }
    void Apply(TPageSize size, double widthMm = 210, double heightMm = 297,
               TPrinterOrientation orientation = TPrinterOrientation::poPortrait)
    {
        report_.ApplyPrinterSetup(size, widthMm, heightMm, orientation);
    }

    TCustomVorletPrint report_;
    TMetafilePrinter* printer_ = nullptr;
    QStringList messages_;

private:
    std::unique_ptr<TPrinter> previousPrinter_;
    TMessageHandler previousHandler_;
};

TEST_F(ApplyPrinterSetup, CustomSizeIsSentInTenthsRoundedHalfToEven)
{
    struct Row
    {
        double mm;
        int tenths;
    };
    // 122.5 and 127.5 tenths are ties: they go to the even neighbour.
    const Row rows[] = {{12.25, 122}, {12.75, 128}, {12.26, 123}, {120, 1200}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mm);
        // Width and height are equal here, so a swap goes unnoticed; the next test covers it.
        Apply(TPageSize::Custom, row.mm, row.mm);
        EXPECT_EQ(Mode().PaperSize, 0);
        EXPECT_EQ(Mode().PaperWidth, row.tenths);
        EXPECT_EQ(Mode().PaperLength, row.tenths);
        const std::uint32_t customFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
        // Only these three bits are checked; other bits may also be set.
        EXPECT_EQ(Mode().Fields & customFields, customFields);
    }
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ApplyPrinterSetup, WidthAndHeightGoToTheirOwnFields)
{
    Apply(TPageSize::Custom, 120, 80);
    EXPECT_EQ(Mode().PaperWidth, 1200);
    EXPECT_EQ(Mode().PaperLength, 800);
}

TEST_F(ApplyPrinterSetup, SizedPapersSendTheirPaperCode)
{
    struct Row
    {
        TPageSize size;
        int code;
    };
    const Row rows[] = {{TPageSize::A3, 8},        {TPageSize::A4, 9},    {TPageSize::A5, 11},
                        {TPageSize::B4, 12},       {TPageSize::B5, 13},   {TPageSize::CSheet, 24},
                        {TPageSize::Executive, 7}, {TPageSize::Letter, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        Apply(row.size);
        EXPECT_EQ(Mode().PaperSize, row.code);
        EXPECT_NE(Mode().Fields & DM_PAPERSIZE, 0u);
    }
}

TEST_F(ApplyPrinterSetup, DefaultLeavesThePrintersPaper)
{
    // A known value set beforehand, so any change to the paper would show.
    Mode().PaperSize = DMPAPER_LETTER;
    Apply(TPageSize::Default);
    EXPECT_EQ(Mode().PaperSize, DMPAPER_LETTER);
}

TEST_F(ApplyPrinterSetup, OrientationIsSet)
{
    Apply(TPageSize::A4, 210, 297, TPrinterOrientation::poLandscape);
    EXPECT_EQ(printer_->Orientation(), TPrinterOrientation::poLandscape);
    Apply(TPageSize::A4, 210, 297, TPrinterOrientation::poPortrait);
    EXPECT_EQ(printer_->Orientation(), TPrinterOrientation::poPortrait);
}

TEST_F(ApplyPrinterSetup, WithoutDeviceModeNothingChangesSilently)
{
    printer_->SetHasDeviceMode(false);
    Apply(TPageSize::Letter, 0, 0, TPrinterOrientation::poLandscape);
    // The orientation belongs to the skipped steps too.
    EXPECT_EQ(printer_->Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ApplyPrinterSetup, UnusablePrinterShowsTheMessageOnceAndReturns)
{
    printer_->SetAvailable(false);
    // The call must return normally, and the message must appear exactly once.
    EXPECT_NO_THROW(Apply(TPageSize::A4));
    EXPECT_EQ(messages_, QStringList{printerMessage});
}

} // namespace
