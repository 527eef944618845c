#pragma once
// The frame code a frame sample keeps in its Tag: the position in the frame
// type list plus one, which is not the order of TShape.
//   1 方框 FBox, 2 左边线 FLeftLine, 3 顶边线 FTopLine, 4 右边线 FRightLine,
//   5 底边线 FBottomLine.
#include "component/Frame.h"

#include <QStringList>

constexpr int FirstFrameCode = 1;
constexpr int LastFrameCode = 5;

// A code outside 1..5 gives FBox.
TShape ShapeOfFrameCode(int frameCode);
int FrameCodeOfShape(TShape shape);
// The frame type list, position = frame code - 1.
const QStringList& FrameTypeTexts();
