/*
 * Maps each page size to its sheet in millimetres and its printer paper code, and keeps a page's
 * width and height in step with its size. Sizes with a sheet set the dimensions, and only Custom
 * lets SetWidth and SetHeight change them.
 */
#include "component/Page.h"

#include <array>

const TPaperInfo& PaperInfo(TPageSize pageSize)
{
    // Indexed by the ordinal of TPageSize. CSheet sets a 100 × 100 mm page
    // while the printer is asked for its (much larger) C sheet.
    static const std::array<TPaperInfo, 10> table{{
        {TPaperInfo::TSheetMm{297, 420}, DMPAPER_A3},          // A3
        {TPaperInfo::TSheetMm{210, 297}, DMPAPER_A4},          // A4
        {TPaperInfo::TSheetMm{148, 210}, DMPAPER_A5},          // A5
        {TPaperInfo::TSheetMm{250, 354}, DMPAPER_B4},          // B4
        {TPaperInfo::TSheetMm{182, 257}, DMPAPER_B5},          // B5
        {TPaperInfo::TSheetMm{100, 100}, DMPAPER_CSHEET},      // CSheet
        {std::nullopt, 0},                                     // Custom
        {std::nullopt, std::nullopt},                          // Default
        {TPaperInfo::TSheetMm{190.5, 254}, DMPAPER_EXECUTIVE}, // Executive
        {TPaperInfo::TSheetMm{215.9, 279.4}, DMPAPER_LETTER},  // Letter
    }};
    // at() throws for an ordinal past the table instead of reading outside it.
    return table.at(static_cast<size_t>(pageSize));
}

TPage::TPage()
{
    // Starting on A4 fills width and height from the table.
    SetPageSize(TPageSize::A4);
}

void TPage::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TPage*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    leftMarginMm_ = other->leftMarginMm_;
    rightMarginMm_ = other->rightMarginMm_;
    topMarginMm_ = other->topMarginMm_;
    bottomMarginMm_ = other->bottomMarginMm_;
    // The size must come first: for Custom, the following SetHeight and SetWidth then accept the
    // copied dimensions. For other sizes they are ignored, and the table's values stand.
    SetPageSize(other->pageSize_);
    SetHeight(other->heightMm_);
    SetWidth(other->widthMm_);
    orientation_ = other->orientation_;
}

void TPage::SetPageSize(TPageSize pageSize)
{
    pageSize_ = pageSize;
    // Custom and Default have no sheet, so switching to them keeps the current width and height.
    if (const auto& sheet = PaperInfo(pageSize).Sheet) {
        widthMm_ = sheet->WidthMm;
        heightMm_ = sheet->HeightMm;
    }
}

void TPage::SetHeight(double mm)
{
    if (pageSize_ == TPageSize::Custom)
        heightMm_ = mm;
}

void TPage::SetWidth(double mm)
{
    if (pageSize_ == TPageSize::Custom)
        widthMm_ = mm;
}
