#include "platform/core/Color.h"

#include <algorithm>
#include <array>

namespace {

struct TColorName
{
    TColor Value;
    const char* Name;
};

// One table serves both directions. Where two names share a value
// (clSilver/clLtGray, clGray/clDkGray) the first one is the name written.
constexpr std::array<TColorName, 54> ColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

// Fixed values of the system colours (index = system colour number), the
// classic scheme of the desktop the reports were designed on. Index 25 is
// unused and draws black.
constexpr std::array<unsigned, 31> SystemRgb{{
    0xC8C8C8, // clScrollBar
    0x000000, // clBackground
    0x99B4D1, // clActiveCaption
    0xBFCDDB, // clInactiveCaption
    0xF0F0F0, // clMenu
    0xFFFFFF, // clWindow
    0x646464, // clWindowFrame
    0x000000, // clMenuText
    0x000000, // clWindowText
    0x000000, // clCaptionText
    0xB4B4B4, // clActiveBorder
    0xF4F7FC, // clInactiveBorder
    0xABABAB, // clAppWorkSpace
    0x0078D7, // clHighlight
    0xFFFFFF, // clHighlightText
    0xF0F0F0, // clBtnFace
    0xA0A0A0, // clBtnShadow
    0x6D6D6D, // clGrayText
    0x000000, // clBtnText
    0x000000, // clInactiveCaptionText
    0xFFFFFF, // clBtnHighlight
    0x696969, // cl3DDkShadow
    0xE3E3E3, // cl3DLight
    0x000000, // clInfoText
    0xFFFFE1, // clInfoBk
    0x000000, // (unused)
    0x0066CC, // clHotLight
    0xB9D1EA, // clGradientActiveCaption
    0xD7E4F2, // clGradientInactiveCaption
    0x3399FF, // clMenuHighlight
    0xF0F0F0, // clMenuBar
}};

} // namespace

QColor ToQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return QColor(Qt::black);
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u) {
        const std::uint32_t index = bits & 0x00FFFFFFu;
        // SystemRgb holds 0xRRGGBB, as the scheme is usually written.
        return index < SystemRgb.size() ? QColor::fromRgb(SystemRgb[index]) : QColor(Qt::black);
    }
    // Plain colours are 0x00BBGGRR; a palette-relative high byte draws as the RGB below it.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

std::optional<QString> ColorToIdent(TColor color)
{
    for (const TColorName& entry : ColorNames) {
        if (entry.Value == color)
            return QString::fromLatin1(entry.Name);
    }
    return std::nullopt;
}

std::optional<TColor> IdentToColor(const QString& name)
{
    // Names in files are matched regardless of case, as hand-edited files write them.
    for (const TColorName& entry : ColorNames) {
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Value;
    }
    return std::nullopt;
}

std::vector<TColor> PickerColors()
{
    std::vector<TColor> colors;
    for (const TColorName& entry : ColorNames) {
        const bool listed = std::find(colors.begin(), colors.end(), entry.Value) != colors.end();
        if (!listed && entry.Value != clNone && entry.Value != clDefault)
            colors.push_back(entry.Value);
    }
    return colors;
}
