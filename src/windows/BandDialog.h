#pragma once
// The band dialog ("设置标题"): creates or edits one text band of the report.
// OK writes the band and its row of the band list together (a new band and
// its row are appended at the end of both); Cancel writes nothing.
#include <QDialog>

class QComboBox;
class QLineEdit;
class TBandList;
class TSampleImage;
class TVorletReport;

class TBandDialog : public QDialog
{
    Q_OBJECT

public:
    // The index of a band not yet made.
    static constexpr int NewBand = -1;

    // Edits band (and row) index, or a new band for NewBand; an existing
    // band is shown as its row and its font.
    TBandDialog(TVorletReport& report, TBandList& bandList, int index, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 303;
    static constexpr int ClientHeight = 167;

private:
    void RedrawSample();
    void ChangeFont();
    void Confirm();

    TVorletReport& report_;
    TBandList& bandList_;
    int index_;
    QComboBox* typeBox_;
    QComboBox* alignmentBox_;
    QLineEdit* spaceField_;
    QLineEdit* titleField_;
    TSampleImage* sample_;
};
