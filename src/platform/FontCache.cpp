/*
 * Measures text for a font. FontTableFor maps each TFont to one TFontTable, keyed by the
 * attributes that decide the QFont. The tables stay in a static map for the program's life, and
 * the last lookup is remembered. A table is built from ResolveFont's result, measures the 128
 * ASCII advances up front, and caches each other character's advance the first time it is asked
 * for. TextWidth adds those advances, joining surrogate pairs into one code point.
 */
#include "platform/FontCache_p.h"

#include "platform/Font.h"
#include "platform/FontMapping.h"

#include <QFontMetrics>
#include <QHashFunctions>

#include <cmath>
#include <memory>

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

    // Compares against the font directly, so a hit in FontTableFor builds no key and copies no
    // name; the name is compared last.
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

// Resolution enters the key only for height 0, so fonts with a real height share one table across
// resolutions.
TFontKey KeyOf(const TFont& font)
{
    return {font.Name(), font.Height(), font.Height() == 0 ? font.PixelsPerInch() : 0, font.Style(),
            font.Pitch()};
}

} // namespace

TFontTable::TFontTable(const TFont& font) : TFontTable(ResolveFont(font)) {}

TFontTable::TFontTable(const TFontRendering& rendering)
    : font_(rendering.Font), boldStrokePx_(rendering.BoldStrokePx), metrics_(rendering.Font)
{
    ascent_ = metrics_.ascent();
    heightPx_ = QFontMetrics(font_).height();
    for (char16_t c = 0; c < ascii_.size(); ++c)
        ascii_[c] = metrics_.horizontalAdvance(QChar(c));
}

double TFontTable::Advance(char32_t ucs4)
{
    if (ucs4 < ascii_.size())
        return ascii_[ucs4];
    auto it = others_.find(ucs4);
    if (it == others_.end()) {
        double advance = 0;
        // Characters above U+FFFF are measured as their two-unit surrogate string.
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
        // A high surrogate with no low one after it, or a lone low surrogate, is measured as a
        // single code unit.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            width += Advance(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
            width += Advance(c);
        }
    }
    // nearbyint rounds half to even in the default rounding mode: 10.5 gives 10 and 11.5 gives 12.
    return static_cast<int>(std::nearbyint(width));
}

TFontTable& FontTableFor(const TFont& font)
{
    static std::unordered_map<TFontKey, std::unique_ptr<TFontTable>, TFontKeyHash> tables;
    // Runs measure many texts in one font in a row: check the last one first.
    static TFontKey lastKey;
    static TFontTable* last = nullptr;
    // The cached pointer stays valid because the tables live behind unique_ptr, so rehashing the
    // map never moves them.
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
