#pragma once
// One report column: the field that feeds it, its relative width, cell
// colour, font, format and alignment, its title, word wrap and master
// settings. Columns are made by a report's Columns().Add() only, so that each
// starts with that report's detail and title fonts.
#include "component/AutoReturn.h"
#include "component/MasterOption.h"
#include "component/Title.h"
#include "platform/core/Alignment.h"
#include "platform/core/Collection.h"
#include "platform/core/Color.h"
#include "platform/graphics/Font.h"

#include <QString>

#include <optional>

class TColumns;

class TColumn : public TCollectionItem
{
public:
    ~TColumn() override;

    QString ClassName() const override { return QStringLiteral("TColumn"); }
    // Copies every setting but Font from another column, the field name
    // through its setter; other sources raise EConvertError.
    void Assign(const TPersistent& source) override;
    // FieldName, or "Item" while it is empty.
    QString GetDisplayName() const override;

    const TAutoReturn& Autoreturn() const { return autoreturn_; }
    TAutoReturn& Autoreturn() { return autoreturn_; }
    void SetAutoreturn(const TAutoReturn& autoreturn) { autoreturn_.Assign(autoreturn); }
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    // Background of the column's cells.
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // Relative width: the page body is shared among the columns in
    // proportion to their widths.
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    const TTitle& Title() const { return title_; }
    TTitle& Title() { return title_; }
    void SetTitle(const TTitle& title) { title_.Assign(title); }
    // The source field or column that feeds the column. Setting it also gives
    // a title without text the same text.
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& fieldName);
    // Number format pattern of non-empty cells, e.g. "￥0.00".
    const QString& Format() const { return format_; }
    void SetFormat(const QString& format) { format_ = format; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    const TMasterOption& MasterOption() const { return masterOption_; }
    TMasterOption& MasterOption() { return masterOption_; }
    void SetMasterOption(const TMasterOption& option) { masterOption_.Assign(option); }

    // State of the last data load, not part of the definition: the value of
    // the previous row (master columns; none before the first row) and the
    // running group total.
    const std::optional<QString>& LastValue() const { return lastValue_; }
    void SetLastValue(const std::optional<QString>& value) { lastValue_ = value; }
    double GroupTotal() const { return groupTotal_; }
    void SetGroupTotal(double total) { groupTotal_ = total; }

private:
    friend class TColumns;
    // Takes the fonts of the report that owns columns.
    explicit TColumn(TColumns& columns);

    TAutoReturn autoreturn_;
    TFont font_;
    TColor color_ = clWhite;
    int width_ = 64;
    TTitle title_;
    QString fieldName_;
    QString format_;
    TAlignment alignment_ = TAlignment::taCenter;
    TMasterOption masterOption_;

    std::optional<QString> lastValue_;
    double groupTotal_ = 0;
};
