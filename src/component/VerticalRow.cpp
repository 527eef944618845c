// The vertical arrangement of a row in its simplest form: one line per
// cell, the column's title and a colon at the left margin, the value after
// the title column, one title line height apart. No wrapping, page changes
// or frame edges.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/PageComposer.h"
#include "component/VorletReport.h"
#include "platform/Canvas.h"
#include "platform/Conversions.h"
#include "platform/Strings.h"

void DrawVerticalRow(TPageComposer& composer)
{
    TVorletReport& report = composer.Report();
    TCanvas& canvas = composer.DrawCanvas();
    const std::vector<QString>& cells = report.CurrentCells();
    const TColumns& columns = report.Columns();
    const double rowspacePx = report.Detail().Rowspace() * composer.PixelsPerMmY;
    composer.CurrentY += rowspacePx;
    const int count = std::min<int>(static_cast<int>(cells.size()), columns.Count());
    for (int i = 0; i < count; ++i) {
        const TColumn& column = columns[i];
        canvas.SetFont(column.Title().Font());
        composer.LineHeight = canvas.TextHeight(u"无") + rowspacePx;
        const int y = static_cast<int>(Round(composer.CurrentY));
        canvas.TextOut(composer.LeftMarginPx + 5, y,
                       column.Title().Text().Lines().join(QString()) + QStringLiteral(":"));
        canvas.SetFont(column.Font());
        composer.WorkText = cells[i];
        canvas.TextOut(
            static_cast<int>(Round(composer.LeftMarginPx + composer.VerticalTitleWidth + 20)), y,
            composer.WorkText);
        composer.CurrentY += composer.LineHeight - rowspacePx / 2;
    }
}
