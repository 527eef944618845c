/*
 * Builds the line settings dialog from stacked panels, each laid out by PlaceRow at fixed pixel
 * positions. There is a frame type panel for a frame only, a pen panel (colour, width with up and
 * down arrows, style) and a button panel. The constructor reads the sample's pen and Tag into the
 * controls. Nothing touches the sample until Confirm, which parses the width, redraws the sample
 * with the new pen and accepts. The dialog's height is the sum of the panels it created.
 */
#include "windows/LineSettingsDialog.h"

#include "platform/core/Exceptions.h"
#include "windows/ColorBox.h"
#include "windows/DialogLayout.h"
#include "windows/ErrorMessage.h"
#include "windows/FrameCode.h"
#include "windows/KeyFilters.h"
#include "windows/SampleImage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

struct TStyleEntry
{
    TPenStyle Style;
    const char16_t* Text;
};

// The style list, in the order the dialog shows it.
constexpr std::array<TStyleEntry, 7> PenStyles{{
    {TPenStyle::psSolid, u"实线"},
    {TPenStyle::psDash, u"破折线"},
    {TPenStyle::psDot, u"点线"},
    {TPenStyle::psDashDot, u"破折、点线"},
    {TPenStyle::psDashDotDot, u"破折、点、点线"},
    {TPenStyle::psClear, u"隐含"},
    {TPenStyle::psInsideFrame, u"抖动色实线"},
}};

constexpr int RowHeight = 22;
constexpr int Margin = 8;
constexpr int FramePanelHeight = 34;
// Three rows of 22 plus four 6-pixel gaps: 66 + 24 = 90.
constexpr int PenPanelHeight = 3 * RowHeight + 4 * 6;
constexpr int ButtonPanelHeight = 36;

// Frame and any other value fall through to the frame caption.
QString CaptionOf(TLineKind kind)
{
    switch (kind) {
    case TLineKind::Vertical:
        return QStringLiteral("设置竖线");
    case TLineKind::Horizontal:
        return QStringLiteral("设置横线");
    case TLineKind::Frame:
        break;
    }
    return QStringLiteral("设置边框");
}

} // namespace

TLineSettingsDialog::TLineSettingsDialog(TSampleImage& sample, TLineKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      sample_(sample), kind_(kind)
{
    setObjectName(QStringLiteral("lineSettingsDialog"));
    setWindowTitle(CaptionOf(kind));
    // The colour box width: 206 - 16 - 28 - 4 = 158.
    const int fieldWidth = ClientWidth - 2 * Margin - 2 * 14 - 4;

    int top = 0;
    // The frame type is asked only for a frame.
    if (kind == TLineKind::Frame) {
        auto* framePanel = new QWidget(this);
        framePanel->setGeometry(0, top, ClientWidth, FramePanelHeight);
        frameTypeBox_ = new QComboBox;
        frameTypeBox_->setObjectName(QStringLiteral("frameType"));
        frameTypeBox_->addItems(FrameTypeTexts());
        // A Tag outside 1..5 is brought into range: Tag 0 shows the first frame type and Tag 9 the
        // last.
        const int code = std::clamp(sample.Tag(), FirstFrameCode, LastFrameCode);
        frameTypeBox_->setCurrentIndex(code - FirstFrameCode);
        PlaceRow(framePanel, Margin, 6, RowHeight,
                 {{QStringLiteral("边框类型"), frameTypeBox_, 100}});
        top += FramePanelHeight;
    }

    auto* penPanel = new QWidget(this);
    penPanel->setGeometry(0, top, ClientWidth, PenPanelHeight);
    colorBox_ = new TColorBox;
    colorBox_->setObjectName(QStringLiteral("penColor"));
    colorBox_->SetSelected(sample.Pen().Color());
    // labelled is the x just right of the colour box; the style box width is derived from it
    // below.
    const int labelled =
        PlaceRow(penPanel, Margin, 6, RowHeight, {{QStringLiteral("颜色"), colorBox_, fieldWidth}});

    widthField_ = new QLineEdit(QString::number(sample.Pen().Width()));
    widthField_->setObjectName(QStringLiteral("penWidth"));
    InstallIntegerKeyFilter(widthField_);
    // The width row starts one row and two 6-pixel gaps down: 6 + 22 + 6 = 34.
    const int widthRowTop = 6 + RowHeight + 6;
    const int fieldRight = PlaceRow(penPanel, Margin, widthRowTop, RowHeight,
                                    {{QStringLiteral("宽度"), widthField_, 60}});
    auto* upArrow = new QToolButton(penPanel);
    upArrow->setObjectName(QStringLiteral("penWidthUp"));
    upArrow->setArrowType(Qt::UpArrow);
    // The arrows stack in a 16-pixel column right of the field, each half a row (11 pixels) high.
    upArrow->setGeometry(fieldRight, widthRowTop, 16, RowHeight / 2);
    auto* downArrow = new QToolButton(penPanel);
    downArrow->setObjectName(QStringLiteral("penWidthDown"));
    downArrow->setArrowType(Qt::DownArrow);
    downArrow->setGeometry(fieldRight, widthRowTop + RowHeight / 2, 16, RowHeight / 2);
    connect(upArrow, &QToolButton::clicked, this, [this] { StepWidth(1); });
    connect(downArrow, &QToolButton::clicked, this, [this] { StepWidth(-1); });

    styleBox_ = new QComboBox;
    styleBox_->setObjectName(QStringLiteral("penStyle"));
    for (const TStyleEntry& entry : PenStyles) {
        styleBox_->addItem(QString::fromUtf16(entry.Text));
        // A pen style missing from the list leaves the first entry current, since adding to an
        // empty box selects it.
        if (entry.Style == sample.Pen().Style())
            styleBox_->setCurrentIndex(styleBox_->count() - 1);
    }
    PlaceRow(penPanel, Margin, widthRowTop + RowHeight + 6, RowHeight,
             {{QStringLiteral("类型"), styleBox_, labelled - Margin - 30}});
    top += PenPanelHeight;

    auto* okButton = new QPushButton(QStringLiteral("确定"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("取消"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    cancelButton->setObjectName(QStringLiteral("cancel"));
    // Neither button is auto-default, so Return in a field does not press OK.
    for (QPushButton* button : {okButton, cancelButton})
        button->setAutoDefault(false);
    // OK sits at 206 - 150 - 4 - 8 = 44 and Cancel at 206 - 75 - 8 = 123, both 75 wide with a
    // 4-pixel gap.
    okButton->setGeometry(ClientWidth - 2 * 75 - 4 - Margin, top + 6, 75, 25);
    cancelButton->setGeometry(ClientWidth - 75 - Margin, top + 6, 75, 25);
    connect(okButton, &QPushButton::clicked, this, &TLineSettingsDialog::Confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    top += ButtonPanelHeight;

    // Height example: a frame dialog is 34 + 90 + 36 = 160 high; a line dialog is 126.
    setFixedSize(ClientWidth, top);
}

void TLineSettingsDialog::StepWidth(int step)
{
    // The arrows start from the number shown, brought into their range.
    int width = 0;
    try {
        width = IntegerFieldValue(widthField_->text());
    } catch (const EConvertError&) {
        width = MinimumArrowWidth;
    }
    // The shown value is clamped first, then stepped and clamped again. So 150 with up shows 100,
    // and a non-number with down shows 0.
    width = std::clamp(width, MinimumArrowWidth, MaximumArrowWidth);
    width = std::clamp(width + step, MinimumArrowWidth, MaximumArrowWidth);
    widthField_->setText(QString::number(width));
}

void TLineSettingsDialog::Confirm()
{
    // The width is checked first, so a width that is not a number leaves the
    // sample as it was.
    int width = 0;
    try {
        width = IntegerFieldValue(widthField_->text());
    } catch (const EConvertError& error) {
        ShowErrorMessage(this, error.Message());
        return;
    }

    // The sample is cleared only after the width has passed, and before it is redrawn with the new
    // pen.
    sample_.Clear();
    TPen pen = sample_.Pen();
    pen.SetColor(colorBox_->Selected());
    pen.SetWidth(width);
    // Index -1 (nothing selected) keeps the pen's old style.
    if (styleBox_->currentIndex() >= 0)
        pen.SetStyle(PenStyles[size_t(styleBox_->currentIndex())].Style);
    sample_.SetPen(pen);
    switch (kind_) {
    case TLineKind::Vertical:
        sample_.DrawVerticalLine();
        break;
    case TLineKind::Horizontal:
        sample_.DrawHorizontalLine();
        break;
    case TLineKind::Frame:
        // The frame code is the box position plus 1, the mapping FrameCode uses. frameTypeBox_
        // exists exactly when kind_ is Frame.
        sample_.DrawFrame(frameTypeBox_->currentIndex() + FirstFrameCode);
        break;
    }
    accept();
}
