#pragma once
// The report settings dialog ("报表设置"): page setup, column titles,
// multi-level title lines, detail area, text bands and columns of one
// report. Every control writes straight into the live report when used;
// there is no working copy and no undo.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TBandList;
class TColumnsGroup;
class TFont;
class TFrame;
class TPen;
class TSampleImage;
class TVorletReport;
enum class TLineKind;

class TReportSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // fieldNames: what the report's source offers its columns.
    TReportSettingsDialog(TVorletReport& report, const QStringList& fieldNames,
                          QWidget* parent = nullptr);

    TVorletReport& Report() const { return report_; }
    const QStringList& FieldNames() const { return fieldNames_; }

    static constexpr int ClientWidth = 598;
    static constexpr int ClientHeight = 527;

signals:
    // The detail font went into every column: column controls showing a
    // column's font are out of date.
    void ColumnFontsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPageGroup(QGroupBox* group);
    void BuildColsTitleGroup(QGroupBox* group);
    void BuildTitleArrayGroup(QGroupBox* group);
    void BuildDetailGroup(QGroupBox* group);
    void BuildBandGroup(QGroupBox* group);
    void BuildButtonBar(QWidget* bar);
    // Fills every control from the report.
    void FillControls();
    void FillPageSizeFields();

    // Double-clicks on the samples.
    void EditPen(TSampleImage* sample, TLineKind kind, TPen& modelPen);
    void EditFrame(TSampleImage* sample, TFrame& modelFrame);
    // Returns whether a font was chosen (the sample then shows it).
    bool ChooseSampleFont(TSampleImage* sample);
    void ChooseColsTitleFont();
    void ChooseDetailFont();
    void Preview();

    TVorletReport& report_;
    QStringList fieldNames_;
    // Filled once, when the dialog is first shown.
    bool filled_ = false;

    TColumnsGroup* columnsGroup_ = nullptr;
    QComboBox* pageSizeBox_ = nullptr;
    QComboBox* orientationBox_ = nullptr;
    QLineEdit* pageWidthField_ = nullptr;
    QLineEdit* pageHeightField_ = nullptr;
    QLineEdit* leftMarginField_ = nullptr;
    QLineEdit* rightMarginField_ = nullptr;
    QLineEdit* topMarginField_ = nullptr;
    QLineEdit* bottomMarginField_ = nullptr;

    TSampleImage* titleColsLineSample_ = nullptr;
    TSampleImage* titleRowsLineSample_ = nullptr;
    TSampleImage* titleFrameSample_ = nullptr;
    TSampleImage* titleFontSample_ = nullptr;
    QCheckBox* titlePrintBox_ = nullptr;
    QCheckBox* titleEveryPageBox_ = nullptr;
    QCheckBox* titleEveryRowBox_ = nullptr;
    QLineEdit* titleRowspaceField_ = nullptr;

    QPlainTextEdit* titleArrayMemo_ = nullptr;

    TSampleImage* detailColsLineSample_ = nullptr;
    TSampleImage* detailRowsLineSample_ = nullptr;
    TSampleImage* detailFrameSample_ = nullptr;
    TSampleImage* detailFontSample_ = nullptr;
    QComboBox* arrangeBox_ = nullptr;
    QLineEdit* detailRowspaceField_ = nullptr;
    QLineEdit* detailTopField_ = nullptr;

    TBandList* bandList_ = nullptr;
};
