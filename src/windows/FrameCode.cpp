/*
 * Maps frame codes to TShape values and back through one table, where table position plus
 * FirstFrameCode is the code. The frame type texts are built once from the same table, so the list
 * order matches the codes.
 */
#include "windows/FrameCode.h"

#include <array>

namespace {

struct TFrameType
{
    TShape Shape;
    const char16_t* Text;
};

// By frame code, starting at 1.
constexpr std::array<TFrameType, 5> FrameTypes{{
    {TShape::FBox, u"方框"},
    {TShape::FLeftLine, u"左边线"},
    {TShape::FTopLine, u"顶边线"},
    {TShape::FRightLine, u"右边线"},
    {TShape::FBottomLine, u"底边线"},
}};

} // namespace

TShape ShapeOfFrameCode(int frameCode)
{
    if (frameCode < FirstFrameCode || frameCode > LastFrameCode)
        return TShape::FBox;
    // For example, code 3 reads entry 2, FTopLine.
    return FrameTypes[static_cast<size_t>(frameCode - FirstFrameCode)].Shape;
}

int FrameCodeOfShape(TShape shape)
{
    for (size_t i = 0; i < FrameTypes.size(); ++i) {
        if (FrameTypes[i].Shape == shape)
            return FirstFrameCode + static_cast<int>(i);
    }
    // A shape missing from the table gives code 1.
    return FirstFrameCode;
}

const QStringList& FrameTypeTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (const TFrameType& type : FrameTypes)
            list << QString::fromUtf16(type.Text);
        return list;
    }();
    return texts;
}
