#pragma once
// The title of one column: background colour, text lines, font, alignment.
#include "platform/core/Alignment.h"
#include "platform/core/Color.h"
#include "platform/graphics/Font.h"
#include "platform/core/Persistent.h"
#include "platform/core/Strings.h"

class TTitle : public TPersistent
{
public:
    TTitle() = default;

    QString ClassName() const override { return QStringLiteral("TTitle"); }
    // Copies Color, Text, Font and Alignment from another title; other
    // sources raise EConvertError.
    void Assign(const TPersistent& source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // One line per title line.
    const TStrings& Text() const { return text_; }
    TStrings& Text() { return text_; }
    void SetText(const TStrings& text) { text_.Assign(text); }
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }

private:
    TColor color_ = clWhite;
    TStrings text_;
    TFont font_;
    TAlignment alignment_ = TAlignment::taCenter;
};
