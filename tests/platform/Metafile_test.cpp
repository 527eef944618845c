// Recorded page pictures: what the recording canvas records, reading it
// back, playback at an offset, and the memory a cell costs.
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/TextMetrics.h"

#include <gtest/gtest.h>

namespace {

using TOp = TMetafile::TOp;

// One metrics object is created on first call and shared by every canvas in these tests, so all
// recordings measure text the same way.
std::shared_ptr<const TTextMetrics> TestMetrics()
{
    static const auto metrics = std::make_shared<const TTestTextMetrics>();
    return metrics;
}

// Builds a font at the given resolution; a negative height is the character height in pixels, as
// Font_test shows (-11 px at 96 ppi is 8 pt).
TFont NamedFont(const char* name, int height, int ppi)
{
    TFont font(ppi);
    font.SetName(QString::fromUtf8(name));
    font.SetHeight(height);
    return font;
}

// Draws a small cell-and-rule scene on canvas.
void DrawScene(TCanvas& canvas)
{
    // The font takes the canvas's own resolution, so the recording stores it without conversion.
    canvas.SetFont(NamedFont("宋体", -12, canvas.PixelsPerInch()));
    canvas.TextOut(5, 6, "标题");
    canvas.SetBrushColor(clSkyBlue);
    canvas.TextRect({10, 20, 110, 40}, 15, 22, "单元格");
    canvas.FillRect({0, 50, 200, 60});
    TPen pen;
    pen.SetWidth(2);
    pen.SetColor(clRed);
    canvas.SetPen(pen);
    // Both ends of a two-point line end up in a record's Rect, as left/top and right/bottom.
    canvas.Polyline({-5, 70}, {300, 70});
}

TEST(Metafile, RecordsOperationsWithTheStateTheyUse)
{
    TMetafile picture;
    {
        // The canvas lives only in this block, so the recording is finished before Records() is
        // read.
        TMetafileCanvas canvas(picture, 96, TestMetrics());
        DrawScene(canvas);
    }
    const auto records = picture.Records();
    // SetFont, TextOut, SetBrushColor, TextRect, FillRect, SetPen, Polyline: state records come
    // first, and the pen only appears when the line needs it.
    ASSERT_EQ(records.size(), 7u);
    // State is recorded just before the first operation that uses it; the
    // fill after the text cell reuses the brush colour.
    EXPECT_EQ(records[0].Op, TOp::SetFont);
    // FontIndex points into the picture's Fonts() table, not at a font copy.
    EXPECT_EQ(records[0].FontIndex, 0);
    EXPECT_EQ(records[1].Op, TOp::TextOut);
    EXPECT_EQ(records[1].At, (TPoint{5, 6}));
    EXPECT_EQ(records[1].Text, "标题");
    EXPECT_EQ(records[2].Op, TOp::SetBrushColor);
    EXPECT_EQ(records[2].Color, clSkyBlue);
    EXPECT_EQ(records[3].Op, TOp::TextRect);
    EXPECT_EQ(records[3].Rect, (TRect{10, 20, 110, 40}));
    EXPECT_EQ(records[3].At, (TPoint{15, 22}));
    EXPECT_EQ(records[3].Text, "单元格");
    EXPECT_EQ(records[4].Op, TOp::FillRect);
    EXPECT_EQ(records[4].Rect, (TRect{0, 50, 200, 60}));
    EXPECT_EQ(records[5].Op, TOp::SetPen);
    EXPECT_EQ(records[5].PenIndex, 0);
    EXPECT_EQ(records[6].Op, TOp::Polyline);
    EXPECT_EQ(records[6].Rect, (TRect{-5, 70, 300, 70}));
}

TEST(Metafile, TablesInternFontsAndPens)
{
    TMetafile picture;
    TMetafileCanvas canvas(picture, 600, TestMetrics());
    const TFont a = NamedFont("宋体", -50, 600);
    const TFont b = NamedFont("黑体", -50, 600);
    for (int i = 0; i < 3; ++i) {
        canvas.SetFont(a);
        canvas.TextOut(0, i, "a");
        canvas.SetFont(a); // unchanged: nothing recorded
        canvas.TextOut(0, i, "a");
        canvas.SetFont(b);
        canvas.TextOut(0, i, "b");
    }
    // The canvas is still alive here, so Close() ends the recording before the tables are read.
    canvas.Close();
    ASSERT_EQ(picture.Fonts().size(), 2u);
    EXPECT_EQ(picture.Fonts()[0].Name(), "宋体");
    EXPECT_EQ(picture.Fonts()[1].Name(), "黑体");
    // The recorded fonts are at the recording's resolution.
    EXPECT_EQ(picture.Fonts()[0].PixelsPerInch(), 600);
    EXPECT_EQ(picture.PixelsPerInch(), 600);
    int setFonts = 0;
    for (const auto& r : picture.Records())
        setFonts += r.Op == TOp::SetFont;
    // Each round switches a to b and then back to a on the next round, so 3 rounds give 3 records
    // for a and 3 for b.
    EXPECT_EQ(setFonts, 6); // a, b per round
    // Nothing drew a line, so no pen was ever interned.
    EXPECT_TRUE(picture.Pens().empty());
}

TEST(Metafile, PlaybackShiftsEveryCoordinate)
{
    TMetafile original;
    {
        TMetafileCanvas canvas(original, 96, TestMetrics());
        DrawScene(canvas);
    }
    TMetafile copy;
    {
        TMetafileCanvas canvas(copy, 96, TestMetrics());
        // Playing the original into a second recording at (10, 20) records its operations again,
        // one for one.
        canvas.Draw(10, 20, original);
    }
    const auto before = original.Records();
    const auto after = copy.Records();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].Op, before[i].Op);
        EXPECT_EQ(after[i].Text, before[i].Text);
        EXPECT_EQ(after[i].Color, before[i].Color);
        // State records carry no coordinates, so only drawing operations are compared by position.
        switch (before[i].Op) {
        case TOp::TextOut:
            EXPECT_EQ(after[i].At, (TPoint{before[i].At.X + 10, before[i].At.Y + 20}));
            break;
        case TOp::TextRect:
            EXPECT_EQ(after[i].At, (TPoint{before[i].At.X + 10, before[i].At.Y + 20}));
            // TextRect has both an anchor point and a cell, so it also takes the rectangle check
            // below.
            [[fallthrough]];
        case TOp::FillRect:
        case TOp::Polyline:
            EXPECT_EQ(after[i].Rect,
                      (TRect{before[i].Rect.Left + 10, before[i].Rect.Top + 20,
                             before[i].Rect.Right + 10, before[i].Rect.Bottom + 20}));
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(copy.Fonts()[0], original.Fonts()[0]);
    EXPECT_EQ(copy.Pens()[0], original.Pens()[0]);
}

TEST(Metafile, PlaybackKeepsPixelHeightsAndRestoresCanvasState)
{
    TMetafile recorded;
    {
        TMetafileCanvas canvas(recorded, 600, TestMetrics());
        canvas.SetFont(NamedFont("宋体", -67, 600));
        canvas.TextOut(0, 0, "x");
    }
    TMetafile screen;
    TMetafileCanvas canvas(screen, 96, TestMetrics());
    // Taken before Draw so the test can show that playback leaves the canvas font as it found it.
    const TFont before = canvas.Font();
    canvas.SetBrushColor(clYellow);
    canvas.Draw(0, 0, recorded);
    // Coordinates are not scaled, so neither is the text: 67 px on any canvas.
    EXPECT_EQ(screen.Fonts().at(0).Height(), -67);
    // The 67-pixel font is re-expressed at 96 ppi, so its point size is no longer the recording's
    // 8 pt.
    EXPECT_EQ(screen.Fonts().at(0).PixelsPerInch(), 96);
    EXPECT_EQ(canvas.Font(), before);
    EXPECT_EQ(canvas.Brush().Color(), clYellow);
}

TEST(Metafile, ExtremeValuesRoundTrip)
{
    TMetafile picture;
    TMetafileCanvas canvas(picture, 600, TestMetrics());
    // 5000 copies of one ideograph test long text storage.
    const QString longText(5000, QChar(0x4E2D));
    canvas.SetBrushColor(clNone);
    // The anchor lies outside the cell, and the coordinates are far outside any page, so nothing
    // may be clipped or clamped.
    canvas.TextRect({-70000, -3, 2'000'000, 14'000}, -70005, 13'999, longText);
    canvas.SetBrushColor(clBtnFace); // a system colour has its top bits set
    // An inverted rectangle, with right and bottom below left and top, must be kept as given.
    canvas.FillRect({7016, 4961, 0, 0});
    // Empty text is still an operation and is recorded.
    canvas.TextOut(0, 0, "");
    // Ends further apart than an int reaches.
    canvas.Polyline({-2'000'000'000, 2'000'000'000}, {2'000'000'000, -2'000'000'000});
    canvas.Close();
    const auto r = picture.Records();
    // The first text brings the font along, the line its pen.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].Op, TOp::SetFont);
    EXPECT_EQ(r[1].Color, clNone);
    EXPECT_EQ(r[2].Rect, (TRect{-70000, -3, 2'000'000, 14'000}));
    EXPECT_EQ(r[2].At, (TPoint{-70005, 13'999}));
    EXPECT_EQ(r[2].Text, longText);
    EXPECT_EQ(r[3].Color, clBtnFace);
    EXPECT_EQ(r[4].Rect, (TRect{7016, 4961, 0, 0}));
    EXPECT_EQ(r[5].Op, TOp::TextOut);
    EXPECT_EQ(r[5].Text, "");
    // Both ends come back exactly, although their difference would overflow an int.
    EXPECT_EQ(r[7].Rect, (TRect{-2'000'000'000, 2'000'000'000, 2'000'000'000, -2'000'000'000}));
}

TEST(Metafile, ATextCellCostsWellUnder64Bytes)
{
    TMetafile picture;
    TMetafileCanvas canvas(picture, 600, TestMetrics());
    canvas.SetFont(NamedFont("宋体", -75, 600));
    constexpr int cells = 2000;
    for (int i = 0; i < cells; ++i) {
        // A 600-dpi A4 page: cells 700 px wide, rows 120 px high.
        const int left = 600 + (i % 6) * 700;
        // Rows repeat every 300 cells; i = 13 gives row 2, so top is 840.
        const int top = 600 + (i / 6 % 50) * 120;
        // Alternating colours force a brush record before every cell, so each cell's cost includes
        // one state record plus its TextRect.
        canvas.SetBrushColor(i % 2 ? clWhite : clSkyBlue);
        canvas.TextRect({left, top, left + 700, top + 120}, left + 31, top + 20, "金额合计12");
    }
    canvas.Close();
    // An integer average over 2000 cells, taken from the picture's own ByteSize().
    EXPECT_LT(picture.ByteSize() / cells, 64u);
}

TEST(Metafile, ClosedCanvasAndMovedPictureStayUsable)
{
    TMetafile picture;
    TMetafileCanvas canvas(picture, 96, TestMetrics());
    // The first fill brings its brush state along, which is why two records follow.
    canvas.FillRect({0, 0, 1, 1});
    canvas.Close();
    canvas.FillRect({0, 0, 2, 2}); // after Close: not recorded
    EXPECT_EQ(picture.Records().size(), 2u);

    // Moving the picture transfers its records and leaves the source empty.
    TMetafile moved = std::move(picture);
    EXPECT_EQ(moved.Records().size(), 2u);
    EXPECT_TRUE(picture.IsEmpty()); // NOLINT: a moved-from picture is empty
    EXPECT_TRUE(picture.Records().empty());

    // A new recording starts the picture afresh.
    {
        // Opening a canvas on a picture clears it; closing it without drawing leaves the picture
        // empty.
        TMetafileCanvas again(moved, 96, TestMetrics());
    }
    EXPECT_TRUE(moved.IsEmpty());
}

TEST(Metafile, NewMetafileCanvasRecordsAtTheGivenResolution)
{
    TMetafile picture;
    {
        auto canvas = NewMetafileCanvas(picture, 600);
        EXPECT_EQ(canvas->PixelsPerInch(), 600);
        EXPECT_EQ(canvas->Font().PixelsPerInch(), 600);
        // 8 pt × 600 / 72 = 66.7 px, rounded to 67.
        EXPECT_EQ(canvas->Font().Height(), -67); // the default 8 pt font
        canvas->TextOut(1, 2, "x");
    }
    EXPECT_EQ(picture.PixelsPerInch(), 600);
    // The one TextOut made the picture non-empty after the canvas went out of scope.
    EXPECT_FALSE(picture.IsEmpty());
}

} // namespace
