/*
 * Holds one fill colour, white by default. Two brushes are equal when their colours match, and
 * Assign copies that colour.
 */
#pragma once
// The fill colour of backgrounds.
#include "platform/core/Color.h"
#include "platform/core/Persistent.h"

class TBrush : public TPersistent
{
public:
    TBrush() = default;
    bool operator==(const TBrush& other) const { return color_ == other.color_; }
    QString ClassName() const override { return QStringLiteral("TBrush"); }
    void Assign(const TPersistent& source) override;
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

private:
    TColor color_ = clWhite;
};
