/*
 * Holds the page setup the report component owns, and pushes a paper size and orientation into a
 * printer through its device mode. A failure is shown to the user rather than passed to the
 * caller.
 */
#include "component/CustomVorletPrint.h"

#include "component/Page.h"
#include "platform/core/Conversions.h"
#include "platform/core/MessageService.h"
#include "platform/printing/Printer.h"

TCustomVorletPrint::TCustomVorletPrint(TComponent* owner)
    : TComponent(owner), page_(std::make_unique<TPage>())
{
}

TCustomVorletPrint::~TCustomVorletPrint() = default;

void TCustomVorletPrint::SetPage(const TPage& page)
{
    page_->Assign(page);
}

void TCustomVorletPrint::ApplyPrinterSetup(TPageSize pageSize, double widthMm, double heightMm,
                                           TPrinterOrientation orientation)
{
    // Uses the global printer.
    ApplyPrinterSetup(Printer(), pageSize, widthMm, heightMm, orientation);
}

void TCustomVorletPrint::ApplyPrinterSetup(TPrinter& printer, TPageSize pageSize, double widthMm,
                                           double heightMm, TPrinterOrientation orientation)
{
    try {
        printer.SetPrinterIndex(printer.PrinterIndex());
        if (TDeviceMode* mode = printer.DeviceMode()) {
            // For Custom, the size, width and length flags are all set and the paper code is 0. A
            // width of 210.04 mm becomes 2100 tenths.
            if (pageSize == TPageSize::Custom) {
                mode->Fields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
                mode->PaperSize = 0;
                mode->PaperWidth = static_cast<int>(Round(widthMm * 10));
                mode->PaperLength = static_cast<int>(Round(heightMm * 10));
            } else {
                mode->Fields |= DM_PAPERSIZE;
                // A size with no paper code only raises the flag and keeps the printer's current
                // code.
                if (const auto code = PaperInfo(pageSize).PaperCode)
                    mode->PaperSize = *code;
            }
            // Orientation changes only when a device mode exists, so a printer without one keeps
            // its orientation.
            printer.SetOrientation(orientation);
        }
        // Selecting the printer again makes it take the new device mode.
        printer.SetPrinterIndex(printer.PrinterIndex());
    } catch (...) {
        // Settings already applied stay; the caller goes on with its next step.
        ShowMessage(QStringLiteral("没有默认选择打印机，或默认打印机不可使！"));
    }
}
