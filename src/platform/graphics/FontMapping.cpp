/*
 * Maps font names from reports onto families installed on this machine, and builds the QFont that
 * draws them. A name is looked up in KnownNames to get a kind, each kind has an ordered list of
 * preferred families, and the first installed one wins. Names not in the table are kept when
 * installed; CJK names go to the CJK list and everything else to sans. The overloads without a
 * family list query Qt's font database once and cache per name, and ResolveFont combines the
 * mapped family with a CJK fallback, a pixel size and the bold handling.
 */
#include "platform/graphics/FontMapping.h"

#include "platform/graphics/Font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <array>
#include <cmath>

namespace {

// Each kind selects one preference list; the three CJK kinds differ only in which installed family
// they try first.
enum class TFamilyKind
{
    SerifCjk,
    HeiCjk,
    OtherCjk,
    Sans,
    Serif,
    Mono
};

struct TKnownName
{
    const char16_t* Name;
    TFamilyKind Kind;
};

// Matched case-insensitively against the trimmed name; keep the declared size equal to the number
// of entries.
constexpr std::array<TKnownName, 24> KnownNames{{
    {u"宋体", TFamilyKind::SerifCjk},
    {u"SimSun", TFamilyKind::SerifCjk},
    {u"新宋体", TFamilyKind::SerifCjk},
    {u"NSimSun", TFamilyKind::SerifCjk},
    {u"黑体", TFamilyKind::HeiCjk},
    {u"SimHei", TFamilyKind::HeiCjk},
    {u"微软雅黑", TFamilyKind::HeiCjk},
    {u"Microsoft YaHei", TFamilyKind::HeiCjk},
    {u"隶书", TFamilyKind::OtherCjk},
    {u"华文中宋", TFamilyKind::OtherCjk},
    {u"楷体", TFamilyKind::OtherCjk},
    {u"楷体_GB2312", TFamilyKind::OtherCjk},
    {u"仿宋", TFamilyKind::OtherCjk},
    {u"仿宋_GB2312", TFamilyKind::OtherCjk},
    {u"MS Sans Serif", TFamilyKind::Sans},
    {u"Microsoft Sans Serif", TFamilyKind::Sans},
    {u"Arial", TFamilyKind::Sans},
    {u"Tahoma", TFamilyKind::Sans},
    {u"Verdana", TFamilyKind::Sans},
    {u"Segoe UI", TFamilyKind::Sans},
    {u"Times New Roman", TFamilyKind::Serif},
    {u"MS Serif", TFamilyKind::Serif},
    {u"Courier New", TFamilyKind::Mono},
    {u"Courier", TFamilyKind::Mono},
}};

// Preferred installed families per kind, best first. CJK kinds end in every
// CJK family we know so one of them is found on any machine that has one.
QStringList Preferences(TFamilyKind kind)
{
    // Every enumerator returns inside the switch; the empty list after it would make
    // FirstInstalled report nothing.
    switch (kind) {
    case TFamilyKind::SerifCjk:
        return {"Noto Serif CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
                "AR PL UMing CN"};
    case TFamilyKind::HeiCjk:
        return {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Serif CJK SC",
                "AR PL UMing CN"};
    case TFamilyKind::OtherCjk:
        return {"WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC",
                "AR PL UMing CN"};
    case TFamilyKind::Sans:
        return {"DejaVu Sans", "Liberation Sans", "Noto Sans"};
    case TFamilyKind::Serif:
        return {"DejaVu Serif", "Liberation Serif", "Noto Serif", "DejaVu Sans"};
    case TFamilyKind::Mono:
        return {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "DejaVu Sans"};
    }
    return {};
}

bool HasCjk(const QString& text)
{
    // Any surrogate counts as CJK, so every character outside the basic plane sends the name to
    // the CJK families.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
            (u >= 0xF900 && u <= 0xFAFF) || c.isSurrogate())
            return true;
    }
    return false;
}

// The installed spelling of family, or empty.
QString Installed(const QString& family, const QStringList& installedFamilies)
{
    // Returns the spelling from installedFamilies, not the caller's, so Qt receives the exact
    // installed name.
    for (const QString& candidate : installedFamilies) {
        if (candidate.compare(family, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return {};
}

QString FirstInstalled(TFamilyKind kind, const QStringList& installedFamilies)
{
    // Order decides the result: with both WenQuanYi Zen Hei and Noto Sans CJK SC installed,
    // OtherCjk yields WenQuanYi Zen Hei.
    for (const QString& family : Preferences(kind)) {
        if (QString found = Installed(family, installedFamilies); !found.isEmpty())
            return found;
    }
    return {};
}

const QStringList& SystemFamilies()
{
    // Queried once, on first use; fonts installed later in the process are not seen.
    static const QStringList families = QFontDatabase::families();
    return families;
}

} // namespace

QString MapFontFamily(const QString& name, const QStringList& installedFamilies)
{
    // Rules in order are table entry, any CJK character, installed as is, then the first installed
    // sans; each returns the trimmed name when nothing suitable is installed. Example: " Arial "
    // trims to Arial, is Sans, and becomes DejaVu Sans.
    const QString trimmed = name.trimmed();
    for (const TKnownName& known : KnownNames) {
        if (trimmed.compare(QString::fromUtf16(known.Name), Qt::CaseInsensitive) != 0)
            continue;
        const QString found = FirstInstalled(known.Kind, installedFamilies);
        return found.isEmpty() ? trimmed : found;
    }
    if (HasCjk(trimmed)) {
        const QString found = FirstInstalled(TFamilyKind::OtherCjk, installedFamilies);
        return found.isEmpty() ? trimmed : found;
    }
    if (QString found = Installed(trimmed, installedFamilies); !found.isEmpty())
        return found;
    const QString sans = FirstInstalled(TFamilyKind::Sans, installedFamilies);
    return sans.isEmpty() ? trimmed : sans;
}

QString MapFontFamily(const QString& name)
{
    // Reports name a handful of fonts, each thousands of times.
    static QHash<QString, QString> cache;
    // Keyed by the untrimmed name, so spellings that differ only in spaces get separate entries
    // with the same value.
    auto it = cache.constFind(name);
    if (it == cache.constEnd())
        it = cache.insert(name, MapFontFamily(name, SystemFamilies()));
    return *it;
}

QString CjkFallbackFamily(const QStringList& installedFamilies)
{
    return FirstInstalled(TFamilyKind::OtherCjk, installedFamilies);
}

QString CjkFallbackFamily()
{
    static const QString family = CjkFallbackFamily(SystemFamilies());
    return family;
}

bool HasBoldFace(const QString& family)
{
    static QHash<QString, bool> cache;
    auto it = cache.constFind(family);
    if (it == cache.constEnd()) {
        bool bold = false;
        // A family counts as bold when any of its styles reaches DemiBold; a family with no styles
        // is cached as false.
        for (const QString& style : QFontDatabase::styles(family))
            bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
        it = cache.insert(family, bold);
    }
    return *it;
}

TFontRendering ResolveFont(const TFont& font)
{
    TFontRendering rendering;
    QFont& result = rendering.Font;
    const QString family = MapFontFamily(font.Name());
    const QString fallback = CjkFallbackFamily();
    QStringList families{family};
    // The fallback goes second, and only when it differs, so Qt tries the mapped family first for
    // each character.
    if (!fallback.isEmpty() && fallback != family)
        families << fallback;
    result.setFamilies(families);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setItalic(HasStyle(font.Style(), TFontStyle::fsItalic));
    result.setUnderline(HasStyle(font.Style(), TFontStyle::fsUnderline));
    result.setStrikeOut(HasStyle(font.Style(), TFontStyle::fsStrikeOut));
    if (font.Pitch() == TFontPitch::fpFixed)
        result.setFixedPitch(true);

    int pixelSize = 0;
    if (font.Height() < 0) {
        pixelSize = -font.Height();
    } else if (font.Height() > 0) {
        // Measure the family at a large size once to learn its cell/em ratio.
        constexpr int probePx = 1000;
        // The probe already carries the final families and styles. Example: Height 20 with a probe
        // ascent plus descent of 1160 px gives round(20*1000/1160) = 17 pixels.
        result.setPixelSize(probePx);
        const QFontMetricsF probe(result);
        const double cellPx = probe.ascent() + probe.descent();
        pixelSize = cellPx > 0 ? int(std::lround(font.Height() * probePx / cellPx)) : font.Height();
    } else {
        // At 96 ppi: 8*96/72 = 10.67, rounded to 11.
        pixelSize = int(std::lround(8.0 * font.PixelsPerInch() / 72.0));
    }
    pixelSize = pixelSize > 0 ? pixelSize : 1;
    result.setPixelSize(pixelSize);

    if (HasStyle(font.Style(), TFontStyle::fsBold)) {
        // Qt's own synthetic bold (FreeType emboldening) ends at this size.
        constexpr int qtSyntheticBoldLimitPx = 64;
        // At 48 px the stroke is 2 px.
        const double strokePx = pixelSize / 24.0;
        // Only the mapped family is checked, never the CJK fallback.
        if (HasBoldFace(family)) {
            result.setBold(true);
            if (pixelSize >= qtSyntheticBoldLimitPx)
                rendering.BoldStrokePx = strokePx;
        } else {
            // Regular glyphs, stroked; Qt must not embolden them as well.
            result.setWeight(QFont::Normal);
            rendering.BoldStrokePx = strokePx;
        }
    }
    return rendering;
}

QFont ToQFont(const TFont& font)
{
    // Keeps only the QFont, so callers of this function get no BoldStrokePx.
    return ResolveFont(font).Font;
}
