// The line settings dialog on a sample: what it shows, what OK draws into
// the sample, and what Cancel and a bad width leave alone.
#include "ModalDialogs.h"
#include "WindowTestSupport.h"
#include "windows/ColorBox.h"
#include "windows/LineSettingsDialog.h"
#include "windows/SampleImage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// A 41 x 21 sample: frame corners at x 3 and 37, y 3 and 18.
constexpr int W = 41;
// The ink probes below rely on these sizes: the vertical line is checked at x 20 (41 div 2) and
// the horizontal one at y 10 (21 div 2).
constexpr int H = 21;

// Reference picture for a sample with nothing drawn: same size and format as the sample, every
// pixel the background colour, so it can be compared whole against Picture().
QImage BlankPicture()
{
    QImage blank(W, H, QImage::Format_RGB32);
    blank.fill(ToQColor(TSampleImage::BackgroundColor));
    return blank;
}

// Counts any pixel that differs from the background as ink, whatever colour the pen drew, so the
// checks hold for every pen used here.
bool IsInk(const TSampleImage& sample, int x, int y)
{
    return sample.Picture().pixelColor(x, y) != ToQColor(TSampleImage::BackgroundColor);
}

// Dot style is picked so that a style change is visible: the dialog must show it as entry 2, and
// choosing entry 0 must turn it into psSolid.
TPen RedPen(int width)
{
    TPen pen;
    pen.SetColor(clRed);
    pen.SetWidth(width);
    pen.SetStyle(TPenStyle::psDot);
    return pen;
}

// Each kind gets its own caption, and only the frame kind adds the frame type combo box; the
// pen-only cases come first so penOnlyHeight is set before the frame case compares against it.
TEST(LineSettingsDialog, CaptionAndFramePanelFollowTheKind)
{
    struct TCase
    {
        TLineKind Kind;
        QString Caption;
        bool FramePanel;
    };
    const TCase cases[] = {{TLineKind::Vertical, "设置竖线", false},
                           {TLineKind::Horizontal, "设置横线", false},
                           {TLineKind::Frame, "设置边框", true}};
    int penOnlyHeight = 0;
    for (const TCase& c : cases) {
        TSampleImage sample(W, H);
        // Tag holds the frame code, and the frame combo shows code - 1, so code 1 gives it entry 0
        // to start on.
        sample.SetTag(1);
        TLineSettingsDialog dialog(sample, c.Kind);
        EXPECT_EQ(dialog.windowTitle(), c.Caption);
        EXPECT_EQ(dialog.width(), TLineSettingsDialog::ClientWidth);
        EXPECT_EQ(dialog.findChild<QComboBox*>("frameType") != nullptr, c.FramePanel);
        if (!c.FramePanel)
            penOnlyHeight = dialog.height();
        else
            EXPECT_GT(dialog.height(), penOnlyHeight) << "the window grows for the frame type";
    }
}

// The style combo shows the pen's style by position in the list below: psDot is entry 2.
TEST(LineSettingsDialog, ShowsTheSamplePenAndTheStylesInOrder)
{
    TSampleImage sample(W, H);
    sample.SetPen(RedPen(3));
    TLineSettingsDialog dialog(sample, TLineKind::Vertical);
    EXPECT_EQ(Child<TColorBox>(dialog, "penColor")->Selected(), clRed);
    EXPECT_EQ(Child<QLineEdit>(dialog, "penWidth")->text(), "3");
    auto* styles = Child<QComboBox>(dialog, "penStyle");
    EXPECT_EQ(styles->currentText(), "点线");
    QStringList texts;
    for (int i = 0; i < styles->count(); ++i)
        texts << styles->itemText(i);
    EXPECT_EQ(texts, (QStringList{"实线", "破折线", "点线", "破折、点线", "破折、点、点线", "隐含",
                                  "抖动色实线"}));
}

// The dialog kind, not the line already on the sample, decides what OK draws: a vertical line is
// there, but the horizontal dialog clears it and draws across row 10.
TEST(LineSettingsDialog, OkRedrawsTheSampleWithThePenChosen)
{
    TSampleImage sample(W, H);
    sample.SetPen(RedPen(1));
    sample.DrawVerticalLine();
    TLineSettingsDialog dialog(sample, TLineKind::Horizontal);
    dialog.show();
    ChooseComboEntry(Child<QComboBox>(dialog, "penStyle"), 0);
    // Width 0 is taken as a value; the ink check below still expects the line to show.
    RetypeField(Child<QLineEdit>(dialog, "penWidth"), "0");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(sample.Pen().Width(), 0);
    EXPECT_EQ(sample.Pen().Style(), TPenStyle::psSolid);
    EXPECT_EQ(sample.Pen().Color(), clRed);
    // Cleared first: the old vertical line is gone, the horizontal one at
    // H div 2 = 10 is drawn.
    EXPECT_FALSE(IsInk(sample, 20, 2));
    EXPECT_TRUE(IsInk(sample, 5, 10));
}

// StartCode is the frame drawn first and appears as combo entry StartCode - 1; choosing entry i
// makes the code i + 1. For example, entry 1 gives code 2, inked on the left side at x 3 but not
// on the right at x 37.
TEST(LineSettingsDialog, FrameTypeSetsTheFrameCode)
{
    struct TCase
    {
        const char* Name;
        int StartCode;
        int ChosenEntry; // -1: left as shown
        int Code;
        TPoint Ink;
        TPoint NoInk;
    };
    const TCase cases[] = {
        {"bottom line kept", 5, -1, 5, {20, 18}, {20, 3}},
        {"left line chosen", 1, 1, 2, {3, 10}, {37, 10}},
        {"box chosen", 3, 0, 1, {37, 10}, {20, 10}},
    };
    for (const TCase& c : cases) {
        TSampleImage sample(W, H);
        sample.DrawFrame(c.StartCode);
        TLineSettingsDialog dialog(sample, TLineKind::Frame);
        dialog.show();
        auto* frameType = Child<QComboBox>(dialog, "frameType");
        // The combo opens on the sample's current code, so a case that chooses nothing keeps that
        // code through OK.
        EXPECT_EQ(frameType->currentIndex(), c.StartCode - 1) << c.Name;
        if (c.ChosenEntry >= 0)
            ChooseComboEntry(frameType, c.ChosenEntry);
        QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
        EXPECT_EQ(sample.Tag(), c.Code) << c.Name;
        EXPECT_TRUE(IsInk(sample, c.Ink.X, c.Ink.Y)) << c.Name;
        EXPECT_FALSE(IsInk(sample, c.NoInk.X, c.NoInk.Y)) << c.Name;
    }
}

// Entry 5 is the hidden style: OK must wipe the old frame and draw nothing, leaving exactly the
// background picture.
TEST(LineSettingsDialog, HiddenStyleLeavesABlankSample)
{
    TSampleImage sample(W, H);
    sample.DrawFrame(1);
    TLineSettingsDialog dialog(sample, TLineKind::Frame);
    dialog.show();
    ChooseComboEntry(Child<QComboBox>(dialog, "penStyle"), 5);
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(sample.Pen().Style(), TPenStyle::psClear);
    EXPECT_EQ(sample.Picture(), BlankPicture());
}

// The arrows step from a value clamped to 0..100, while a typed width outside that range is kept
// on OK. Trace: 150 steps as 100, so one down click shows 99; 7 up once is 8, then down three
// times is 5.
TEST(LineSettingsDialog, ArrowsStepWithinZeroToHundredWhileTypingMayExceedIt)
{
    struct TCase
    {
        QString Start;
        int UpClicks;
        int DownClicks;
        QString Shown;
    };
    const TCase cases[] = {
        {"0", 0, 1, "0"},    // never below 0
        {"99", 2, 0, "100"}, // never above 100
        {"150", 0, 1, "99"}, // a typed width above the range steps from 100
        {"7", 1, 3, "5"},
    };
    for (const TCase& c : cases) {
        TSampleImage sample(W, H);
        TLineSettingsDialog dialog(sample, TLineKind::Vertical);
        dialog.show();
        auto* width = Child<QLineEdit>(dialog, "penWidth");
        RetypeField(width, c.Start);
        for (int i = 0; i < c.UpClicks; ++i)
            QTest::mouseClick(Child<QToolButton>(dialog, "penWidthUp"), Qt::LeftButton);
        for (int i = 0; i < c.DownClicks; ++i)
            QTest::mouseClick(Child<QToolButton>(dialog, "penWidthDown"), Qt::LeftButton);
        EXPECT_EQ(width->text(), c.Shown) << c.Start.toStdString();
    }

    // A fresh dialog: OK with a typed 150 stores 150 unchanged, with no clamping.
    TSampleImage sample(W, H);
    TLineSettingsDialog dialog(sample, TLineKind::Vertical);
    dialog.show();
    RetypeField(Child<QLineEdit>(dialog, "penWidth"), "150");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(sample.Pen().Width(), 150);
}

// An empty width is rejected by a message box, and the dialog stays open; the colour already
// picked is not applied either. Once a number is typed, OK goes through.
TEST(LineSettingsDialog, WidthThatIsNoNumberIsReportedAndChangesNothing)
{
    TSampleImage sample(W, H);
    sample.SetPen(RedPen(2));
    sample.DrawVerticalLine();
    // A deep copy, so later drawing into the sample cannot change the reference it is compared
    // with.
    const QImage before = sample.Picture().copy();
    TLineSettingsDialog dialog(sample, TLineKind::Vertical);
    dialog.show();
    ChooseComboEntry(Child<TColorBox>(dialog, "penColor"), 12);
    auto* width = Child<QLineEdit>(dialog, "penWidth");
    width->clear();

    // Shared so that the callback, run inside the message box's own event loop, can hand its text
    // back to the test.
    auto message = std::make_shared<QString>();
    // Set up before the click, because the box opens inside it; if no box has appeared by the end
    // of the scope, it fails the test.
    const auto messageBox = ExpectMessageBox(message);
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(*message, "'' is not a valid integer value");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(sample.Pen(), RedPen(2));
    EXPECT_EQ(sample.Picture(), before);

    // Corrected, OK goes through.
    QTest::keyClicks(width, "4");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(sample.Pen().Width(), 4);
}

// Both ways of rejecting are checked: the changed frame type and width must not reach the sample's
// pen, tag or picture.
TEST(LineSettingsDialog, CancelAndTheCloseBoxLeaveTheSampleUntouched)
{
    for (bool closeBox : {false, true}) {
        TSampleImage sample(W, H);
        sample.SetPen(RedPen(2));
        sample.DrawFrame(3);
        const QImage before = sample.Picture().copy();
        TLineSettingsDialog dialog(sample, TLineKind::Frame);
        dialog.show();
        ChooseComboEntry(Child<QComboBox>(dialog, "frameType"), 0);
        RetypeField(Child<QLineEdit>(dialog, "penWidth"), "9");
        if (closeBox)
            dialog.close();
        else
            QTest::mouseClick(Child<QPushButton>(dialog, "cancel"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(sample.Pen(), RedPen(2)) << closeBox;
        EXPECT_EQ(sample.Tag(), 3) << closeBox;
        EXPECT_EQ(sample.Picture(), before) << closeBox;
    }
}

} // namespace
