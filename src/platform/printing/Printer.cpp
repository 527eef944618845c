/*
 * Holds what every printer shares: the paper table, and the device-mode rules that turn paper into
 * millimetres and then into page pixels at each printer's DeviceCaps resolution. It also holds the
 * guards the job calls use and the one current printer, which Printer() creates on first use and
 * SetPrinter replaces. The screen resolution for previews is kept beside it. PrinterPageLayout
 * turns the same paper and orientation into the zero-margin Qt layout that the PDF and system
 * printers give to Qt.
 */
#include "platform/printing/Printer.h"

#include "platform/core/Exceptions.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/printing/PrinterPageLayout_p.h"
#include "platform/printing/SystemPrinter.h"

#include <QSizeF>

#include <array>
#include <cmath>

namespace {

struct TPaper
{
    int Code;
    double WidthMm;
    double HeightMm;
};

// Sizes given in inches are multiplied by this, so every table entry is in millimetres.
constexpr double Inch = MmPerInch;

// Device-mode paper numbers and their sheets, upright.
constexpr std::array<TPaper, 32> Papers{{
    {1, 8.5 * Inch, 11 * Inch},       // Letter
    {2, 8.5 * Inch, 11 * Inch},       // Letter small
    {3, 11 * Inch, 17 * Inch},        // Tabloid
    {4, 17 * Inch, 11 * Inch},        // Ledger
    {5, 8.5 * Inch, 14 * Inch},       // Legal
    {6, 5.5 * Inch, 8.5 * Inch},      // Statement
    {7, 7.25 * Inch, 10.5 * Inch},    // Executive
    {8, 297, 420},                    // A3
    {9, 210, 297},                    // A4
    {10, 210, 297},                   // A4 small
    {11, 148, 210},                   // A5
    {12, 257, 364},                   // B4 (JIS)
    {13, 182, 257},                   // B5 (JIS)
    {14, 8.5 * Inch, 13 * Inch},      // Folio
    {15, 215, 275},                   // Quarto
    {16, 10 * Inch, 14 * Inch},       // 10 x 14 in
    {17, 11 * Inch, 17 * Inch},       // 11 x 17 in
    {18, 8.5 * Inch, 11 * Inch},      // Note
    {19, 3.875 * Inch, 8.875 * Inch}, // Envelope #9
    {20, 4.125 * Inch, 9.5 * Inch},   // Envelope #10
    {24, 17 * Inch, 22 * Inch},       // C sheet
    {25, 22 * Inch, 34 * Inch},       // D sheet
    {26, 34 * Inch, 44 * Inch},       // E sheet
    {27, 110, 220},                   // Envelope DL
    {28, 162, 229},                   // Envelope C5
    {29, 324, 458},                   // Envelope C3
    {30, 229, 324},                   // Envelope C4
    {31, 114, 162},                   // Envelope C6
    {34, 250, 353},                   // Envelope B4
    {35, 176, 250},                   // Envelope B5
    {66, 420, 594},                   // A2
    {70, 105, 148},                   // A6
}};

// Function-local static: made on the first call and kept to program exit. It stays empty until
// Printer() or SetPrinter fills it.
std::unique_ptr<TPrinter>& CurrentPrinter()
{
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

int& ScreenPpi()
{
    static int ppi = 96;
    return ppi;
}

} // namespace

// Linear search of the table. A code that is absent, such as 0, 21 to 23 or 32, leaves the outputs
// untouched and returns false.
bool PaperSizeMm(int paperCode, double& widthMm, double& heightMm)
{
    for (const TPaper& paper : Papers) {
        if (paper.Code == paperCode) {
            widthMm = paper.WidthMm;
            heightMm = paper.HeightMm;
            return true;
        }
    }
    return false;
}

TPrinter::~TPrinter() = default;

void TPrinter::SetPrinterIndex(int index)
{
    RequireIdle(QStringLiteral("Cannot change the printer"));
    if (index != 0 && index != -1)
        throw EPrinterError(QStringLiteral("Printer selected is not valid"));
    // Both accepted indexes store 0, the one device.
    StorePrinterIndex(0);
}

TSizeMm TPrinter::PaperMm() const
{
    constexpr std::uint32_t customFlags = DM_PAPERWIDTH | DM_PAPERLENGTH;
    const TDeviceMode& mode = deviceMode_;
    // A custom size needs code 0, both flags and two positive sizes: a width of 2100 and a length
    // of 2970 tenths give 210 x 297 mm.
    if (mode.PaperSize == 0 && (mode.Fields & customFlags) == customFlags && mode.PaperWidth > 0 &&
        mode.PaperLength > 0)
        return {mode.PaperWidth / 10.0, mode.PaperLength / 10.0};
    TSizeMm size;
    if (PaperSizeMm(mode.PaperSize, size.WidthMm, size.HeightMm))
        return size;
    // When neither source is usable, for example code 0 without the flags or an unknown code, the
    // sheet is A4.
    return {210, 297};
}

int TPrinter::PageWidth() const
{
    const TSizeMm paper = PaperMm();
    // In landscape the sheet's height becomes the page width and is converted at the vertical
    // resolution, so an A4 page is 297 mm wide.
    return orientation_ == TPrinterOrientation::poLandscape
               ? MmToDevicePixels(paper.HeightMm, DeviceCaps(LOGPIXELSY))
               : MmToDevicePixels(paper.WidthMm, DeviceCaps(LOGPIXELSX));
}

int TPrinter::PageHeight() const
{
    const TSizeMm paper = PaperMm();
    return orientation_ == TPrinterOrientation::poLandscape
               ? MmToDevicePixels(paper.WidthMm, DeviceCaps(LOGPIXELSX))
               : MmToDevicePixels(paper.HeightMm, DeviceCaps(LOGPIXELSY));
}

void TPrinter::RequirePrinting(const QString& operation) const
{
    if (!Printing())
        throw EPrinterError(QStringLiteral("%1: the printer is not printing").arg(operation));
}

void TPrinter::RequireIdle(const QString& operation) const
{
    if (Printing())
        throw EPrinterError(QStringLiteral("%1: printing is in progress").arg(operation));
}

TPrinter& Printer()
{
    auto& printer = CurrentPrinter();
    if (!printer) {
        // The choice is made once. Later calls return the same printer even if the service's
        // printers change, until SetPrinter replaces it.
        if (TSystemPrinter::Available())
            printer = std::make_unique<TSystemPrinter>();
        else
            printer = std::make_unique<TPdfPrinter>();
    }
    return *printer;
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer)
{
    auto& current = CurrentPrinter();
    // The swap hands the old printer back to the caller, who decides how long it lives.
    std::swap(current, printer);
    return printer;
}

int ScreenPixelsPerInch()
{
    return ScreenPpi();
}

void SetScreenPixelsPerInch(int ppi)
{
    // Zero or a negative value is ignored, so the last valid setting is kept.
    if (ppi > 0)
        ScreenPpi() = ppi;
}

QPageLayout PrinterPageLayout(const TPrinter& printer)
{
    const TSizeMm paper = printer.PaperMm();
    const QPageSize size(QSizeF(paper.WidthMm, paper.HeightMm), QPageSize::Millimeter);
    return QPageLayout(size,
                       printer.Orientation() == TPrinterOrientation::poLandscape
                           ? QPageLayout::Landscape
                           : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
