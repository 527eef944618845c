#pragma once
// Colours as 0x00BBGGRR values; system colours are 0xFF000000 | index,
// clNone 0x1FFFFFFF, clDefault 0x20000000.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

using TColor = std::int32_t;

constexpr TColor RGBColor(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clLtGray = 0xC0C0C0,
                 clDkGray = 0x808080, clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
                 clMedGray = 0xA4A0A0;

constexpr TColor SystemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | unsigned(index));
}
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                 clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                 clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                 clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                 clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                 clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16),
                 clGrayText = SystemColor(17), clBtnText = SystemColor(18),
                 clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                 cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22),
                 clInfoText = SystemColor(23), clInfoBk = SystemColor(24),
                 clHotLight = SystemColor(26), clGradientActiveCaption = SystemColor(27),
                 clGradientInactiveCaption = SystemColor(28), clMenuHighlight = SystemColor(29),
                 clMenuBar = SystemColor(30);
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// The colour a value draws as: system colours map to fixed, classic RGB values.
QColor ToQColor(TColor color);

// Name tables for files and dialogs: every standard, extended and system
// colour, clNone and clDefault.
std::optional<QString> ColorToIdent(TColor color);
std::optional<TColor> IdentToColor(const QString& name);
// The named colours as a colour picker lists them: standard, extended, then
// system colours, each value once (clSilver, not also clLtGray); without
// clNone and clDefault.
std::vector<TColor> PickerColors();
