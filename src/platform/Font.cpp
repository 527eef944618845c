/*
 * Keeps a font's size as a negative pixel height at the font's own resolution and converts to and
 * from points with MulDiv. Changing the resolution, or assigning from a font of another
 * resolution, goes through the point size, so the printed size stays the same. The free functions
 * translate charset numbers to and from the names in CharsetNames.
 */
#include "platform/Font.h"

#include <array>
#include <cmath>

namespace {
struct TCharsetName
{
    int Value;
    const char* Name;
};

// Charset names of files and dialogs; the last entry is an alias read only.
constexpr std::array<TCharsetName, 20> CharsetNames{{
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
    {HANGEUL_CHARSET, "HANGUL_CHARSET"},
}};

// a × b / c rounded half away from zero, as device-unit conversions round.
int MulDiv(int a, int b, int c)
{
    // The product is taken in double, so a × b cannot overflow int first; lround gives MulDiv(-3,
    // 1, 2) = -2.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}
} // namespace

TFont::TFont(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96)
{
    // The default font is 8 points whatever the resolution.
    if (pixelsPerInch_ != 96)
        SetSize(8);
}

// Resolution is left out: fonts that differ only in resolution compare equal, so callers that care
// must compare PixelsPerInch as well.
bool TFont::operator==(const TFont& other) const
{
    return charset_ == other.charset_ && color_ == other.color_ && height_ == other.height_ &&
           name_ == other.name_ && pitch_ == other.pitch_ && style_ == other.style_;
}

void TFont::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TFont*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    charset_ = other->charset_;
    color_ = other->color_;
    name_ = other->name_;
    pitch_ = other->pitch_;
    style_ = other->style_;
    // The target keeps its own resolution. Equal resolutions copy the height; otherwise the point
    // size carries over, e.g. height -13 at 120 ppi is 8 points and becomes -11 at 96 ppi.
    if (other->pixelsPerInch_ == pixelsPerInch_)
        height_ = other->height_;
    else
        SetSize(other->Size());
}

int TFont::Size() const
{
    // Heights are negative, so the result is negated: -11 at 96 ppi gives -(-8.25 rounded to -8) =
    // 8 points.
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points)
{
    height_ = -MulDiv(points, pixelsPerInch_, 72);
}

void TFont::SetPixelsPerInch(int pixelsPerInch)
{
    if (pixelsPerInch <= 0 || pixelsPerInch == pixelsPerInch_)
        return;
    // The point size is read at the old resolution, then applied again at the new one.
    const int points = Size();
    pixelsPerInch_ = pixelsPerInch;
    SetSize(points);
}

std::optional<QString> CharsetToIdent(int charset)
{
    // The first match wins, so HANGEUL_CHARSET yields its own name and never the alias; unknown
    // values give nullopt.
    for (const TCharsetName& entry : CharsetNames) {
        if (entry.Value == charset)
            return QString::fromLatin1(entry.Name);
    }
    return std::nullopt;
}

std::optional<int> IdentToCharset(const QString& name)
{
    for (const TCharsetName& entry : CharsetNames) {
        // Names match without regard to case, and the alias is accepted.
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Value;
    }
    return std::nullopt;
}
