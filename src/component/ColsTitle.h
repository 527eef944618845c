#pragma once
// Settings of a report's column-title area: the font new column titles start
// with, grouped multi-level title lines, when titles repeat, frame and lines.
#include "component/Frame.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/core/Persistent.h"
#include "platform/core/Strings.h"

class TColsTitle : public TPersistent
{
public:
    TColsTitle() = default;

    QString ClassName() const override { return QStringLiteral("TColsTitle"); }
    // Copies every setting but Font from another column-title area; other
    // sources raise EConvertError.
    void Assign(const TPersistent& source) override;

    // The font that the titles of new columns copy.
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    // Grouped multi-level title lines.
    const TStrings& TitleArray() const { return titleArray_; }
    TStrings& TitleArray() { return titleArray_; }
    void SetTitleArray(const TStrings& lines) { titleArray_.Assign(lines); }
    // Whether column titles are drawn at all.
    bool Print() const { return print_; }
    void SetPrint(bool print) { print_ = print; }
    // Extra height of a title row, in millimetres.
    double Rowspace() const { return rowspaceMm_; }
    void SetRowspace(double mm) { rowspaceMm_ = mm; }
    // Repeat the titles at the top of every page.
    bool EveryPage() const { return everyPage_; }
    void SetEveryPage(bool everyPage) { everyPage_ = everyPage; }
    // Repeat the titles above every row.
    bool EveryRow() const { return everyRow_; }
    void SetEveryRow(bool everyRow) { everyRow_ = everyRow; }
    const TFrame& Frame() const { return frame_; }
    TFrame& Frame() { return frame_; }
    void SetFrame(const TFrame& frame) { frame_.Assign(frame); }
    const TPen& ColsLine() const { return colsLine_; }
    TPen& ColsLine() { return colsLine_; }
    void SetColsLine(const TPen& pen) { colsLine_.Assign(pen); }
    const TPen& RowsLine() const { return rowsLine_; }
    TPen& RowsLine() { return rowsLine_; }
    void SetRowsLine(const TPen& pen) { rowsLine_.Assign(pen); }

private:
    TFont font_;
    TStrings titleArray_;
    bool print_ = true;
    double rowspaceMm_ = 5;
    bool everyPage_ = false;
    bool everyRow_ = false;
    TFrame frame_;
    TPen colsLine_;
    TPen rowsLine_;
};
