#pragma once
// Settings of a report's detail (body) area: how records are arranged, the
// row spacing, the font new columns start with, the frame and ruling lines.
#include "component/Frame.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/core/Persistent.h"

// Each record as one row across the page, or as a block of title-value lines.
enum class TArrange
{
    Horizontal,
    Vertical
};

class TDetail : public TPersistent
{
public:
    TDetail() = default;

    QString ClassName() const override { return QStringLiteral("TDetail"); }
    // Copies every setting from another detail; other sources raise
    // EConvertError.
    void Assign(const TPersistent& source) override;

    TArrange Arrange() const { return arrange_; }
    void SetArrange(TArrange arrange) { arrange_ = arrange; }
    // Extra height of a detail row, in millimetres.
    double Rowspace() const { return rowspaceMm_; }
    void SetRowspace(double mm) { rowspaceMm_ = mm; }
    // The font that new columns copy.
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    // Gap above the detail block, in millimetres.
    double Top() const { return topMm_; }
    void SetTop(double mm) { topMm_ = mm; }
    const TFrame& Frame() const { return frame_; }
    TFrame& Frame() { return frame_; }
    void SetFrame(const TFrame& frame) { frame_.Assign(frame); }
    // Pen of the vertical lines between columns.
    const TPen& ColsLine() const { return colsLine_; }
    TPen& ColsLine() { return colsLine_; }
    void SetColsLine(const TPen& pen) { colsLine_.Assign(pen); }
    // Pen of the horizontal lines between rows.
    const TPen& RowsLine() const { return rowsLine_; }
    TPen& RowsLine() { return rowsLine_; }
    void SetRowsLine(const TPen& pen) { rowsLine_.Assign(pen); }

private:
    TArrange arrange_ = TArrange::Horizontal;
    double rowspaceMm_ = 5;
    TFont font_;
    double topMm_ = 0;
    TFrame frame_;
    TPen colsLine_;
    TPen rowsLine_;
};
