// Published properties of the platform's fonts and pens, and the names of the
// platform's enumerations that settings use.
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/core/Properties.h"

// Each name table is a function-local static, built on the first call and shared by reference with
// every caller.
const TEnumNames& AlignmentNames()
{
    static const TEnumNames names(QStringLiteral("TAlignment"),
                                  {QStringLiteral("taLeftJustify"),
                                   QStringLiteral("taRightJustify"), QStringLiteral("taCenter")});
    return names;
}

const TEnumNames& PrinterOrientationNames()
{
    static const TEnumNames names(QStringLiteral("TPrinterOrientation"),
                                  {QStringLiteral("poPortrait"), QStringLiteral("poLandscape")});
    return names;
}

const TEnumNames& PenStyleNames()
{
    // Seven styles; PenProperties uses psSolid as the Style default.
    static const TEnumNames names(QStringLiteral("TPenStyle"),
                                  {QStringLiteral("psSolid"), QStringLiteral("psDash"),
                                   QStringLiteral("psDot"), QStringLiteral("psDashDot"),
                                   QStringLiteral("psDashDotDot"), QStringLiteral("psClear"),
                                   QStringLiteral("psInsideFrame")});
    return names;
}

const TEnumNames& PenModeNames()
{
    // Sixteen modes; PenProperties uses pmCopy as the Mode default.
    static const TEnumNames names(
        QStringLiteral("TPenMode"),
        {QStringLiteral("pmBlack"), QStringLiteral("pmWhite"), QStringLiteral("pmNop"),
         QStringLiteral("pmNot"), QStringLiteral("pmCopy"), QStringLiteral("pmNotCopy"),
         QStringLiteral("pmMergePenNot"), QStringLiteral("pmMaskPenNot"),
         QStringLiteral("pmMergeNotPen"), QStringLiteral("pmMaskNotPen"), QStringLiteral("pmMerge"),
         QStringLiteral("pmNotMerge"), QStringLiteral("pmMask"), QStringLiteral("pmNotMask"),
         QStringLiteral("pmXor"), QStringLiteral("pmNotXor")});
    return names;
}

const TEnumNames& FontPitchNames()
{
    // Used by the Pitch font property, whose default is fpDefault.
    static const TEnumNames names(
        QStringLiteral("TFontPitch"),
        {QStringLiteral("fpDefault"), QStringLiteral("fpVariable"), QStringLiteral("fpFixed")});
    return names;
}

const TEnumNames& FontStyleNames()
{
    // Element i is bit i of TFontStyles.
    static const TEnumNames names(QStringLiteral("TFontStyle"),
                                  {QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                   QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")});
    return names;
}

// Built on first call; building it calls FontPitchNames and FontStyleNames, so those tables exist
// before this one.
const TPropertyTable& FontProperties()
{
    // Size is not published: Height carries it.
    static const TPropertyTable table(
        QStringLiteral("TFont"),
        {CharsetProperty<TFont>(QStringLiteral("Charset"), &TFont::Charset, &TFont::SetCharset),
         ColorProperty<TFont>(QStringLiteral("Color"), &TFont::Color, &TFont::SetColor),
         IntegerProperty<TFont>(QStringLiteral("Height"), &TFont::Height, &TFont::SetHeight),
         StringProperty<TFont>(QStringLiteral("Name"), &TFont::Name, &TFont::SetName),
         EnumProperty<TFont>(QStringLiteral("Pitch"), FontPitchNames(), &TFont::Pitch,
                             &TFont::SetPitch, TFontPitch::fpDefault),
         FontStyleSetProperty<TFont>(QStringLiteral("Style"), FontStyleNames(), &TFont::Style,
                                     &TFont::SetStyle)});
    return table;
}

const TPropertyTable& PenProperties()
{
    // Every pen property gets a default as its last argument: clBlack, pmCopy, psSolid and width
    // 1. Like the font table, the entries are alphabetical.
    static const TPropertyTable table(
        QStringLiteral("TPen"),
        {ColorProperty<TPen>(QStringLiteral("Color"), &TPen::Color, &TPen::SetColor, clBlack),
         EnumProperty<TPen>(QStringLiteral("Mode"), PenModeNames(), &TPen::Mode, &TPen::SetMode,
                            TPenMode::pmCopy),
         EnumProperty<TPen>(QStringLiteral("Style"), PenStyleNames(), &TPen::Style, &TPen::SetStyle,
                            TPenStyle::psSolid),
         IntegerProperty<TPen>(QStringLiteral("Width"), &TPen::Width, &TPen::SetWidth, 1)});
    return table;
}
