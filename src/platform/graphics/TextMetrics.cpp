/*
 * Supplies text measurers: the real one reads font tables, and the test one estimates widths from
 * pixel height alone. A process-wide slot holds a chosen default and falls back to the real
 * metrics while empty.
 */
#include "platform/graphics/TextMetrics.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/FontCache_p.h"

namespace {

// Code units in these ranges count a full pixel height in test widths; all others count half.
bool IsWide(char16_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

class TRealTextMetrics final : public TTextMetrics
{
public:
    int TextWidth(const TFont& font, QStringView text) const override
    {
        return FontTableFor(font).TextWidth(text);
    }
    int TextHeight(const TFont& font, QStringView) const override
    {
        return FontTableFor(font).HeightPx();
    }
};

std::shared_ptr<const TTextMetrics>& DefaultSlot()
{
    static std::shared_ptr<const TTextMetrics> metrics;
    return metrics;
}

} // namespace

// At pixel height 15, "ab" gives 7 + 7 = 14, since half widths round down; a surrogate pair or a
// wide unit adds 15.
int TTestTextMetrics::TextWidth(const TFont& font, QStringView text) const
{
    const int p = font.PixelHeight();
    int width = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            width += p;
            ++i;
        } else {
            width += IsWide(c) ? p : p / 2;
        }
    }
    return width;
}

int TTestTextMetrics::TextHeight(const TFont& font, QStringView) const
{
    return font.PixelHeight();
}

std::shared_ptr<const TTextMetrics> RealTextMetrics()
{
    // One instance is created on first use and shared by every caller.
    static const auto metrics = std::make_shared<const TRealTextMetrics>();
    return metrics;
}

std::shared_ptr<const TTextMetrics> DefaultTextMetrics()
{
    auto& slot = DefaultSlot();
    // An empty slot means real metrics, so SetDefaultTextMetrics(nullptr) restores them.
    return slot ? slot : RealTextMetrics();
}

void SetDefaultTextMetrics(std::shared_ptr<const TTextMetrics> metrics)
{
    DefaultSlot() = std::move(metrics);
}
