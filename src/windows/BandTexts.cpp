/*
 * Maps band types and alignments to their display texts through two constant tables. Each table's
 * entry order is the order of positions in the dialog lists. Texts builds a table's list of texts,
 * TextOf finds a value's text, and ValueAt finds the value at a list position.
 */
#include "windows/BandTexts.h"

#include <array>

namespace {

// One table entry: an enumeration value paired with its UTF-16 display text.
template <class T> struct TNamed
{
    T Value;
    const char16_t* Text;
};

// Entry order here is list position. For example, BandTypeAt(1) gives PageHeader.
constexpr std::array<TNamed<TBandType>, 5> BandTypes{{
    {TBandType::ReportTitle, u"报表标题"},
    {TBandType::PageHeader, u"页眉"},
    {TBandType::PageFooter, u"页脚"},
    {TBandType::DetailHeader, u"明细表头"},
    {TBandType::DetailFooter, u"明细表尾"},
}};

constexpr std::array<TNamed<TAlignment>, 3> Alignments{{
    {TAlignment::taLeftJustify, u"居左"},
    {TAlignment::taRightJustify, u"居右"},
    {TAlignment::taCenter, u"居中"},
}};

// Texts come out in table order, so they line up with ValueAt positions.
template <class T, size_t N> QStringList Texts(const std::array<TNamed<T>, N>& table)
{
    QStringList texts;
    for (const TNamed<T>& entry : table)
        texts << QString::fromUtf16(entry.Text);
    return texts;
}

template <class T, size_t N> QString TextOf(const std::array<TNamed<T>, N>& table, T value)
{
    for (const TNamed<T>& entry : table) {
        if (entry.Value == value)
            return QString::fromUtf16(entry.Text);
    }
    // A value with no table entry gives an empty string.
    return {};
}

template <class T, size_t N> T ValueAt(const std::array<TNamed<T>, N>& table, int position)
{
    // A position outside the table, such as -1 from a list with no current item or 7 for the five
    // band types, falls back to the first entry.
    return position >= 0 && position < int(N) ? table[size_t(position)].Value : table[0].Value;
}

} // namespace

const QStringList& BandTypeTexts()
{
    // Built on the first call; later calls return the same list.
    static const QStringList texts = Texts(BandTypes);
    return texts;
}

TBandType BandTypeAt(int position)
{
    return ValueAt(BandTypes, position);
}

QString BandTypeText(TBandType type)
{
    return TextOf(BandTypes, type);
}

const QStringList& AlignmentTexts()
{
    static const QStringList texts = Texts(Alignments);
    return texts;
}

TAlignment AlignmentAt(int position)
{
    return ValueAt(Alignments, position);
}

QString AlignmentText(TAlignment alignment)
{
    return TextOf(Alignments, alignment);
}
