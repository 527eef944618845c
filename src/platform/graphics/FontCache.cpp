/*
 * Builds one measuring table per distinct font and keeps it: the QFont from ResolveFont, its
 * metrics, and tables of character advances, glyph outline boxes and kerning shifts of character
 * pairs, each filled on demand. TextWidth adds up advances. InkBounds walks a text with the
 * advances plus each pair's shift and merges the glyph boxes, giving up on characters or pairs
 * whose shaping does more than kern. FontTableFor keys the tables by the settings that change the
 * QFont, and returns the last table at once when the next font matches it.
 */
#include "platform/graphics/FontCache_p.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHashFunctions>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// What decides the QFont: charset and colour do not.
struct TFontKey
{
    QString Name;
    int Height = 0;
    int DefaultPpi = 0; // only for Height 0, whose size depends on the resolution
    TFontStyles Style = 0;
    TFontPitch Pitch = TFontPitch::fpDefault;
    bool operator==(const TFontKey&) const = default;

    // Compares with a font without building a key, so the shortcut in FontTableFor copies no name
    // string. It must agree with KeyOf.
    bool Matches(const TFont& font) const
    {
        return Height == font.Height() && Style == font.Style() && Pitch == font.Pitch() &&
               DefaultPpi == (font.Height() == 0 ? font.PixelsPerInch() : 0) && Name == font.Name();
    }
};

struct TFontKeyHash
{
    std::size_t operator()(const TFontKey& key) const
    {
        return qHashMulti(0, key.Name, key.Height, key.DefaultPpi, key.Style, int(key.Pitch));
    }
};

// Characters whose glyph is the character's own, placed at its advance
// (give or take kerning): no joining, reordering, combining or invisible
// formatting characters.
bool IsPlainCharacter(char16_t c)
{
    // Surrogates fall outside every accepted range, so a character beyond the basic plane is never
    // plain.
    if (c < 0x20)
        return false;
    if (c <= 0x7E)
        return true;
    if (c < 0xA0)
        return false;
    if (c <= 0x2FF)
        return c != 0xAD; // the soft hyphen shows only where a line breaks
    if (c >= 0x370 && c <= 0x3FF)
        return true; // Greek
    if (c >= 0x400 && c <= 0x52F)
        return c < 0x483 || c > 0x489; // Cyrillic without its combining marks
    if (c >= 0x2010 && c <= 0x2027)
        return true; // dashes, quotes, bullets, ellipsis
    if (c >= 0x2030 && c <= 0x205E)
        return true;
    if (c >= 0x20A0 && c <= 0x20CF)
        return true; // currency signs
    if (c >= 0x2100 && c <= 0x2BFF)
        return true; // letter-like, number forms, arrows, mathematical, boxes, shapes
    if (c >= 0x3000 && c <= 0x9FFF)
        // CJK punctuation, kana, CJK ideographs, without the combining
        // tone and voicing marks
        return !(c >= 0x302A && c <= 0x302F) && c != 0x3099 && c != 0x309A;
    if (c >= 0xAC00 && c <= 0xD7A3)
        return true; // hangul syllables
    if (c >= 0xF900 && c <= 0xFAFF)
        return true;                   // CJK compatibility ideographs
    return c >= 0xFF01 && c <= 0xFFEE; // full- and half-width forms
}

TFontKey KeyOf(const TFont& font)
{
    // Only a Height of 0 keeps the resolution in the key. A font with the same nonzero Height at
    // two resolutions therefore shares one table.
    return {font.Name(), font.Height(), font.Height() == 0 ? font.PixelsPerInch() : 0, font.Style(),
            font.Pitch()};
}

} // namespace

TFontTable::TFontTable(const TFont& font) : TFontTable(ResolveFont(font)) {}

TFontTable::TFontTable(const TFontRendering& rendering)
    : font_(rendering.Font), boldStrokePx_(rendering.BoldStrokePx), metrics_(rendering.Font)
{
    // Ascent and whole-pixel height are read once. Advances of the first 128 code units are filled
    // now, and all others on demand.
    ascent_ = metrics_.ascent();
    heightPx_ = QFontMetrics(font_).height();
    for (char16_t c = 0; c < ascii_.size(); ++c)
        ascii_[c] = metrics_.horizontalAdvance(QChar(c));
}

double TFontTable::Advance(char32_t ucs4)
{
    // Other code points are measured once and cached in others_. A code point beyond the basic
    // plane is measured as its surrogate pair.
    if (ucs4 < ascii_.size())
        return ascii_[ucs4];
    auto it = others_.find(ucs4);
    if (it == others_.end()) {
        double advance = 0;
        if (QChar::requiresSurrogates(ucs4)) {
            const char16_t pair[2] = {QChar::highSurrogate(ucs4), QChar::lowSurrogate(ucs4)};
            advance = metrics_.horizontalAdvance(QString::fromUtf16(pair, 2));
        } else {
            advance = metrics_.horizontalAdvance(QChar(char16_t(ucs4)));
        }
        it = others_.emplace(ucs4, advance).first;
    }
    return it->second;
}

int TFontTable::TextWidth(QStringView text)
{
    double width = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // A high surrogate followed by a low one counts as one code point. A lone surrogate is
        // measured as itself.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            width += Advance(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
            width += Advance(c);
        }
    }
    // nearbyint uses the current rounding mode, which is half to even by default: 10.5 gives 10
    // and 11.5 gives 12.
    return static_cast<int>(std::nearbyint(width));
}

const TFontTable::TGlyphBox& TFontTable::GlyphBox(char16_t c)
{
    auto it = boxes_.find(c);
    if (it == boxes_.end()) {
        const QRectF outline = metrics_.boundingRect(QChar(c));
        TGlyphBox box;
        // A glyph with a zero-width or zero-height outline counts as not inked, and its box stays
        // zero.
        box.Inked = outline.width() > 0 && outline.height() > 0;
        if (box.Inked) {
            box.Left = outline.left();
            box.Top = outline.top();
            box.Right = outline.right();
            box.Bottom = outline.bottom();
        }
        it = boxes_.emplace(c, box).first;
    }
    return it->second;
}

std::optional<double> TFontTable::PairShift(char16_t a, char16_t b)
{
    // a in the high 16 bits and b in the low 16 bits give one key per ordered pair.
    const std::uint32_t key = (std::uint32_t(a) << 16) | b;
    auto it = pairShifts_.find(key);
    if (it != pairShifts_.end())
        return it->second;
    // Texts of many different characters meet many pairs: past this many the
    // table stops growing and unknown pairs count as not plain.
    constexpr std::size_t maxPairs = 1 << 16;
    if (pairShifts_.size() >= maxPairs)
        return std::nullopt;
    const QChar pair[2] = {QChar(a), QChar(b)};
    // The two characters are laid out as one line so Qt applies kerning. The shift is the gap
    // between the two glyph positions minus a's advance: positions 0 and 6.5 with an advance of 7
    // give -0.5.
    QTextLayout layout(QString(pair, 2), font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<QPointF> positions;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const QPointF& position : run.positions())
            positions.push_back(position);
    std::optional<double> shift;
    if (positions.size() == 2 && positions[0].y() == positions[1].y())
        shift = std::abs(positions[1].x() - positions[0].x()) - Advance(a);
    // A pair that failed is cached as nullopt too, so it is shaped only once.
    pairShifts_.emplace(key, shift);
    return shift;
}

std::optional<QRectF> TFontTable::InkBounds(QStringView text)
{
    // The bounds start inverted, so the first inked glyph sets them. If nothing is inked, left
    // stays above right and an empty rect results.
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    double penX = 0;
    // previous 0 marks the first character, which has no pair shift. 0 is never plain, so it
    // cannot be a real previous character.
    char16_t previous = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!IsPlainCharacter(c))
            return std::nullopt;
        if (previous != 0) {
            const std::optional<double> shift = PairShift(previous, c);
            if (!shift)
                return std::nullopt;
            penX += *shift;
        }
        const TGlyphBox& box = GlyphBox(c);
        if (box.Inked) {
            left = std::min(left, penX + box.Left);
            top = std::min(top, box.Top);
            right = std::max(right, penX + box.Right);
            bottom = std::max(bottom, box.Bottom);
        }
        penX += Advance(c);
        previous = c;
    }
    if (left > right)
        return QRectF();
    // Glyph boxes are relative to the baseline, so adding the ascent places them under a top edge
    // at y = 0. With ascent 12, top -9 and bottom 2, the box spans 3 to 14.
    return QRectF(QPointF(left, ascent_ + top), QPointF(right, ascent_ + bottom));
}

TFontTable& FontTableFor(const TFont& font)
{
    // Tables are owned by unique_ptr and never erased, so references handed out and the cached
    // last pointer stay valid.
    static std::unordered_map<TFontKey, std::unique_ptr<TFontTable>, TFontKeyHash> tables;
    // Runs measure many texts in one font in a row: check the last one first.
    static TFontKey lastKey;
    static TFontTable* last = nullptr;
    if (last && lastKey.Matches(font))
        return *last;
    TFontKey key = KeyOf(font);
    auto it = tables.find(key);
    if (it == tables.end())
        it = tables.emplace(key, std::make_unique<TFontTable>(font)).first;
    lastKey = std::move(key);
    last = it->second.get();
    return *last;
}
