#pragma once
// How one spreadsheet cell looks: font, fill, alignment, wrapping and number
// format, as one comparable value; the workbook makes one spreadsheet format
// per distinct style.
#include "platform/core/Alignment.h"
#include "platform/core/Color.h"
#include "platform/graphics/Font.h"

#include <QString>
#include <cstdint>
#include <optional>

enum class TCellWrap
{
    SingleLine,
    Wrapped
};

struct TXlsxCellStyle
{
    QString FontName;
    int FontSizePt = 0;
    TFontStyles FontStyle = 0;
    std::uint32_t FontRgb = 0;         // 0xRRGGBB
    std::optional<std::uint32_t> Fill; // 0xRRGGBB; none on the sheet's white
    TAlignment Alignment = TAlignment::taLeftJustify;
    TCellWrap Wrap = TCellWrap::SingleLine;
    QString NumberFormat; // empty: General

    bool operator==(const TXlsxCellStyle&) const = default;
};

// A colour as 0xRRGGBB (system colours as they draw).
std::uint32_t RgbOf(TColor color);

// The style of a text in font on a background of color (white is no fill).
TXlsxCellStyle CellStyle(const TFont& font, TColor background, TAlignment alignment,
                         TCellWrap wrap = TCellWrap::SingleLine);
