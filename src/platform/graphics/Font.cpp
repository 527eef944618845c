/*
 * Converts a font's pixel Height to and from its whole-point Size using the font's resolution, and
 * copies fonts between resolutions by point size.
 */
#include "platform/graphics/Font.h"

#include <array>
#include <cmath>

namespace {

// a × b / c rounded half away from zero, as device-unit conversions round.
int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}
} // namespace

// A non-positive resolution becomes 96. At 300 ppi, SetSize(8) gives a Height of -lround(33.33) =
// -33.
TFont::TFont(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96)
{
    // The default font is 8 points whatever the resolution.
    if (pixelsPerInch_ != 96)
        SetSize(8);
}

bool TFont::operator==(const TFont& other) const
{
    return charset_ == other.charset_ && color_ == other.color_ && height_ == other.height_ &&
           name_ == other.name_ && pitch_ == other.pitch_ && style_ == other.style_;
}

void TFont::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TFont*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    charset_ = other->charset_;
    color_ = other->color_;
    name_ = other->name_;
    pitch_ = other->pitch_;
    style_ = other->style_;
    // At equal resolutions Height is copied exactly. Going through whole points can shift it:
    // Height -10 at 96 ppi is 7.5, so 8 points, which becomes Height -11.
    if (other->pixelsPerInch_ == pixelsPerInch_)
        height_ = other->height_;
    else
        SetSize(other->Size());
}

int TFont::Size() const
{
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points)
{
    height_ = -MulDiv(points, pixelsPerInch_, 72);
}

void TFont::SetPixelsPerInch(int pixelsPerInch)
{
    if (pixelsPerInch <= 0 || pixelsPerInch == pixelsPerInch_)
        return;
    // The size is read before the resolution changes, because it depends on the old resolution.
    const int points = Size();
    pixelsPerInch_ = pixelsPerInch;
    SetSize(points);
}

