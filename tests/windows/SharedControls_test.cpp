// The pieces every design dialog uses: number key filters and conversions,
// the colour picker and the sample pictures.
#include "ModalDialogs.h"
#include "platform/core/Exceptions.h"
#include "windows/ColorBox.h"
#include "windows/FrameCode.h"
#include "windows/KeyFilters.h"
#include "windows/SampleImage.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// Each TTypingCase is one row of the typing table: the field starts with Start, the caret is put
// at its end, Typed is sent key by key, and the filter must leave Expected.
struct TTypingCase
{
    // Name is streamed into a failed expectation, so a report says which row broke.
    const char* Name;
    QString Start;
    QString Typed;
    QString Expected;
};

TEST(NumberKeyFilters, DecimalFieldKeepsDigitsAndOnePoint)
{
    // In "1.2.3" the second point is refused because the text already holds one, while the digits
    // after it still go through, so the field ends as "1.23".
    const TTypingCase cases[] = {
        {"digits and a point", "", "12.5", "12.5"},
        {"a second point is dropped", "", "1.2.3", "1.23"},
        {"a point into a text that has one", "3.5", ".", "3.5"},
        {"letters, signs and blanks are dropped", "", "-1a e+2 ,", "12"},
        {"a point may lead", "", ".5", ".5"},
    };
    for (const TTypingCase& c : cases) {
        // Each row gets a fresh field, so neither the filter nor the text of one row can affect
        // the next.
        QLineEdit field(c.Start);
        InstallDecimalKeyFilter(&field);
        field.show();
        // The field is shown so it takes key events, and end(false) puts the caret after Start
        // without selecting, so the typed keys are appended.
        field.end(false);
        QTest::keyClicks(&field, c.Typed);
        EXPECT_EQ(field.text(), c.Expected) << c.Name;
    }
}

TEST(NumberKeyFilters, IntegerFieldKeepsDigitsOnly)
{
    QLineEdit field;
    InstallIntegerKeyFilter(&field);
    field.show();
    // The point, minus sign and letter are refused, so only 1, 5 and 0 remain, giving "150".
    QTest::keyClicks(&field, "1.5-x0");
    EXPECT_EQ(field.text(), "150");
    // Backspace, arrows and Delete keep working.
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Backspace removed the trailing 0, leaving "15". Home then Delete removes the leading 1, so
    // "5" shows that editing keys pass the filter.
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "5");
}

TEST(NumberKeyFilters, ConversionsOfFieldTexts)
{
    // The point may stand without digits on one side, or alone.
    const std::pair<QString, double> decimals[] = {{"210", 210}, {"12.5", 12.5}, {".5", 0.5},
                                                   {"5.", 5},    {".", 0},       {"1.50", 1.5}};
    // Texts the decimal filter lets through, such as "5." or a lone ".", must convert, and "."
    // gives 0.
    for (const auto& [text, value] : decimals)
        EXPECT_EQ(DecimalFieldValue(text), value) << text.toStdString();

    const std::pair<QString, QString> failures[] = {
        {"", "'' is not a valid floating point value"},
        {"..", "'..' is not a valid floating point value"},
        {"abc", "'abc' is not a valid floating point value"}};
    for (const auto& [text, message] : failures) {
        try {
            DecimalFieldValue(text);
            // This is reached only when no EConvertError was thrown. It is a non-fatal failure, so
            // the remaining rows are still checked.
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }

    EXPECT_EQ(IntegerFieldValue("150"), 150);
    try {
        IntegerFieldValue("");
        ADD_FAILURE() << "no error for an empty integer";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'' is not a valid integer value");
    }
}

TEST(NumberKeyFilters, KeyReleaseWritesOrReports)
{
    QLineEdit field("7");
    InstallDecimalKeyFilter(&field);
    double written = -1;
    int writes = 0;
    // After each key release the handler converts the whole text. The writer runs only when the
    // conversion succeeds, which the writes counter lets the test check.
    OnKeyRelease(&field, [&] {
        WriteDecimalField(&field, [&](double value) {
            written = value;
            ++writes;
        });
    });
    field.show();
    field.end(false);
    // "7." converts like the "5." row above, so 7 is written before any fraction digit is typed.
    QTest::keyClick(&field, Qt::Key_Period);
    EXPECT_EQ(written, 7);
    QTest::keyClick(&field, Qt::Key_5);
    EXPECT_EQ(written, 7.5);

    // Emptying the field reports the failed conversion; nothing is written.
    field.setText("3");
    field.end(false);
    const int writesBefore = writes;
    // The text of the message box raised by the next key is captured into message, so the test can
    // compare it.
    auto message = std::make_shared<QString>();
    const auto messageBox = ExpectMessageBox(message);
    // Backspace turns "3" into "", which fails to convert just like the '' row. It is reported
    // instead of written, so writes stays the same.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(*message, "'' is not a valid floating point value");
    EXPECT_EQ(writes, writesBefore);
}

TEST(ColorBox, ListsNamedColoursOnceAndKeepsUnnamedOnesInTheCustomEntry)
{
    TColorBox box;
    // The extra entry beyond PickerColors is the custom entry. A new box selects black.
    EXPECT_EQ(box.count(), 1 + int(PickerColors().size()));
    EXPECT_EQ(box.Selected(), clBlack);

    box.SetSelected(clBtnFace);
    EXPECT_EQ(box.Selected(), clBtnFace);
    EXPECT_EQ(box.currentText(), "BtnFace");
    // Silver and LtGray are one value: listed once, under the first name.
    EXPECT_EQ(box.findText("LtGray"), -1);

    // A colour that has no name goes into CustomEntry, and Selected returns it unchanged.
    box.SetSelected(RGBColor(1, 2, 3));
    EXPECT_EQ(box.currentIndex(), TColorBox::CustomEntry);
    EXPECT_EQ(box.Selected(), RGBColor(1, 2, 3));
}

TEST(ColorBox, PickingSignalsTheColour)
{
    TColorBox box;
    box.SetSelected(clRed);
    QSignalSpy chosen(&box, &TColorBox::ColorChosen);
    box.show();
    box.setFocus();
    // The next entry after Red in the list order is Lime.
    QTest::keyClick(&box, Qt::Key_Down);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<TColor>(), clLime);
    EXPECT_EQ(box.Selected(), clLime);
}

TEST(ColorBox, CustomEntryTakesTheChosenColourAndACancelChangesNothing)
{
    TColorBox box;
    box.SetSelected(clNavy);
    QSignalSpy chosen(&box, &TColorBox::ColorChosen);
    box.show();
    box.setFocus();

    const auto colorDialog = OnModal<QColorDialog>(
        [](QColorDialog& dialog) { ClickStandardButton(dialog, QDialogButtonBox::Cancel); });
    // Home reaches the custom entry, as the check after the second Home shows, and that opens the
    // colour dialog. Cancelling leaves Navy selected and emits nothing.
    QTest::keyClick(&box, Qt::Key_Home);
    EXPECT_EQ(box.Selected(), clNavy);
    EXPECT_EQ(chosen.count(), 0);

    const auto colorDialog2 = OnModal<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(10, 20, 30));
        ClickStandardButton(dialog, QDialogButtonBox::Ok);
    });
    QTest::keyClick(&box, Qt::Key_Home);
    EXPECT_EQ(box.currentIndex(), TColorBox::CustomEntry);
    EXPECT_EQ(box.Selected(), RGBColor(10, 20, 30));
    ASSERT_EQ(chosen.count(), 1);
}

TEST(FrameCode, FollowsTheFrameTypeListNotTheShapeOrder)
{
    // Each code must map to its shape and back again, so both directions are checked.
    const std::pair<int, TShape> codes[] = {{1, TShape::FBox},
                                            {2, TShape::FLeftLine},
                                            {3, TShape::FTopLine},
                                            {4, TShape::FRightLine},
                                            {5, TShape::FBottomLine}};
    for (const auto& [code, shape] : codes) {
        EXPECT_EQ(ShapeOfFrameCode(code), shape) << code;
        EXPECT_EQ(FrameCodeOfShape(shape), code) << code;
    }
    // Index 4 is the fifth entry of the frame type list.
    EXPECT_EQ(FrameTypeTexts().at(4), "底边线");
}

bool IsInk(const QImage& image, int x, int y)
{
    // Any pixel that differs from the background counts as ink, whatever the pen colour.
    return image.pixelColor(x, y) != ToQColor(TSampleImage::BackgroundColor);
}

TEST(SampleImage, DrawsLinesAndFramesAtTheirPoints)
{
    // A 41 x 21 sample: W div 2 = 20, H div 2 = 10; frame corners at 3 and
    // W - 4 = 37 across, 3 and H - 3 = 18 down.
    TSampleImage sample(41, 21);
    TPen pen;
    pen.SetColor(clRed);
    sample.SetPen(pen);

    sample.DrawVerticalLine();
    EXPECT_TRUE(IsInk(sample.Picture(), 20, 0));
    EXPECT_TRUE(IsInk(sample.Picture(), 20, 20));
    // Column 19 next to the vertical line at 20 stays blank, so the line is one pixel wide.
    EXPECT_FALSE(IsInk(sample.Picture(), 19, 10));

    sample.Clear();
    sample.DrawHorizontalLine();
    EXPECT_TRUE(IsInk(sample.Picture(), 0, 10));
    EXPECT_TRUE(IsInk(sample.Picture(), 40, 10));
    EXPECT_FALSE(IsInk(sample.Picture(), 20, 9));

    sample.Clear();
    // Frame code 5 draws only the bottom line, and Tag keeps the code last drawn.
    sample.DrawFrame(5);
    EXPECT_EQ(sample.Tag(), 5);
    // The bottom line runs between (37, 18) and (3, 18).
    EXPECT_TRUE(IsInk(sample.Picture(), 36, 18));
    EXPECT_TRUE(IsInk(sample.Picture(), 4, 18));
    EXPECT_FALSE(IsInk(sample.Picture(), 20, 19));
    EXPECT_FALSE(IsInk(sample.Picture(), 3, 3));
    EXPECT_FALSE(IsInk(sample.Picture(), 37, 10));

    sample.Clear();
    sample.DrawFrame(1);
    EXPECT_EQ(sample.Tag(), 1);
    // A point inside each side of the box.
    for (TPoint side : {TPoint{20, 3}, TPoint{37, 10}, TPoint{20, 18}, TPoint{3, 10}})
        EXPECT_TRUE(IsInk(sample.Picture(), side.X, side.Y)) << side.X << "," << side.Y;
    // The centre stays blank because code 1 outlines the box without filling it.
    EXPECT_FALSE(IsInk(sample.Picture(), 20, 10));

    // A hidden pen leaves the cleared sample blank.
    pen.SetStyle(TPenStyle::psClear);
    sample.SetPen(pen);
    sample.Clear();
    sample.DrawFrame(1);
    // The whole picture must match a freshly filled blank image of the same size and format, so no
    // pixel at all was drawn.
    EXPECT_EQ(sample.Picture().copy(), [] {
        QImage blank(41, 21, QImage::Format_RGB32);
        blank.fill(ToQColor(TSampleImage::BackgroundColor));
        return blank;
    }());
}

TEST(SampleImage, DoubleClickIsSignalled)
{
    TSampleImage sample(30, 20);
    QSignalSpy clicked(&sample, &TSampleImage::DoubleClicked);
    sample.show();
    // A double click at the widget's default click point must emit DoubleClicked exactly once.
    QTest::mouseDClick(&sample, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
