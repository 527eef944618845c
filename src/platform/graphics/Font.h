#pragma once
// A font description. Height < 0 is the character height in pixels at the
// font's PixelsPerInch; Size is in points. Fonts keep their point size when
// assigned to a font of another resolution.
#include "platform/core/Charset.h"
#include "platform/core/Color.h"
#include "platform/core/Persistent.h"

#include <QString>
#include <cstdint>
#include <optional>

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

enum class TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t; // a set of TFontStyle bits
constexpr TFontStyles operator|(TFontStyle a, TFontStyle b) { return TFontStyles(TFontStyles(a) | TFontStyles(b)); }
constexpr TFontStyles operator|(TFontStyles a, TFontStyle b) { return TFontStyles(a | TFontStyles(b)); }
constexpr bool HasStyle(TFontStyles styles, TFontStyle s) { return (styles & TFontStyles(s)) != 0; }


class TFont : public TPersistent
{
public:
    // The platform's default font: "MS Sans Serif", Height -11 at 96 ppi,
    // clWindowText, DEFAULT_CHARSET, no style.
    explicit TFont(int pixelsPerInch = 96);
    TFont(const TFont&) = default;
    TFont& operator=(const TFont&) = default;
    // Equal when every published setting is equal (resolution aside).
    bool operator==(const TFont& other) const;

    QString ClassName() const override { return QStringLiteral("TFont"); }
    // Copies another font; Height is converted so the point size is kept.
    void Assign(const TPersistent& source) override;

    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset) { charset_ = charset; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch) { pitch_ = pitch; }
    // Points: -Height × 72 / PixelsPerInch, rounded half away from zero.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style) { style_ = style; }

    int PixelsPerInch() const { return pixelsPerInch_; }
    // Changes the resolution, keeping the point size (Height is recomputed).
    void SetPixelsPerInch(int pixelsPerInch);
    // Character height in device pixels (the absolute value of Height).
    int PixelHeight() const { return height_ < 0 ? -height_ : height_; }

private:
    TFontCharset charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    int height_ = -11;
    QString name_ = QStringLiteral("MS Sans Serif");
    TFontPitch pitch_ = TFontPitch::fpDefault;
    TFontStyles style_ = 0;
    int pixelsPerInch_ = 96;
};
