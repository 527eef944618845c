#include "component/Page.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

namespace {

// One row of the expected paper table. A sheet of nullopt means the size sets no sheet; paperCode
// is nullopt for Default, while Custom asks for code 0.
struct PaperRow
{
    const char* name;
    TPageSize size;
    std::optional<double> widthMm;
    std::optional<double> heightMm;
    std::optional<int> paperCode;
};

// The sheet each size sets and the printer paper code it asks for. CSheet is
// a 100 mm square in the page setup though the printer's C sheet is larger.
const PaperRow paperRows[] = {
    {"A3", TPageSize::A3, 297, 420, DMPAPER_A3},
    {"A4", TPageSize::A4, 210, 297, DMPAPER_A4},
    {"A5", TPageSize::A5, 148, 210, DMPAPER_A5},
    {"B4", TPageSize::B4, 250, 354, DMPAPER_B4},
    {"B5", TPageSize::B5, 182, 257, DMPAPER_B5},
    {"CSheet", TPageSize::CSheet, 100, 100, DMPAPER_CSHEET},
    {"Custom", TPageSize::Custom, std::nullopt, std::nullopt, 0},
    {"Default", TPageSize::Default, std::nullopt, std::nullopt, std::nullopt},
    {"Executive", TPageSize::Executive, 190.5, 254, DMPAPER_EXECUTIVE},
    {"Letter", TPageSize::Letter, 215.9, 279.4, DMPAPER_LETTER},
};

TEST(PaperInfo, TableOfSheetsAndPaperCodes)
{
    for (const PaperRow& row : paperRows) {
        SCOPED_TRACE(row.name);
        const TPaperInfo& info = PaperInfo(row.size);
        EXPECT_EQ(info.PaperCode, row.paperCode);
        // Asserted so the sheet is read below only when both sides have one.
        ASSERT_EQ(info.Sheet.has_value(), row.widthMm.has_value());
        if (info.Sheet) {
            EXPECT_DOUBLE_EQ(info.Sheet->WidthMm, *row.widthMm);
            EXPECT_DOUBLE_EQ(info.Sheet->HeightMm, *row.heightMm);
        }
    }
}

TEST(Page, NewPageIsA4PortraitWithTenMillimetreMargins)
{
    const TPage page;
    EXPECT_EQ(page.LeftMargin(), 10);
    EXPECT_EQ(page.RightMargin(), 10);
    EXPECT_EQ(page.TopMargin(), 10);
    EXPECT_EQ(page.BottomMargin(), 10);
    EXPECT_EQ(page.PageSize(), TPageSize::A4);
    EXPECT_EQ(page.Width(), 210);
    EXPECT_EQ(page.Height(), 297);
    EXPECT_EQ(page.Orientation(), TPrinterOrientation::poPortrait);
}

TEST(Page, PageSizeSetsTheSheetOfSizedPapers)
{
    for (const PaperRow& row : paperRows) {
        SCOPED_TRACE(row.name);
        // A fresh A4 page per row, which is why value_or gives 210 × 297 for the two sizes that
        // set no sheet.
        TPage page; // A4 before: Custom and Default keep 210 × 297
        page.SetPageSize(row.size);
        EXPECT_EQ(page.PageSize(), row.size);
        EXPECT_DOUBLE_EQ(page.Width(), row.widthMm.value_or(210));
        EXPECT_DOUBLE_EQ(page.Height(), row.heightMm.value_or(297));
    }
}

TEST(Page, LengthsTakeEffectOnlyForCustom)
{
    TPage page;
    page.SetPageSize(TPageSize::Letter);
    page.SetWidth(100);
    page.SetHeight(50);
    // Under Letter the setters are ignored and the sheet stays 215.9 × 279.4.
    EXPECT_DOUBLE_EQ(page.Width(), 215.9);
    EXPECT_DOUBLE_EQ(page.Height(), 279.4);

    page.SetPageSize(TPageSize::Custom); // keeps Letter's sheet
    EXPECT_DOUBLE_EQ(page.Width(), 215.9);
    page.SetWidth(100);
    page.SetHeight(50);
    EXPECT_EQ(page.Width(), 100);
    EXPECT_EQ(page.Height(), 50);

    page.SetPageSize(TPageSize::Default); // keeps the custom sheet, ignores lengths
    page.SetWidth(70);
    EXPECT_EQ(page.Width(), 100);
    EXPECT_EQ(page.Height(), 50);
}

// Landscape is kept apart from the lengths: the sheet stays 210 wide and 297 high.
TEST(Page, OrientationDoesNotSwapTheSheet)
{
    TPage page;
    page.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_EQ(page.Width(), 210);
    EXPECT_EQ(page.Height(), 297);
}

TEST(PageAssign, CustomSizeArrivesBecausePageSizeIsSetFirst)
{
    TPage source;
    source.SetLeftMargin(5);
    source.SetRightMargin(6);
    source.SetTopMargin(7);
    source.SetBottomMargin(8);
    source.SetPageSize(TPageSize::Custom);
    source.SetWidth(120);
    source.SetHeight(80);
    source.SetOrientation(TPrinterOrientation::poLandscape);

    TPage target; // A4
    // Had the lengths been copied before the size, the A4 target would have ignored them and kept
    // 210 × 297.
    target.Assign(source);
    EXPECT_EQ(target.PageSize(), TPageSize::Custom);
    EXPECT_EQ(target.Width(), 120);
    EXPECT_EQ(target.Height(), 80);
    EXPECT_EQ(target.LeftMargin(), 5);
    EXPECT_EQ(target.RightMargin(), 6);
    EXPECT_EQ(target.TopMargin(), 7);
    EXPECT_EQ(target.BottomMargin(), 8);
    EXPECT_EQ(target.Orientation(), TPrinterOrientation::poLandscape);
}

TEST(PageAssign, SizedPaperTakesItsOwnSheet)
{
    TPage source;
    source.SetPageSize(TPageSize::A5);
    TPage target;
    target.SetPageSize(TPageSize::Custom);
    target.SetWidth(120);
    target.SetHeight(80);
    target.Assign(source);
    EXPECT_EQ(target.PageSize(), TPageSize::A5);
    // The A5 sheet replaces the target's custom 120 × 80.
    EXPECT_EQ(target.Width(), 148);
    EXPECT_EQ(target.Height(), 210);
}

TEST(PageAssign, DefaultSizeKeepsTheTargetsSheet)
{
    // A Default source's lengths are not taken: they only apply to Custom.
    TPage source;
    source.SetPageSize(TPageSize::Custom);
    source.SetWidth(120);
    source.SetHeight(80);
    source.SetPageSize(TPageSize::Default);
    TPage target;
    target.Assign(source);
    EXPECT_EQ(target.PageSize(), TPageSize::Default);
    EXPECT_EQ(target.Width(), 210);
    EXPECT_EQ(target.Height(), 297);
}

TEST(PageAssign, UnrelatedSourceIsRefused)
{
    TPage page;
    try {
        // A font is no page, so Assign refuses it with a conversion error naming both classes.
        page.Assign(TFont());
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TFont to a TPage"));
    }
}

} // namespace
