#pragma once
// Finding text on recorded pages: each text a page draws is searched
// (ignoring case) in page order, and a match is placed on its page by
// measuring the text before it in the font it was drawn with.
#include "platform/graphics/Metafile.h"

#include <QRect>
#include <QString>

#include <deque>
#include <optional>

struct TTextMatch
{
    int Page = 0;      // from 1
    int TextIndex = 0; // the page's texts in drawing order, from 0
    QRect Bounds;      // the matched characters, in page pixels
    bool operator==(const TTextMatch&) const = default;
};

enum class TSearchDirection
{
    Forward,
    Backward
};

// The next match of needle after (forward) or before (backward) the text
// at `after`, going round past the last page to the first (or the reverse);
// without `after`, the search starts before the first text of startPage
// (forward) or after its last (backward). nullopt when no page holds it.
std::optional<TTextMatch> FindText(const std::deque<TMetafile>& pages, const QString& needle,
                                   TSearchDirection direction, int startPage,
                                   const std::optional<TTextMatch>& after);
