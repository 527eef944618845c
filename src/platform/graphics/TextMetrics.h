#pragma once
// Where a canvas gets its text measures from: real fonts, or the fixed
// deterministic metrics that layout tests use.
#include <QStringView>
#include <memory>

class TFont;

class TTextMetrics
{
public:
    virtual ~TTextMetrics() = default;
    // Width and height in device pixels of text in font (at the font's resolution).
    virtual int TextWidth(const TFont& font, QStringView text) const = 0;
    virtual int TextHeight(const TFont& font, QStringView text) const = 0;
};

// Deterministic metrics, independent of installed fonts. With P the font's
// character height in pixels (|Height|):
//   - a wide character is P wide. Wide are the UTF-16 code units
//       U+1100..U+115F (hangul jamo),
//       U+2E80..U+A4CF (CJK radicals, punctuation, kana, ideographs, Yi),
//       U+AC00..U+D7A3 (hangul syllables),
//       U+F900..U+FAFF (CJK compatibility ideographs),
//       U+FE30..U+FE4F (CJK compatibility forms),
//       U+FF00..U+FF60 (full-width forms),
//       U+FFE0..U+FFE6 (full-width signs),
//     and every surrogate pair, which counts as one wide character;
//   - every other code unit (a lone surrogate half, box drawing such as
//     "┆" U+2506, geometric shapes such as "◆" U+25C6, control characters)
//     is P / 2 wide (integer division);
//   - a text's width is the sum of its characters' widths;
//   - every text, the empty one included, is P high.
// Style, name and charset play no part.
class TTestTextMetrics final : public TTextMetrics
{
public:
    int TextWidth(const TFont& font, QStringView text) const override;
    int TextHeight(const TFont& font, QStringView text) const override;
};

// Metrics of the installed fonts (Windows names mapped to installed families),
// with each character's advance cached per font: measuring is the hot path.
std::shared_ptr<const TTextMetrics> RealTextMetrics();

// The metrics that new canvases use; the real fonts unless replaced (tests
// install TTestTextMetrics).
std::shared_ptr<const TTextMetrics> DefaultTextMetrics();
void SetDefaultTextMetrics(std::shared_ptr<const TTextMetrics> metrics);
