#pragma once
// Per-font measuring tables shared by the real text metrics and the
// painter canvas: one QFont, its vertical metrics and a cache of character
// advances for every distinct font a run uses. Single (UI) thread only.
#include "platform/graphics/FontMapping.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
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
    // The box the glyphs of text cover when drawn with the text's top-left
    // corner at (0, 0): each character's outline box at its advance, moved by
    // the kerning of its pair. Empty when nothing is inked; nullopt where
    // shaping can do more than kern (joining or reordering scripts, combining
    // marks, controls, surrogates, ligatures).
    std::optional<QRectF> InkBounds(QStringView text);

private:
    // A character's outline box relative to its origin on the baseline.
    struct TGlyphBox
    {
        double Left = 0;
        double Top = 0;
        double Right = 0;
        double Bottom = 0;
        bool Inked = false;
    };

    explicit TFontTable(const TFontRendering& rendering);
    double Advance(char32_t ucs4);
    const TGlyphBox& GlyphBox(char16_t c);
    // How far kerning moves b from where a's advance puts it; nullopt when
    // the pair does not shape to two glyphs.
    std::optional<double> PairShift(char16_t a, char16_t b);

    QFont font_;
    double boldStrokePx_ = 0;
    QFontMetricsF metrics_;
    double ascent_ = 0;
    int heightPx_ = 0;
    std::array<double, 128> ascii_{};
    std::unordered_map<char32_t, double> others_;
    std::unordered_map<char16_t, TGlyphBox> boxes_;
    std::unordered_map<std::uint32_t, std::optional<double>> pairShifts_;
};

// The table of font (built on first use, kept for the program's life).
TFontTable& FontTableFor(const TFont& font);
