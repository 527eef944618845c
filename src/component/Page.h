#pragma once
// Page setup of a report: the sheet in millimetres, its margins and its
// orientation. Width and Height always describe the sheet upright.
#include "platform/core/Persistent.h"
#include "platform/printing/Printer.h"

#include <optional>

enum class TPageSize
{
    A3,
    A4,
    A5,
    B4,
    B5,
    CSheet,
    Custom,
    Default,
    Executive,
    Letter
};

// What a page size means: the sheet it sets in the page setup and the paper
// code it asks the printer for.
struct TPaperInfo
{
    struct TSheetMm
    {
        double WidthMm;
        double HeightMm;
    };
    // The sheet the page setup takes; none for Custom and Default, which keep
    // the page's own Width and Height.
    std::optional<TSheetMm> Sheet;
    // The printer's paper code; 0 for Custom (sent with explicit width and
    // length), none for Default (the printer keeps its own paper).
    std::optional<int> PaperCode;
};

const TPaperInfo& PaperInfo(TPageSize pageSize);

class TPage : public TPersistent
{
public:
    // A4 portrait with 10 mm margins.
    TPage();

    QString ClassName() const override { return QStringLiteral("TPage"); }
    // From another page: the margins, then PageSize, Height and Width through
    // their setters (so the lengths take effect only for Custom), then
    // Orientation. Other sources raise EConvertError.
    void Assign(const TPersistent& source) override;

    double LeftMargin() const { return leftMarginMm_; }
    void SetLeftMargin(double mm) { leftMarginMm_ = mm; }
    double RightMargin() const { return rightMarginMm_; }
    void SetRightMargin(double mm) { rightMarginMm_ = mm; }
    double TopMargin() const { return topMarginMm_; }
    void SetTopMargin(double mm) { topMarginMm_ = mm; }
    double BottomMargin() const { return bottomMarginMm_; }
    void SetBottomMargin(double mm) { bottomMarginMm_ = mm; }

    TPageSize PageSize() const { return pageSize_; }
    // Takes the sheet size of the page size, if it has one.
    void SetPageSize(TPageSize pageSize);

    // Sheet height and width in millimetres. The setters take effect only
    // while PageSize is Custom; otherwise the size belongs to the paper.
    double Height() const { return heightMm_; }
    void SetHeight(double mm);
    double Width() const { return widthMm_; }
    void SetWidth(double mm);

    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }

private:
    double leftMarginMm_ = 10;
    double rightMarginMm_ = 10;
    double topMarginMm_ = 10;
    double bottomMarginMm_ = 10;
    TPageSize pageSize_ = TPageSize::A4;
    double heightMm_ = 297;
    double widthMm_ = 210;
    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
};
