/*
 * Builds the report settings dialog as fixed-geometry groups stacked from the top, with a button
 * bar at the bottom. Each control is wired to write its value straight into the report's page,
 * column title, detail, band or column objects as soon as it is used. FillControls loads every
 * control from the report on the first show; it needs every pointer the Build methods set. Sample
 * images show pens, frames and fonts, and double-clicking one opens a line dialog or font chooser
 * whose accepted result is copied into the report. Font changes also go to every column.
 */
#include "windows/ReportSettingsDialog.h"

#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "platform/graphics/FontMapping.h"
#include "windows/BandList.h"
#include "windows/ColumnsGroup.h"
#include "windows/DialogLayout.h"
#include "windows/ErrorMessage.h"
#include "windows/FontChooser.h"
#include "windows/FrameCode.h"
#include "windows/KeyFilters.h"
#include "windows/LineSettingsDialog.h"
#include "windows/SampleImage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Heights of the groups, top to bottom; the columns group takes the rest
// above the button bar.
constexpr int PageGroupHeight = 40;
constexpr int ColsTitleGroupHeight = 50;
constexpr int TitleArrayGroupHeight = 73;
constexpr int DetailGroupHeight = 45;
constexpr int BandGroupHeight = 105;
// The five groups above it end at 313. The columns group therefore spans 313 to 492, two pixels
// above the bar that starts at 494 (527 - 33).
constexpr int ColumnsGroupHeight = 179;
constexpr int ButtonBarHeight = 33;

// Inside a group: where the controls start below its caption.
constexpr int GroupInset = 4;
constexpr int GroupCaptionHeight = 15;
constexpr int FieldHeight = 21;

// Sample pictures (client area) in the column-title and detail groups.
constexpr int SampleWidth = 34;
constexpr int SampleHeight = 18;

QLineEdit* NewDecimalField(const QString& objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    InstallDecimalKeyFilter(field);
    return field;
}

TSampleImage* NewSample(const QString& objectName)
{
    auto* sample = new TSampleImage(SampleWidth, SampleHeight);
    sample->setObjectName(objectName);
    return sample;
}

// Writes a decimal field into the report on every key release.
void WriteOnKeyRelease(QLineEdit* field, std::function<void(double)> write)
{
    // The text is written on each release, so a value typed as "12" is first written as 1 and then
    // as 12.
    OnKeyRelease(field, [field, write = std::move(write)] { WriteDecimalField(field, write); });
}

void ShowPen(TSampleImage* sample, const TPen& pen, TLineKind kind)
{
    sample->SetPen(pen);
    // Any kind other than Vertical, including Frame, draws a horizontal line.
    if (kind == TLineKind::Vertical)
        sample->DrawVerticalLine();
    else
        sample->DrawHorizontalLine();
}

void ShowFrame(TSampleImage* sample, const TFrame& frame)
{
    sample->SetPen(frame.Pen());
    // The shape is stored in the sample as a frame code; EditFrame turns the sample's Tag back
    // into a shape with ShapeOfFrameCode.
    sample->DrawFrame(FrameCodeOfShape(frame.Shape()));
}

void ShowFont(TSampleImage* sample, const TFont& font)
{
    sample->SetFont(font);
    sample->DrawSampleCharacter();
}

} // namespace

TReportSettingsDialog::TReportSettingsDialog(TVorletReport& report, const QStringList& fieldNames,
                                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      report_(report), fieldNames_(fieldNames)
{
    setObjectName(QStringLiteral("reportSettingsDialog"));
    setWindowTitle(QStringLiteral("报表设置"));
    QFont dialogFont(MapFontFamily(QStringLiteral("宋体")));
    dialogFont.setPixelSize(14);
    setFont(dialogFont);
    // The size is fixed and every child below is placed by absolute geometry inside ClientWidth by
    // ClientHeight.
    setFixedSize(ClientWidth, ClientHeight);

    int top = 0;
    auto addGroup = [this, &top](const QString& caption, int height) {
        auto* group = new QGroupBox(caption, this);
        group->setGeometry(0, top, ClientWidth, height);
        top += height;
        return group;
    };
    BuildPageGroup(addGroup(QStringLiteral("页面"), PageGroupHeight));
    BuildColsTitleGroup(addGroup(QStringLiteral("列标题"), ColsTitleGroupHeight));
    BuildTitleArrayGroup(addGroup(QStringLiteral("多表头"), TitleArrayGroupHeight));
    BuildDetailGroup(addGroup(QStringLiteral("明细栏"), DetailGroupHeight));
    BuildBandGroup(addGroup(QStringLiteral("标题栏"), BandGroupHeight));
    // The columns group is not made through addGroup; it takes the top the groups above left
    // (313), and top is not advanced after it.
    columnsGroup_ = new TColumnsGroup(report_, fieldNames_, this);
    columnsGroup_->setObjectName(QStringLiteral("columns"));
    columnsGroup_->setGeometry(0, top, ClientWidth, ColumnsGroupHeight);
    // The detail font went into every column: the group shows it afresh.
    connect(this, &TReportSettingsDialog::ColumnFontsChanged, columnsGroup_,
            &TColumnsGroup::Refresh);

    auto* bar = new QWidget(this);
    // The bar is placed from the bottom edge rather than from top.
    bar->setGeometry(0, ClientHeight - ButtonBarHeight, ClientWidth, ButtonBarHeight);
    BuildButtonBar(bar);
}

void TReportSettingsDialog::BuildPageGroup(QGroupBox* group)
{
    pageSizeBox_ = new QComboBox;
    pageSizeBox_->setObjectName(QStringLiteral("pageSize"));
    // In the order of TPageSize.
    pageSizeBox_->addItems({QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
                            QStringLiteral("B4"), QStringLiteral("B5"), QStringLiteral("CSheet"),
                            QStringLiteral("自定义"), QStringLiteral("系统默认"),
                            QStringLiteral("Executive"), QStringLiteral("信纸")});
    // Index 0 is portrait and 1 landscape; the activated handler and FillControls both map the
    // indexes this way.
    orientationBox_ = new QComboBox;
    orientationBox_->setObjectName(QStringLiteral("orientation"));
    orientationBox_->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    pageWidthField_ = NewDecimalField(QStringLiteral("pageWidth"));
    pageHeightField_ = NewDecimalField(QStringLiteral("pageHeight"));
    leftMarginField_ = NewDecimalField(QStringLiteral("leftMargin"));
    rightMarginField_ = NewDecimalField(QStringLiteral("rightMargin"));
    topMarginField_ = NewDecimalField(QStringLiteral("topMargin"));
    bottomMarginField_ = NewDecimalField(QStringLiteral("bottomMargin"));

    // Each entry pairs a caption with its control and a width; the boxes get wider entries than
    // the number fields.
    PlaceRow(group, GroupInset, GroupCaptionHeight, FieldHeight,
             {{QStringLiteral("尺寸"), pageSizeBox_, 60},
              {QStringLiteral("方向"), orientationBox_, 56},
              {QStringLiteral("宽度"), pageWidthField_, 32},
              {QStringLiteral("高度"), pageHeightField_, 32},
              {QStringLiteral("左边距"), leftMarginField_, 26},
              {QStringLiteral("右边距"), rightMarginField_, 26},
              {QStringLiteral("顶边距"), topMarginField_, 26},
              {QStringLiteral("底边距"), bottomMarginField_, 26}},
             1, 3);

    // The boxes are narrow; their lists open wide enough for every entry.
    for (QComboBox* box : {pageSizeBox_, orientationBox_})
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);

    // The handlers below keep this reference, so they depend on Page() returning the same object
    // for as long as the dialog lives.
    TPage& page = report_.Page();
    // activated is emitted only when the user picks an entry, not when FillControls sets the
    // index. The box index is cast straight to TPageSize, and the width and height fields are
    // refilled because a preset size changes them.
    connect(pageSizeBox_, &QComboBox::activated, this, [this, &page](int index) {
        page.SetPageSize(static_cast<TPageSize>(index));
        FillPageSizeFields();
    });
    connect(orientationBox_, &QComboBox::activated, this, [&page](int index) {
        page.SetOrientation(index == 0 ? TPrinterOrientation::poPortrait
                                       : TPrinterOrientation::poLandscape);
    });
    // The size setters change the page only while its size is custom.
    WriteOnKeyRelease(pageWidthField_, [&page](double mm) { page.SetWidth(mm); });
    WriteOnKeyRelease(pageHeightField_, [&page](double mm) { page.SetHeight(mm); });
    WriteOnKeyRelease(leftMarginField_, [&page](double mm) { page.SetLeftMargin(mm); });
    WriteOnKeyRelease(rightMarginField_, [&page](double mm) { page.SetRightMargin(mm); });
    WriteOnKeyRelease(topMarginField_, [&page](double mm) { page.SetTopMargin(mm); });
    WriteOnKeyRelease(bottomMarginField_, [&page](double mm) { page.SetBottomMargin(mm); });
}

void TReportSettingsDialog::BuildColsTitleGroup(QGroupBox* group)
{
    titleColsLineSample_ = NewSample(QStringLiteral("titleColsLine"));
    titleRowsLineSample_ = NewSample(QStringLiteral("titleRowsLine"));
    titleFrameSample_ = NewSample(QStringLiteral("titleFrame"));
    titleFontSample_ = NewSample(QStringLiteral("titleFont"));
    titlePrintBox_ = new QCheckBox(QStringLiteral("打印"));
    titlePrintBox_->setObjectName(QStringLiteral("titlePrint"));
    titleEveryPageBox_ = new QCheckBox(QStringLiteral("每页打印"));
    titleEveryPageBox_->setObjectName(QStringLiteral("titleEveryPage"));
    titleEveryRowBox_ = new QCheckBox(QStringLiteral("每行打印"));
    titleEveryRowBox_->setObjectName(QStringLiteral("titleEveryRow"));
    titleRowspaceField_ = NewDecimalField(QStringLiteral("titleRowspace"));

    // The row height and the sample entry widths are read from the sample widget itself, so the
    // row follows the sample's real size.
    const int sampleBoxWidth = titleFontSample_->width();
    const int rowTop = GroupCaptionHeight + 4;
    const int rowHeight = titleFontSample_->height();
    // The check boxes get empty captions because their text is already their label.
    PlaceRow(group, GroupInset, rowTop, rowHeight,
             {{QStringLiteral("竖线"), titleColsLineSample_, sampleBoxWidth},
              {QStringLiteral("横线"), titleRowsLineSample_, sampleBoxWidth},
              {QStringLiteral("边框"), titleFrameSample_, sampleBoxWidth},
              {QStringLiteral("字体"), titleFontSample_, sampleBoxWidth},
              {QString(), titlePrintBox_, 52},
              {QString(), titleEveryPageBox_, 80},
              {QString(), titleEveryRowBox_, 80},
              {QStringLiteral("行距"), titleRowspaceField_, 36}},
             2, 6);

    TColsTitle& colsTitle = report_.ColsTitle();
    // The pen reference is taken when the double-click arrives, and EditPen assigns into it only
    // if the line dialog is accepted.
    connect(titleColsLineSample_, &TSampleImage::DoubleClicked, this, [this, &colsTitle] {
        EditPen(titleColsLineSample_, TLineKind::Vertical, colsTitle.ColsLine());
    });
    connect(titleRowsLineSample_, &TSampleImage::DoubleClicked, this, [this, &colsTitle] {
        EditPen(titleRowsLineSample_, TLineKind::Horizontal, colsTitle.RowsLine());
    });
    connect(titleFrameSample_, &TSampleImage::DoubleClicked, this,
            [this, &colsTitle] { EditFrame(titleFrameSample_, colsTitle.Frame()); });
    connect(titleFontSample_, &TSampleImage::DoubleClicked, this,
            &TReportSettingsDialog::ChooseColsTitleFont);
    // clicked is emitted only for user clicks, not for setChecked, so filling the boxes writes
    // nothing to the report.
    connect(titlePrintBox_, &QCheckBox::clicked, this,
            [&colsTitle](bool checked) { colsTitle.SetPrint(checked); });
    connect(titleEveryPageBox_, &QCheckBox::clicked, this,
            [&colsTitle](bool checked) { colsTitle.SetEveryPage(checked); });
    connect(titleEveryRowBox_, &QCheckBox::clicked, this,
            [&colsTitle](bool checked) { colsTitle.SetEveryRow(checked); });
    WriteOnKeyRelease(titleRowspaceField_, [&colsTitle](double mm) { colsTitle.SetRowspace(mm); });
}

void TReportSettingsDialog::BuildTitleArrayGroup(QGroupBox* group)
{
    // The placeholder text "Memo1" is replaced by the report's lines when the dialog is first
    // shown.
    titleArrayMemo_ = new QPlainTextEdit(QStringLiteral("Memo1"), group);
    titleArrayMemo_->setObjectName(QStringLiteral("titleArray"));
    titleArrayMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Laid out by hand rather than by PlaceRow: x 4, y 17, width 590 and height 52 (73 - 15 - 2 -
    // 4).
    titleArrayMemo_->setGeometry(GroupInset, GroupCaptionHeight + 2, ClientWidth - 2 * GroupInset,
                                 TitleArrayGroupHeight - GroupCaptionHeight - 2 - GroupInset);
    // The lines are the report's exactly as typed; a final line break adds
    // no empty line.
    connect(titleArrayMemo_, &QPlainTextEdit::textChanged, this,
            [this] { report_.ColsTitle().TitleArray().SetText(titleArrayMemo_->toPlainText()); });
}

void TReportSettingsDialog::BuildDetailGroup(QGroupBox* group)
{
    detailColsLineSample_ = NewSample(QStringLiteral("detailColsLine"));
    detailRowsLineSample_ = NewSample(QStringLiteral("detailRowsLine"));
    detailFrameSample_ = NewSample(QStringLiteral("detailFrame"));
    detailFontSample_ = NewSample(QStringLiteral("detailFont"));
    arrangeBox_ = new QComboBox;
    arrangeBox_->setObjectName(QStringLiteral("arrange"));
    // Horizontal first: the opposite order of the page orientation list.
    arrangeBox_->addItems({QStringLiteral("横向"), QStringLiteral("纵向")});
    detailRowspaceField_ = NewDecimalField(QStringLiteral("detailRowspace"));
    detailTopField_ = NewDecimalField(QStringLiteral("detailTop"));

    const int sampleBoxWidth = detailFontSample_->width();
    // Two pixels higher than the column-title row, which starts at 19.
    const int rowTop = GroupCaptionHeight + 2;
    const int rowHeight = detailFontSample_->height();
    PlaceRow(group, GroupInset, rowTop, rowHeight,
             {{QStringLiteral("竖线"), detailColsLineSample_, sampleBoxWidth},
              {QStringLiteral("横线"), detailRowsLineSample_, sampleBoxWidth},
              {QStringLiteral("边框"), detailFrameSample_, sampleBoxWidth},
              {QStringLiteral("字体"), detailFontSample_, sampleBoxWidth},
              {QStringLiteral("排列"), arrangeBox_, 56},
              {QStringLiteral("行距"), detailRowspaceField_, 40},
              {QStringLiteral("顶距"), detailTopField_, 40}},
             2, 10);

    TDetail& detail = report_.Detail();
    connect(detailColsLineSample_, &TSampleImage::DoubleClicked, this, [this, &detail] {
        EditPen(detailColsLineSample_, TLineKind::Vertical, detail.ColsLine());
    });
    connect(detailRowsLineSample_, &TSampleImage::DoubleClicked, this, [this, &detail] {
        EditPen(detailRowsLineSample_, TLineKind::Horizontal, detail.RowsLine());
    });
    connect(detailFrameSample_, &TSampleImage::DoubleClicked, this,
            [this, &detail] { EditFrame(detailFrameSample_, detail.Frame()); });
    connect(detailFontSample_, &TSampleImage::DoubleClicked, this,
            &TReportSettingsDialog::ChooseDetailFont);
    // Index 0 is horizontal, matching the order of the entries; FillControls maps the arrangement
    // back the same way.
    connect(arrangeBox_, &QComboBox::activated, this, [&detail](int index) {
        detail.SetArrange(index == 0 ? TArrange::Horizontal : TArrange::Vertical);
    });
    WriteOnKeyRelease(detailRowspaceField_, [&detail](double mm) { detail.SetRowspace(mm); });
    WriteOnKeyRelease(detailTopField_, [&detail](double mm) { detail.SetTop(mm); });
}

void TReportSettingsDialog::BuildBandGroup(QGroupBox* group)
{
    // Geometry works out as x 4, y 17, width 590 and height 84 (105 - 15 - 2 - 4); the list fills
    // its rows from the report in FillControls.
    bandList_ = new TBandList(report_, group);
    bandList_->setGeometry(GroupInset, GroupCaptionHeight + 2, ClientWidth - 2 * GroupInset,
                           BandGroupHeight - GroupCaptionHeight - 2 - GroupInset);
}

void TReportSettingsDialog::BuildButtonBar(QWidget* bar)
{
    auto* previewButton = new QPushButton(QStringLiteral("预览"), bar);
    previewButton->setObjectName(QStringLiteral("preview"));
    auto* printButton = new QPushButton(QStringLiteral("打印"), bar);
    printButton->setObjectName(QStringLiteral("print"));
    // Printing from the dialog is offered but never enabled.
    printButton->setEnabled(false);
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), bar);
    closeButton->setObjectName(QStringLiteral("close"));

    constexpr int buttonWidth = 75;
    constexpr int buttonHeight = 25;
    // Example: 598 - 4 - 225 - 8 gives 361, so the buttons start at 361, 440 and 519, and the last
    // ends at 594, four pixels from the right edge. They sit at y = (33 - 25) / 2 = 4.
    int x = ClientWidth - GroupInset - 3 * buttonWidth - 2 * 4;
    for (QPushButton* button : {previewButton, printButton, closeButton}) {
        // With auto-default off and no default button set, pressing Enter in a field does not
        // press the focused button.
        button->setAutoDefault(false);
        button->setGeometry(x, (ButtonBarHeight - buttonHeight) / 2, buttonWidth, buttonHeight);
        x += buttonWidth + 4;
    }
    connect(previewButton, &QPushButton::clicked, this, &TReportSettingsDialog::Preview);
    connect(printButton, &QPushButton::clicked, this, [this] { report_.Print(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void TReportSettingsDialog::showEvent(QShowEvent* event)
{
    // The controls are filled on the first show only; later shows keep whatever values the
    // controls then hold.
    QDialog::showEvent(event);
    if (!filled_) {
        filled_ = true;
        FillControls();
    }
}

void TReportSettingsDialog::FillPageSizeFields()
{
    pageWidthField_->setText(FloatToStr(report_.Page().Width()));
    pageHeightField_->setText(FloatToStr(report_.Page().Height()));
}

void TReportSettingsDialog::FillControls()
{
    const TPage& page = report_.Page();
    // Relies on the page-size entries being in TPageSize order, the same cast the activated
    // handler makes the other way.
    pageSizeBox_->setCurrentIndex(static_cast<int>(page.PageSize()));
    // Done after the size box is set; the margins follow as plain numbers.
    FillPageSizeFields();
    orientationBox_->setCurrentIndex(page.Orientation() == TPrinterOrientation::poPortrait ? 0 : 1);
    leftMarginField_->setText(FloatToStr(page.LeftMargin()));
    rightMarginField_->setText(FloatToStr(page.RightMargin()));
    topMarginField_->setText(FloatToStr(page.TopMargin()));
    bottomMarginField_->setText(FloatToStr(page.BottomMargin()));

    // The band list and the columns group fill themselves from the report they were given.
    bandList_->Fill();

    const TColsTitle& colsTitle = report_.ColsTitle();
    ShowPen(titleColsLineSample_, colsTitle.ColsLine(), TLineKind::Vertical);
    ShowPen(titleRowsLineSample_, colsTitle.RowsLine(), TLineKind::Horizontal);
    ShowFrame(titleFrameSample_, colsTitle.Frame());
    ShowFont(titleFontSample_, colsTitle.Font());
    titlePrintBox_->setChecked(colsTitle.Print());
    titleEveryPageBox_->setChecked(colsTitle.EveryPage());
    titleEveryRowBox_->setChecked(colsTitle.EveryRow());
    titleRowspaceField_->setText(FloatToStr(colsTitle.Rowspace()));
    {
        // Showing the lines writes nothing back.
        const QSignalBlocker blocker(titleArrayMemo_);
        // Lines are joined with single line feeds. The blocker stops textChanged from writing
        // these same lines straight back into the report.
        titleArrayMemo_->setPlainText(colsTitle.TitleArray().Lines().join(u'\n'));
    }

    const TDetail& detail = report_.Detail();
    ShowPen(detailColsLineSample_, detail.ColsLine(), TLineKind::Vertical);
    ShowPen(detailRowsLineSample_, detail.RowsLine(), TLineKind::Horizontal);
    ShowFrame(detailFrameSample_, detail.Frame());
    arrangeBox_->setCurrentIndex(detail.Arrange() == TArrange::Horizontal ? 0 : 1);
    ShowFont(detailFontSample_, detail.Font());
    detailRowspaceField_->setText(FloatToStr(detail.Rowspace()));
    detailTopField_->setText(FloatToStr(detail.Top()));

    // The columns group is filled last, after the detail and title settings it shares fonts with.
    columnsGroup_->Fill();
}

void TReportSettingsDialog::EditPen(TSampleImage* sample, TLineKind kind, TPen& modelPen)
{
    // The line dialog is given the sample itself. The report's pen is assigned from the sample
    // only on accept, so a cancelled dialog leaves the report's pen unchanged.
    TLineSettingsDialog dialog(*sample, kind, this);
    if (dialog.exec() == QDialog::Accepted)
        modelPen.Assign(sample->Pen());
}

void TReportSettingsDialog::EditFrame(TSampleImage* sample, TFrame& modelFrame)
{
    TLineSettingsDialog dialog(*sample, TLineKind::Frame, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Pen and shape are both read from the sample; the shape comes from its Tag, the frame code
    // that ShowFrame set through FrameCodeOfShape.
    modelFrame.SetPen(sample->Pen());
    modelFrame.SetShape(ShapeOfFrameCode(sample->Tag()));
}

bool TReportSettingsDialog::ChooseSampleFont(TSampleImage* sample)
{
    // An empty result means the chooser was cancelled; the sample is then left untouched.
    const std::optional<TFont> chosen = ChooseFont(this, sample->Font());
    if (!chosen)
        return false;
    sample->SetFont(*chosen);
    // Clearing first removes the previously drawn character before the new font's sample is drawn.
    sample->Clear();
    sample->DrawSampleCharacter();
    return true;
}

void TReportSettingsDialog::ChooseColsTitleFont()
{
    // A cancelled chooser leaves every font as it was: the columns keep
    // their own title fonts.
    if (!ChooseSampleFont(titleFontSample_))
        return;
    // Every column's title font is overwritten with the chosen one; unlike the detail font, no
    // signal is emitted afterwards.
    const TFont& font = titleFontSample_->Font();
    report_.ColsTitle().SetFont(font);
    for (TColumn& column : report_.Columns())
        column.Title().SetFont(font);
}

void TReportSettingsDialog::ChooseDetailFont()
{
    if (!ChooseSampleFont(detailFontSample_))
        return;
    const TFont& font = detailFontSample_->Font();
    report_.Detail().SetFont(font);
    for (TColumn& column : report_.Columns())
        column.SetFont(font);
    // Emitted after the loop so the columns group refreshes only once all the columns hold the new
    // font.
    emit ColumnFontsChanged();
}

void TReportSettingsDialog::Preview()
{
    // The preview window opens beside the dialog and takes input while it
    // stays open; a failed run is told here and the dialog stays.
    try {
        // Only exceptions derived from std::exception are caught and shown; any others pass on out
        // of the slot.
        report_.Preview();
    } catch (const std::exception& error) {
        ShowErrorMessage(this, QString::fromUtf8(error.what()));
    }
}
