#pragma once
// Font names of reports written on Windows ("宋体", "MS Sans Serif") mapped
// to the families installed here, so Chinese text never draws as boxes.
#include <QFont>
#include <QString>
#include <QStringList>

class TFont;

// The installed family that draws a font named name, chosen from
// installedFamilies:
//   宋体, SimSun, 新宋体, NSimSun      -> Noto Serif CJK SC, else WenQuanYi Zen Hei
//   黑体, SimHei, 微软雅黑, Microsoft YaHei -> WenQuanYi Micro Hei
//   隶书, 华文中宋, 楷体(_GB2312), 仿宋(_GB2312) and any other name with
//   a CJK character                    -> WenQuanYi Zen Hei
//   MS Sans Serif, Arial, Tahoma, Verdana, Segoe UI -> DejaVu Sans
//   Times New Roman                    -> DejaVu Serif
//   Courier New                        -> DejaVu Sans Mono
//   any other name                     -> itself when installed, else DejaVu Sans.
// A choice that is not installed falls back to the next family that draws
// the same script (a CJK family for CJK names). Names match regardless of case.
QString MapFontFamily(const QString& name, const QStringList& installedFamilies);
// The same, against the families of the running application's font database.
QString MapFontFamily(const QString& name);

// The installed family that draws Chinese when the chosen family cannot;
// empty when no CJK family is installed.
QString CjkFallbackFamily(const QStringList& installedFamilies);
QString CjkFallbackFamily();

// True when family has a bold face of its own (the Chinese families
// usually have not).
bool HasBoldFace(const QString& family);

// How font is drawn: the QFont, and the width of the stroke that thickens
// glyphs drawn in bold from a face that has no bold of its own.
struct TFontRendering
{
    QFont Font;
    // Pixels; 0 when every bold glyph comes out bold without help. Advances
    // stay those of the regular glyphs (the stroke adds a 48th of the em on
    // each side).
    double BoldStrokePx = 0;
};

// The QFont that draws font: the mapped family with the CJK fallback behind
// it, the pixel size of the font's Height, and its styles.
//   Height < 0: character (em) height in pixels, used as the pixel size.
//   Height > 0: cell height (ascent + descent); the pixel size is scaled so
//               the family's ascent + descent comes to Height.
//   Height = 0: the default size, 8 points at the font's PixelsPerInch.
// Text is drawn without hinting so widths scale exactly with the size.
// Bold where the family has no bold face: the regular glyphs, stroked one
// 24th of the pixel size wide (the thickening of FreeType's synthetic
// bold). Bold in a family with a bold face uses it; characters that fall
// back to a family without one (Chinese in a Latin font) are thickened by
// Qt below 64-pixel glyphs and stroked from there up, where Qt stops.
TFontRendering ResolveFont(const TFont& font);
QFont ToQFont(const TFont& font);
