#include "component/export/XlsxCellStyle.h"

std::uint32_t RgbOf(TColor color)
{
    return ToQColor(color).rgb() & 0xFFFFFFu;
}

TXlsxCellStyle CellStyle(const TFont& font, TColor background, TAlignment alignment, TCellWrap wrap)
{
    TXlsxCellStyle style;
    style.FontName = font.Name();
    style.FontSizePt = font.Size();
    style.FontStyle = font.Style();
    style.FontRgb = RgbOf(font.Color());
    const std::uint32_t fill = RgbOf(background);
    // White is the sheet's own background; a fill would hide its grid.
    if (fill != 0xFFFFFFu)
        style.Fill = fill;
    style.Alignment = alignment;
    style.Wrap = wrap;
    return style;
}
