/*
 * Describes a ruling-line pen as a plain value of colour, width, style and mode. It compares by
 * all four fields and copies either by assignment or through TPersistent::Assign.
 */
#pragma once
// Pens of ruling lines: colour, integer width in pixels, style, mode.
#include "platform/core/Color.h"
#include "platform/core/Persistent.h"

#include <optional>

enum class TPenStyle
{
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};
enum class TPenMode
{
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

class TPen : public TPersistent
{
public:
    TPen() = default;
    TPen(const TPen&) = default;
    TPen& operator=(const TPen&) = default;
    // The canvas rebuilds its QPen only when this comparison reports a change, so every field that
    // affects drawing must be compared here.
    bool operator==(const TPen& other) const
    {
        return color_ == other.color_ && width_ == other.width_ && style_ == other.style_ &&
               mode_ == other.mode_;
    }

    QString ClassName() const override { return QStringLiteral("TPen"); }
    void Assign(const TPersistent& source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    int Width() const { return width_; }
    // Negative widths clamp to 0; for example, SetWidth(-3) stores 0, which the canvas draws one
    // pixel wide.
    void SetWidth(int width) { width_ = width < 0 ? 0 : width; }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style) { style_ = style; }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode) { mode_ = mode; }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = TPenStyle::psSolid;
    TPenMode mode_ = TPenMode::pmCopy;
};
