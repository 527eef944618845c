/*
 * Runs the platform font dialog on a report TFont. The font is turned into a QFont preset through
 * the family mapping. The confirmed choice is written back onto a copy of the original, so fields
 * the dialog does not edit are kept.
 */
#include "windows/FontChooser.h"

#include "platform/graphics/FontMapping.h"

#include <QFontDialog>

std::optional<TFont> ChooseFont(QWidget* parent, const TFont& font)
{
    const QString mappedFamily = MapFontFamily(font.Name());
    QFont preset(mappedFamily);
    // A size of zero or below presets 8 points.
    preset.setPointSize(font.Size() > 0 ? font.Size() : 8);
    preset.setBold(HasStyle(font.Style(), TFontStyle::fsBold));
    preset.setItalic(HasStyle(font.Style(), TFontStyle::fsItalic));
    preset.setUnderline(HasStyle(font.Style(), TFontStyle::fsUnderline));
    preset.setStrikeOut(HasStyle(font.Style(), TFontStyle::fsStrikeOut));

    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, preset, parent);
    if (!confirmed)
        return std::nullopt;

    TFont result = font;
    // "宋体" stays "宋体" when the user kept the family it is drawn with.
    if (chosen.family() != mappedFamily)
        result.SetName(chosen.family());
    // pointSize() is -1 for a font sized in pixels; the original size is then kept.
    if (chosen.pointSize() > 0)
        result.SetSize(chosen.pointSize());
    // The style is rebuilt from the chosen font's four flags only, starting from no style.
    TFontStyles style = 0;
    if (chosen.bold())
        style |= TFontStyles(TFontStyle::fsBold);
    if (chosen.italic())
        style |= TFontStyles(TFontStyle::fsItalic);
    if (chosen.underline())
        style |= TFontStyles(TFontStyle::fsUnderline);
    if (chosen.strikeOut())
        style |= TFontStyles(TFontStyle::fsStrikeOut);
    result.SetStyle(style);
    return result;
}
