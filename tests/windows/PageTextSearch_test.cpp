// Finding text on recorded pages, on pages recorded by hand with the
// deterministic test metrics (8 points at 96 pixels per inch: 11 pixels
// high; a Latin character half of that, 5, so "ab" is 10 wide).
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMetrics.h"
#include "windows/PageTextSearch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Pages whose texts are given, each drawn at (10, 20 + 20 × i).
std::deque<TMetafile> Pages(const std::vector<QStringList>& texts)
{
    std::deque<TMetafile> pages;
    for (const QStringList& pageTexts : texts) {
        TMetafile& page = pages.emplace_back();
        auto canvas = NewMetafileCanvas(page, 96);
        for (int i = 0; i < pageTexts.size(); ++i)
            canvas->TextOut(10, 20 + 20 * i, pageTexts[i]);
    }
    return pages;
}

const std::deque<TMetafile> ThreePages =
    Pages({{"Alpha", "beta"}, {"gamma", "Beta max"}, {"delta", "alphabet"}});

struct TSearchCase
{
    const char* Name;
    QString Needle;
    TSearchDirection Direction;
    int StartPage;
    std::optional<TTextMatch> After;
    std::optional<std::pair<int, int>> Expected; // page, text index
};

TEST(PageTextSearch, FindsInPageOrderIgnoringCaseAndGoesRound)
{
    using enum TSearchDirection;
    const TSearchCase cases[] = {
        {"first on the start page", "beta", Forward, 1, {}, {{1, 1}}},
        {"from a later start page", "beta", Forward, 2, {}, {{2, 1}}},
        {"after a match, the next one", "beta", Forward, 1, TTextMatch{1, 1}, {{2, 1}}},
        {"inside another word", "bet", Forward, 1, TTextMatch{2, 1}, {{3, 1}}},
        {"past the last page to the first", "alpha", Forward, 1, TTextMatch{3, 1}, {{1, 0}}},
        {"backward from a start page", "alpha", Backward, 2, {}, {{1, 0}}},
        {"backward past the first page", "alpha", Backward, 1, TTextMatch{1, 0}, {{3, 1}}},
        {"nowhere", "omega", Forward, 1, {}, std::nullopt},
        {"empty needle", "", Forward, 1, {}, std::nullopt},
    };
    for (const TSearchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto found = FindText(ThreePages, c.Needle, c.Direction, c.StartPage, c.After);
        ASSERT_EQ(found.has_value(), c.Expected.has_value());
        if (found) {
            EXPECT_EQ(found->Page, c.Expected->first);
            EXPECT_EQ(found->TextIndex, c.Expected->second);
        }
    }
}

TEST(PageTextSearch, TheMatchIsPlacedOverItsCharacters)
{
    const auto previous = DefaultTextMetrics();
    SetDefaultTextMetrics(std::make_shared<TTestTextMetrics>());
    const std::deque<TMetafile> pages = Pages({{"ab编号cd"}});
    const auto found = FindText(pages, "编号", TSearchDirection::Forward, 1, std::nullopt);
    SetDefaultTextMetrics(previous);
    ASSERT_TRUE(found.has_value());
    // "ab" is 10 pixels; each Chinese character as wide as the font is high.
    EXPECT_EQ(found->Bounds, QRect(10 + 10, 20, 22, 11));
}

} // namespace
