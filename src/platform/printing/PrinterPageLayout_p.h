#pragma once
// The Qt page layout of a printer's paper and orientation: the whole sheet,
// no margins, so device pixel (0, 0) is the sheet's corner.
#include <QPageLayout>

class TPrinter;

QPageLayout PrinterPageLayout(const TPrinter& printer);
