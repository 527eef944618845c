#pragma once
// Per-font measuring tables shared by the real text metrics and the
// painter canvas: one QFont, its vertical metrics and a cache of character
// advances for every distinct font a run uses. Single (UI) thread only.
#include "platform/FontMapping.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <array>
#include <unordered_map>

class TFont;

class TFontTable
{
public:
    explicit TFontTable(const TFont& font);

    const QFont& Font() const { return font_; }
    // Width of the stroke that makes bold (0: none), see TFontRendering.
    double BoldStrokePx() const { return boldStrokePx_; }
    double Ascent() const { return ascent_; }
    // Ascent + descent, whole pixels.
    int HeightPx() const { return heightPx_; }
    // Sum of the characters' advances, rounded half to even. No kerning, so
    // a text measures the same as the sum of its pieces (within rounding).
    int TextWidth(QStringView text);

private:
    explicit TFontTable(const TFontRendering& rendering);
    double Advance(char32_t ucs4);

    QFont font_;
    double boldStrokePx_ = 0;
    QFontMetricsF metrics_;
    double ascent_ = 0;
    int heightPx_ = 0;
    std::array<double, 128> ascii_{};
    std::unordered_map<char32_t, double> others_;
};

// The table of font (built on first use, kept for the program's life).
TFontTable& FontTableFor(const TFont& font);
