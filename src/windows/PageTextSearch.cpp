/*
 * Searches the text records of recorded pages. TextsOf collects each page's texts in drawing
 * order, together with the font in effect. MatchOnPage scans them in the search direction from a
 * starting index. FindText walks the pages round from the start and passes the previous match's
 * index only for its own page. Match bounds come from measuring on a scratch metafile canvas at
 * the page's resolution.
 */
#include "windows/PageTextSearch.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

#include <algorithm>
#include <vector>

namespace {

struct TPageText
{
    QString Text;
    TPoint At;
    int FontIndex = -1;
};

// The texts of a page in drawing order, each with the font it is drawn in.
std::vector<TPageText> TextsOf(const TMetafile& page)
{
    std::vector<TPageText> texts;
    // Texts drawn before any SetFont keep index -1 and are measured in the canvas's own font.
    int font = -1;
    for (const TMetafile::TRecord& record : page.Records()) {
        if (record.Op == TMetafile::TOp::SetFont)
            font = record.FontIndex;
        else if (record.Op == TMetafile::TOp::TextOut || record.Op == TMetafile::TOp::TextRect)
            texts.push_back({record.Text, record.At, font});
    }
    return texts;
}

QRect MatchBounds(const TMetafile& page, const TPageText& text, qsizetype from, qsizetype length)
{
    TMetafile scratch;
    auto measure = NewMetafileCanvas(scratch, page.PixelsPerInch());
    if (text.FontIndex >= 0)
        measure->SetFont(page.Fonts()[static_cast<std::size_t>(text.FontIndex)]);
    // The match's x is the text's origin plus the width of the characters before it. Its y is the
    // text's origin, and its size is that of the matched characters.
    const QString before = text.Text.left(from);
    const QString match = text.Text.mid(from, length);
    return QRect(text.At.X + measure->TextWidth(before), text.At.Y, measure->TextWidth(match),
                 measure->TextHeight(match));
}

// The match in text at or after character from (forward) or the last one
// starting before character before (backward).
std::optional<TTextMatch> MatchOnPage(const std::deque<TMetafile>& pages, int page,
                                      const QString& needle, TSearchDirection direction,
                                      std::optional<int> afterIndex)
{
    const TMetafile& picture = pages[static_cast<std::size_t>(page - 1)];
    const std::vector<TPageText> texts = TextsOf(picture);
    const int count = static_cast<int>(texts.size());
    const bool forward = direction == TSearchDirection::Forward;
    // With afterIndex the scan starts one past it (forward) or one before it (backward); without
    // it, at the first or the last text.
    int i = afterIndex ? *afterIndex + (forward ? 1 : -1) : (forward ? 0 : count - 1);
    for (; i >= 0 && i < count; i += forward ? 1 : -1) {
        // Each text is searched from its start, so only its first occurrence of needle gives a
        // match.
        const qsizetype at = texts[i].Text.indexOf(needle, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return TTextMatch{page, i, MatchBounds(picture, texts[i], at, needle.size())};
    }
    return std::nullopt;
}

} // namespace

std::optional<TTextMatch> FindText(const std::deque<TMetafile>& pages, const QString& needle,
                                   TSearchDirection direction, int startPage,
                                   const std::optional<TTextMatch>& after)
{
    const int count = static_cast<int>(pages.size());
    if (needle.isEmpty() || count == 0)
        return std::nullopt;
    const int step = direction == TSearchDirection::Forward ? 1 : -1;
    int page = after ? after->Page : std::clamp(startPage, 1, count);
    std::optional<int> afterIndex;
    if (after)
        afterIndex = after->TextIndex;
    // Every page once, then the start page again for the texts before (or
    // after) the starting point.
    for (int visited = 0; visited <= count; ++visited) {
        if (auto match = MatchOnPage(pages, page, needle, direction, afterIndex))
            return match;
        afterIndex.reset();
        // Wraps the 1-based page. Forward from 3 of 3 gives (3 - 1 + 1 + 3) % 3 + 1 = 1; backward
        // from 1 gives (1 - 1 - 1 + 3) % 3 + 1 = 3.
        page = (page - 1 + step + count) % count + 1;
    }
    return std::nullopt;
}
