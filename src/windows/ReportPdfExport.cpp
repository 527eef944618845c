/*
 * Prints the report into a PDF file by giving the report's Print a local copy of the current
 * render context whose printer is a local PDF printer.
 */
#include "windows/ReportPdfExport.h"

#include "component/RenderContext.h"
#include "component/VorletReport.h"
#include "platform/printing/PdfPrinter.h"

void PrintReportToPdf(TVorletReport& report, const QString& fileName)
{
    TPdfPrinter pdf;
    pdf.SetOutputFileName(fileName);
    TRenderContext context = CurrentRenderContext();
    context.Printer = &pdf;
    report.Print(context);
}
