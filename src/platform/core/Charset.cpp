/*
 * Translates between charset numbers and their identifier names by a linear search of one table,
 * in both directions. A lookup that matches nothing returns an empty optional.
 */
#include "platform/core/Charset.h"

#include <array>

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
} // namespace

std::optional<QString> CharsetToIdent(int charset)
{
    // The first entry with the value wins, so HANGEUL_CHARSET gives "HANGEUL_CHARSET" and never
    // the alias after it.
    for (const TCharsetName& entry : CharsetNames) {
        if (entry.Value == charset)
            return QString::fromLatin1(entry.Name);
    }
    return std::nullopt;
}

std::optional<int> IdentToCharset(const QString& name)
{
    for (const TCharsetName& entry : CharsetNames) {
        // Matching ignores case, e.g. "ansi_charset" gives ANSI_CHARSET. The alias
        // "HANGUL_CHARSET" also reads back as HANGEUL_CHARSET.
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Value;
    }
    return std::nullopt;
}
