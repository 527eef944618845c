/*
 * A fixed-size dialog that edits one title band of a report, or adds a new band when index is
 * NewBand, keeping the band list's row and the report's band in step. The constructor builds and
 * places the fields. For an existing band it also fills them from the list row and takes the
 * band's font. The sample image redraws the title in the chosen font whenever the title text or
 * the font changes. Confirm checks the spacing first, then writes the row and the band, and closes
 * the dialog with accept.
 */
#include "windows/BandDialog.h"

#include "component/Bands.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"
#include "windows/BandList.h"
#include "windows/BandTexts.h"
#include "windows/DialogLayout.h"
#include "windows/ErrorMessage.h"
#include "windows/FontChooser.h"
#include "windows/KeyFilters.h"
#include "windows/SampleImage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int RowHeight = 22;
constexpr int Margin = 8;
constexpr int ListWidth = 150;

} // namespace

TBandDialog::TBandDialog(TVorletReport& report, TBandList& bandList, int index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      report_(report), bandList_(bandList), index_(index), typeBox_(new QComboBox),
      alignmentBox_(new QComboBox), spaceField_(new QLineEdit(QStringLiteral("0"))),
      titleField_(new QLineEdit), sample_(new TSampleImage(101, 79, this))
{
    setObjectName(QStringLiteral("bandDialog"));
    setWindowTitle(QStringLiteral("设置标题"));
    setFixedSize(ClientWidth, ClientHeight);

    typeBox_->setObjectName(QStringLiteral("bandType"));
    typeBox_->addItems(BandTypeTexts());
    alignmentBox_->setObjectName(QStringLiteral("bandAlignment"));
    alignmentBox_->addItems(AlignmentTexts());
    spaceField_->setObjectName(QStringLiteral("bandSpace"));
    titleField_->setObjectName(QStringLiteral("bandTitle"));
    sample_->setObjectName(QStringLiteral("bandFontSample"));

    const int firstRow = Margin;
    // Rows are 28 apart: a row height of 22 plus a gap of 6.
    const int rowStep = RowHeight + 6;
    // 8 + 28 + 2 + 150 = 188, the right edge of the lists.
    const int listRight = Margin + 28 + 2 + ListWidth;
    PlaceRow(this, Margin, firstRow, RowHeight, {{QStringLiteral("类型"), typeBox_, ListWidth}});
    PlaceRow(this, Margin, firstRow + rowStep, RowHeight,
             {{QStringLiteral("对齐"), alignmentBox_, ListWidth}});
    PlaceRow(this, Margin, firstRow + 2 * rowStep, RowHeight,
             {{QStringLiteral("间距"), spaceField_, ListWidth}});
    // Simplifies to ClientWidth - Margin - the sample's width, so the sample sits against the
    // right margin, 2 pixels above the first row.
    sample_->move(listRight + (ClientWidth - Margin - listRight - sample_->width()), firstRow - 2);

    auto* fontButton = new QPushButton(QStringLiteral("更改字体"), this);
    fontButton->setObjectName(QStringLiteral("changeFont"));
    const int titleRow = firstRow + 3 * rowStep;
    const int fontButtonWidth = 75;
    // The title field's width leaves room for the 75-wide font button 4 pixels to its right;
    // PlaceRow returns the right edge it reached.
    const int titleRight = PlaceRow(this, Margin, titleRow, RowHeight,
                                    {{QStringLiteral("标题内容"), titleField_,
                                      ClientWidth - 2 * Margin - 56 - 2 - 4 - fontButtonWidth}});
    fontButton->setGeometry(titleRight + 4, titleRow - 1, fontButtonWidth, RowHeight + 2);

    auto* okButton = new QPushButton(QStringLiteral("确定"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("取消"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    cancelButton->setObjectName(QStringLiteral("cancel"));
    // Both buttons are 75 by 25 and sit 6 above the bottom edge, with OK 4 to the left of Cancel.
    const int buttonTop = ClientHeight - 25 - 6;
    okButton->setGeometry(ClientWidth - 2 * 75 - 4 - Margin, buttonTop, 75, 25);
    cancelButton->setGeometry(ClientWidth - 75 - Margin, buttonTop, 75, 25);
    // With autoDefault off, none of these buttons becomes the default button that Enter presses.
    for (QPushButton* button : {fontButton, okButton, cancelButton})
        button->setAutoDefault(false);

    connect(titleField_, &QLineEdit::textChanged, this, &TBandDialog::RedrawSample);
    connect(fontButton, &QPushButton::clicked, this, &TBandDialog::ChangeFont);
    connect(okButton, &QPushButton::clicked, this, &TBandDialog::Confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // A new band keeps the first type and the first alignment, a spacing of "0" and an empty
    // title.
    if (index_ == NewBand)
        return;
    const TBandRow row = bandList_.Row(index_);
    // findText returns -1 for a text that is not in the list, which leaves no item selected.
    typeBox_->setCurrentIndex(typeBox_->findText(row.TypeText));
    alignmentBox_->setCurrentIndex(alignmentBox_->findText(row.AlignmentText));
    spaceField_->setText(row.SpaceText);
    // The font comes from the report's band, because the list row holds only texts.
    sample_->SetFont(report_.Bands().Items(index_).Font());
    // Set last, so the textChanged it fires draws the sample in the font already chosen.
    titleField_->setText(row.Title);
}

void TBandDialog::RedrawSample()
{
    sample_->Clear();
    sample_->DrawCentredText(titleField_->text());
}

void TBandDialog::ChangeFont()
{
    // Does nothing when ChooseFont returns no font.
    if (const std::optional<TFont> chosen = ChooseFont(this, sample_->Font())) {
        sample_->SetFont(*chosen);
        RedrawSample();
    }
}

void TBandDialog::Confirm()
{
    // The spacing is checked before anything is written: a spacing that is
    // not a number leaves both the list and the bands as they were.
    double spaceMm = 0;
    try {
        spaceMm = DecimalFieldValue(spaceField_->text());
    } catch (const EConvertError& error) {
        ShowErrorMessage(this, error.Message());
        return;
    }

    // The row keeps the spacing exactly as typed, while the band gets the parsed millimetres.
    const TBandRow row{titleField_->text(), typeBox_->currentText(), alignmentBox_->currentText(),
                       spaceField_->text()};
    TBands& bands = report_.Bands();
    // Adds a band only for a new one, and a row is appended to match, so the list and the bands
    // stay in step.
    TBand& band = index_ == NewBand ? bands.Add() : bands.Items(index_);
    if (index_ == NewBand)
        bandList_.AppendRow(row);
    else
        bandList_.SetRow(index_, row);

    band.SetText(titleField_->text());
    // The type and alignment follow the chosen combo box positions, not their texts.
    band.SetBandType(BandTypeAt(typeBox_->currentIndex()));
    band.SetAlignment(AlignmentAt(alignmentBox_->currentIndex()));
    band.SetSpace(spaceMm);
    band.SetFont(sample_->Font());
    accept();
}
