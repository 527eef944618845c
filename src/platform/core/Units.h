#pragma once
// Lengths between millimetres, inches and device pixels: every conversion of
// the system goes through here, so each rounds the same way everywhere.
#include <cmath>

constexpr double MmPerInch = 25.4;

// Pixels in one millimetre at a resolution in pixels per inch.
constexpr double PixelsPerMm(double pixelsPerInch)
{
    return pixelsPerInch / MmPerInch;
}

// A length in pixels at a resolution in pixels per inch, in millimetres.
constexpr double PixelsToMm(double pixels, double pixelsPerInch)
{
    return pixels / pixelsPerInch * MmPerInch;
}

// Millimetres to whole device pixels: Round(mm / 25.4 × dpi), halves to even.
inline int MmToDevicePixels(double mm, int dotsPerInch)
{
    return static_cast<int>(std::nearbyint(mm / MmPerInch * dotsPerInch));
}

// Dots per metre, as image files store their resolution.
inline int DotsPerMetre(double dotsPerInch)
{
    return static_cast<int>(std::lround(dotsPerInch * 1000 / MmPerInch));
}
