// The preview window driven as a user drives it: real clicks on its tool
// buttons, keys, typing into the page field, under the offscreen platform.
#include "PreviewWindowFixture.h"

#include <QWheelEvent>

namespace {

class PreviewWindow_ : public PreviewWindowFixture
{
protected:
    PreviewWindow_() { AddRows(Report, 300); }
};

TEST_F(PreviewWindow_, OpensMaximisedWithPageOneAndThePageCount)
{
    TPreviewWindow& window = OpenPreview();
    const int pages = Report.PageCountQuery();
    ASSERT_GE(pages, 3);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.windowTitle(), "打印预览");
    EXPECT_TRUE(window.PagePanel().isVisible());
    EXPECT_EQ(window.CurrentPageText(), "1");
    EXPECT_EQ(window.PageCountText(), QString::number(pages));
    // The page at screen resolution at (1, 1) in its frame at (5, 5).
    EXPECT_EQ(ImageBounds(window), (TControlBounds{1, 1, 794, 1123}));
    EXPECT_EQ(window.PanelBounds(), (TControlBounds{5, 5, 796, 1125}));
    EXPECT_EQ(ShownTexts(window), PageTexts(1));
    // Hints, and none on the exit button.
    const char* names[] = {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4",
                           "ToolButton5", "ToolButton6", "ToolButton7", "ToolButton9"};
    const char* hints[] = {"适应高度", "实际尺寸", "适应宽度", "第一页",
                           "上一页",   "下一页",   "最后页",   "打印"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Button(window, names[i]).toolTip(), QString::fromUtf8(hints[i]));
        EXPECT_EQ(Button(window, names[i]).width(), 45);
    }
    EXPECT_TRUE(Button(window, "ToolButton8").toolTip().isEmpty());
}

TEST_F(PreviewWindow_, ZoomFiguresOnAGivenVisibleArea)
{
    TPreviewWindow& window = OpenPreview();
    // 640 - 30 = 610 wide; 610 x 1123 / 794 = 862.75 -> 863 high; the frame
    // (612 wide) centred: (640 - 612) div 2 = 14.
    SetVisibleArea(window, {640, 400});
    Click(window, "ToolButton3");
    EXPECT_EQ(ImageBounds(window), (TControlBounds{1, 1, 610, 863}));
    EXPECT_EQ(window.PanelBounds(), (TControlBounds{14, 5, 612, 865}));

    // Fit height on 400: 390 high, 390 x 610 / 863 = 275.67 -> 276 wide.
    SetVisibleArea(window, {640, 400});
    Click(window, "ToolButton1");
    EXPECT_EQ(ImageBounds(window), (TControlBounds{1, 1, 276, 390}));
    EXPECT_EQ(window.PanelBounds().Left, (640 - 278) / 2);

    // Actual size after fit width: exactly the page bitmap, the frame at left 1.
    Click(window, "ToolButton3");
    Click(window, "ToolButton2");
    EXPECT_EQ(ImageBounds(window), (TControlBounds{1, 1, 794, 1123}));
    EXPECT_EQ(window.PanelBounds().Left, 1);
    EXPECT_EQ(window.PanelBounds().Width, 796);
}

TEST_F(PreviewWindow_, ZoomButtonsToggleAndReleaseTheOthers)
{
    TPreviewWindow& window = OpenPreview();
    QToolButton& fitHeight = Button(window, "ToolButton1");
    QToolButton& actualSize = Button(window, "ToolButton2");
    QToolButton& fitWidth = Button(window, "ToolButton3");

    Click(window, "ToolButton1");
    EXPECT_TRUE(fitHeight.isChecked());
    const TControlBounds fitted = ImageBounds(window);
    EXPECT_EQ(fitted.Height, VisibleArea(window).height() - 10);
    // A second click releases it; the image keeps the fit-height size.
    Click(window, "ToolButton1");
    EXPECT_FALSE(fitHeight.isChecked());
    EXPECT_EQ(ImageBounds(window).Height, fitted.Height);

    Click(window, "ToolButton3");
    EXPECT_TRUE(fitWidth.isChecked());
    Click(window, "ToolButton2");
    EXPECT_TRUE(actualSize.isChecked());
    EXPECT_FALSE(fitWidth.isChecked());
    EXPECT_FALSE(fitHeight.isChecked());
}

TEST_F(PreviewWindow_, PagingButtonsAndTheZoomKeptAcrossPages)
{
    TPreviewWindow& window = OpenPreview();
    const int pages = Report.PageCountQuery();
    Click(window, "ToolButton3");
    const TControlBounds zoomed = ImageBounds(window);

    struct TStep
    {
        const char* Button;
        int Page;
    };
    // Previous on page 1 and next on the last page change nothing.
    const TStep steps[] = {{"ToolButton5", 1}, {"ToolButton6", 2},     {"ToolButton6", 3},
                           {"ToolButton5", 2}, {"ToolButton7", pages}, {"ToolButton6", pages},
                           {"ToolButton4", 1}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Button);
        Click(window, step.Button);
        EXPECT_EQ(window.CurrentPageText(), QString::number(step.Page));
        EXPECT_EQ(ShownTexts(window), PageTexts(step.Page));
        EXPECT_EQ(ImageBounds(window), zoomed);
        // The bitmap behind the zoom is still one page at screen resolution.
        EXPECT_EQ(window.PageImage().BitmapSize(), QSize(794, 1123));
    }
}

TEST_F(PreviewWindow_, KeysPageZoomAndClose)
{
    TPreviewWindow& window = OpenPreview();
    const int pages = Report.PageCountQuery();
    struct TKeyCase
    {
        const char* Name;
        Qt::Key Key;
        int Page;
    };
    const TKeyCase paging[] = {{"PgDn", Qt::Key_PageDown, 2},
                               {"PgDn again", Qt::Key_PageDown, 3},
                               {"PgUp", Qt::Key_PageUp, 2},
                               {"End", Qt::Key_End, pages},
                               {"Home", Qt::Key_Home, 1}};
    for (const TKeyCase& c : paging) {
        SCOPED_TRACE(c.Name);
        QTest::keyClick(&window, c.Key);
        EXPECT_EQ(window.CurrentPageText(), QString::number(c.Page));
    }

    // Ctrl+plus and Ctrl+minus step by a quarter: 794 x 1.25 = 992.5 -> 992
    // (halves to even), back: 992 / 1.25 = 793.6 -> 794.
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(ImageBounds(window).Width, 992);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(ImageBounds(window).Width, 794);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(ImageBounds(window).Width, 635); // 794 / 1.25 = 635.2
    // Ctrl+0: actual size, with its button pressed.
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(ImageBounds(window), (TControlBounds{1, 1, 794, 1123}));
    EXPECT_TRUE(Button(window, "ToolButton2").isChecked());

    // Ctrl+wheel: two notches in, one out.
    QWidget* viewport = window.PagePane().viewport();
    const QPointF at(50, 50);
    QWheelEvent in(at, viewport->mapToGlobal(at), {}, {0, 240}, Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &in);
    EXPECT_EQ(ImageBounds(window).Width, 1240); // 992 x 1.25
    EXPECT_FALSE(Button(window, "ToolButton2").isChecked());
    QWheelEvent out(at, viewport->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &out);
    EXPECT_EQ(ImageBounds(window).Width, 992);

    // Esc closes the window and clears the reference.
    QPointer<TPreviewWindow> closing(&window);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(PreviewWindow(), nullptr);
    DeleteClosedWindows();
    EXPECT_TRUE(closing.isNull());
}

TEST_F(PreviewWindow_, GoToAPageByTypingItsNumber)
{
    TPreviewWindow& window = OpenPreview();
    const int pages = Report.PageCountQuery();
    auto* field = window.findChild<QLineEdit*>("CurrentPage");
    ASSERT_NE(field, nullptr);
    struct TTyped
    {
        const char* Text;
        int Page;
    };
    // Beyond the pages: the last; below 1: the first; not a number: stays.
    const TTyped typed[] = {{"3", 3}, {"999", pages}, {"0", 1}, {"2", 2}, {"abc", 2}};
    for (const TTyped& t : typed) {
        SCOPED_TRACE(t.Text);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, t.Text);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(window.CurrentPageText(), QString::number(t.Page));
        EXPECT_EQ(ShownTexts(window), PageTexts(t.Page));
    }
    // Paging reads the field: next from page 2 is 3.
    Click(window, "ToolButton6");
    EXPECT_EQ(window.CurrentPageText(), "3");
}

TEST_F(PreviewWindow_, FindShowsAndOutlinesEachMatchInTurn)
{
    TPreviewWindow& window = OpenPreview();
    // "row 25" is drawn on page 1 only; "row 25" also matches "row 250"
    // onwards, later in the report.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    auto* field = window.findChild<QLineEdit*>("FindEdit");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "ROW 25");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(window.CurrentMatch().has_value());
    const TTextMatch first = *window.CurrentMatch();
    EXPECT_EQ(window.CurrentPageText(), QString::number(first.Page));
    EXPECT_TRUE(PageTexts(first.Page).contains("row 25"));
    ASSERT_TRUE(window.PageImage().Outline().has_value());
    EXPECT_EQ(*window.PageImage().Outline(), first.Bounds);

    // Next (F3) goes on to "row 250" on a later page; previous comes back.
    QTest::keyClick(&window, Qt::Key_F3);
    const TTextMatch second = *window.CurrentMatch();
    EXPECT_GT(second.Page, first.Page);
    EXPECT_EQ(window.CurrentPageText(), QString::number(second.Page));
    EXPECT_TRUE(PageTexts(second.Page).contains("row 250"));
    QTest::keyClick(&window, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(*window.CurrentMatch(), first);

    // Text that no page holds: nothing outlined, the page stays.
    field->clear();
    QTest::keyClicks(field, "no such text");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(window.CurrentMatch().has_value());
    EXPECT_FALSE(window.PageImage().Outline().has_value());
    EXPECT_EQ(window.CurrentPageText(), QString::number(first.Page));
}

TEST_F(PreviewWindow_, PrintFromTheWindowKeepsItsPagesAndRaisesNoAfterPrint)
{
    int beforePrint = 0, afterPrint = 0;
    QString shownAtAfterPrint;
    Report.SetBeforePrint([&](TComponent&) { ++beforePrint; });
    Report.SetAfterPrint([&](TComponent&) {
        ++afterPrint;
        // AfterPrint comes once the window shows page 1 of all the pages.
        shownAtAfterPrint = PreviewWindow() ? PreviewWindow()->CurrentPageText() : "";
    });
    TPreviewWindow& window = OpenPreview();
    EXPECT_EQ(afterPrint, 1);
    EXPECT_EQ(shownAtAfterPrint, "1");
    Click(window, "ToolButton6");
    Click(window, "ToolButton9");
    EXPECT_EQ(Printer_->JobCount(), 1);
    EXPECT_EQ(static_cast<int>(Printer_->Pages().size()), Report.PageCountQuery());
    EXPECT_EQ(beforePrint, 2);
    EXPECT_EQ(afterPrint, 1);
    EXPECT_EQ(window.CurrentPageText(), "2");
    EXPECT_EQ(ShownTexts(window), PageTexts(2));
}

TEST_F(PreviewWindow_, PrintErrorsGoToAMessageBoxAndTheWindowStaysOpen)
{
    TPreviewWindow& window = OpenPreview();
    Printer_->SetAvailable(false);
    QString message;
    AnswerMessageBox(message);
    Click(window, "ToolButton9");
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(PreviewWindow(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.CurrentPageText(), "1");
}

TEST_F(PreviewWindow_, ClosingThenPreviewingMakesANewWindow)
{
    TPreviewWindow& first = OpenPreview();
    QPointer<TPreviewWindow> closed(&first);
    Click(first, "ToolButton8");
    EXPECT_EQ(PreviewWindow(), nullptr);
    DeleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
    // The report keeps its pages after the window is gone.
    EXPECT_FALSE(Report.RenderState().Pages.empty());

    TPreviewWindow& second = OpenPreview();
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(second.CurrentPageText(), "1");
}

TEST_F(PreviewWindow_, APreviewOfAnotherReportReusesTheWindowWhichFollowsIt)
{
    TPreviewWindow& window = OpenPreview();
    Click(window, "ToolButton3");
    TVorletReport other;
    other.Columns().Add();
    AddRows(other, 10);
    TPreviewWindow& reused = OpenPreview(other);
    EXPECT_EQ(&reused, &window);
    EXPECT_EQ(reused.Report(), &other);
    EXPECT_EQ(reused.PageCountText(), "1");
    // Paging now addresses the other report's one page.
    Click(reused, "ToolButton7");
    EXPECT_EQ(reused.CurrentPageText(), "1");
    EXPECT_EQ(ShownTexts(reused), TextsOf(other.RenderState().Pages.at(0)));
}

TEST_F(PreviewWindow_, AReportDestroyedWhileShownClosesItsWindow)
{
    auto report = std::make_unique<TVorletReport>();
    report->Columns().Add();
    AddRows(*report, 5);
    OpenPreview(*report);
    report.reset();
    EXPECT_EQ(PreviewWindow(), nullptr);
}

class OnePageWindow : public PreviewWindowFixture
{
protected:
    OnePageWindow() { AddRows(Report, 3); }
};

TEST_F(OnePageWindow, EveryPagingCommandShowsPageOne)
{
    TPreviewWindow& window = OpenPreview();
    ASSERT_EQ(Report.PageCountQuery(), 1);
    for (const char* button : {"ToolButton4", "ToolButton5", "ToolButton6", "ToolButton7"}) {
        SCOPED_TRACE(button);
        Click(window, button);
        EXPECT_EQ(window.CurrentPageText(), "1");
        EXPECT_EQ(ShownTexts(window), PageTexts(1));
    }
}

} // namespace

namespace {

// The first horizontal rule of a page: its row and its horizontal extent,
// in the page's recorded pixels.
struct TRule
{
    int Y = 0;
    int Left = 0;
    int Right = 0;
};

std::optional<TRule> FirstHorizontalRule(const TMetafile& page)
{
    for (const TMetafile::TRecord& r : page.Records())
        if (r.Op == TMetafile::TOp::Polyline && r.Rect.Top == r.Rect.Bottom &&
            r.Rect.Right - r.Rect.Left > 20)
            return TRule{r.Rect.Top, std::min(r.Rect.Left, r.Rect.Right),
                         std::max(r.Rect.Left, r.Rect.Right)};
    return std::nullopt;
}

TEST_F(PreviewWindow_, ZoomedPagesArePaintedFromTheirVectorsNotStretched)
{
    TPreviewWindow& window = OpenPreview();
    const std::optional<TRule> rule = FirstHorizontalRule(Report.RenderState().Pages.at(0));
    ASSERT_TRUE(rule.has_value()) << "page 1 draws no horizontal rule";
    // Three steps in: 794 -> 992 -> 1240 -> 1550 pixels, about 1.95 times.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    const TControlBounds image = ImageBounds(window);
    ASSERT_EQ(image.Width, 1550);
    const QImage shown = window.PageImage().grab().toImage();
    const double scale = double(image.Height) / 1123;
    const int x = int((rule->Left + rule->Right) / 2 * double(image.Width) / 794);
    const int y = int(rule->Y * scale);
    // A stretched 96-dpi bitmap would draw the one-pixel rule two pixels
    // thick; painted at the displayed size it stays one device pixel.
    int darkRows = 0;
    for (int row = std::max(0, y - 4); row <= y + 4 && row < shown.height(); ++row)
        darkRows += qGray(shown.pixel(x, row)) < 128;
    EXPECT_EQ(darkRows, 1);
}

} // namespace

namespace {

TEST_F(PreviewWindow_, PrintLayoutButtonShowsThePrintersPagesScaledToTheScreen)
{
    // Without row spacing a row is 11 screen pixels but 67 printer pixels
    // (10.72 on the screen): over 2000 rows the printer needs fewer pages.
    Report.Detail().SetRowspace(0);
    Report.RowStore().Clear();
    AddRows(Report, 2000);
    TPreviewWindow& window = OpenPreview();
    const int screenPages = Report.PageCountQuery();
    EXPECT_FALSE(Button(window, "PrintLayoutButton").isChecked());

    Click(window, "PrintLayoutButton");
    EXPECT_EQ(Report.PreviewLayout(), TPreviewLayout::AsPrinted);
    const int pages = Report.PageCountQuery();
    EXPECT_EQ(window.PageCountText(), QString::number(pages));
    EXPECT_EQ(ImageBounds(window), (TControlBounds{1, 1, 794, 1123}));
    Click(window, "ToolButton9");
    ASSERT_EQ(static_cast<int>(Printer_->Pages().size()), pages);
    EXPECT_NE(pages, screenPages);

    // Paging shows the printer's page 2, at the zoom chosen.
    Click(window, "ToolButton3");
    const TControlBounds zoomed = ImageBounds(window);
    Click(window, "ToolButton6");
    EXPECT_EQ(ShownTexts(window), TextsOf(Printer_->Pages()[1]));
    EXPECT_EQ(ImageBounds(window), zoomed);
    EXPECT_EQ(window.PageImage().BitmapSize(), QSize(794, 1123));

    // A found text is outlined inside the page, scaled from printer pixels.
    auto* field = window.findChild<QLineEdit*>("FindEdit");
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(field, "row 1999");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(window.PageImage().Outline().has_value());
    const QRectF onBitmap = QRectF(*window.PageImage().Outline()).adjusted(0, 0, 0, 0);
    const double scale = window.PageImage().PictureScale();
    EXPECT_DOUBLE_EQ(scale, 794.0 / 4961);
    EXPECT_TRUE(QRectF(0, 0, 794, 1123)
                    .contains(QRectF(onBitmap.topLeft() * scale, onBitmap.size() * scale)));

    Click(window, "PrintLayoutButton");
    EXPECT_EQ(Report.PreviewLayout(), TPreviewLayout::Screen);
    EXPECT_EQ(Report.PageCountQuery(), screenPages);
}

} // namespace
