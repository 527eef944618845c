#pragma once
// The frame of a region: a box around it, or one line on a named side.
#include "platform/graphics/Pen.h"
#include "platform/core/Persistent.h"

enum class TShape
{
    FBox,
    FBottomLine,
    FLeftLine,
    FRightLine,
    FTopLine
};

class TFrame : public TPersistent
{
public:
    TFrame() = default;

    QString ClassName() const override { return QStringLiteral("TFrame"); }
    // Copies Shape and the pen's settings from another frame; a source of
    // another class is ignored.
    void Assign(const TPersistent& source) override;

    TShape Shape() const { return shape_; }
    void SetShape(TShape shape) { shape_ = shape; }
    // Published as "pen".
    const TPen& Pen() const { return pen_; }
    TPen& Pen() { return pen_; }
    void SetPen(const TPen& pen) { pen_.Assign(pen); }

private:
    TShape shape_ = TShape::FBox;
    TPen pen_;
};
