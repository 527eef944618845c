#pragma once
// The nine columns of the demonstration table, in the query's order: what
// the data grid shows and what the five reports print. The one place that
// gives their widths and alignment.
#include "platform/core/Alignment.h"

#include <QString>
#include <QStringView>
#include <array>

struct TDemoColumn
{
    QString FieldName;
    // The width in pixels the grid and the reports show the column at.
    int WidthPx;
    // Whether the grid sets WidthPx itself; otherwise the grid's own width
    // for the field comes out at WidthPx.
    bool GridSetsWidth;
    TAlignment Alignment;
};

constexpr int DemoColumnCount = 9;
const std::array<TDemoColumn, DemoColumnCount>& DemoColumns();
// The column fed by fieldName (one of the nine).
const TDemoColumn& DemoColumn(QStringView fieldName);
