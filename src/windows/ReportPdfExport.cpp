#include "windows/ReportPdfExport.h"

#include "component/VorletReport.h"
#include "platform/PdfPrinter.h"

#include <memory>

namespace {

// Gives the previous printer back when the export ends, however it ends.
class TPrinterRestore
{
public:
    explicit TPrinterRestore(std::unique_ptr<TPrinter> previous) : previous_(std::move(previous)) {}
    ~TPrinterRestore() { SetPrinter(std::move(previous_)); }
    TPrinterRestore(const TPrinterRestore&) = delete;
    TPrinterRestore& operator=(const TPrinterRestore&) = delete;

private:
    std::unique_ptr<TPrinter> previous_;
};

} // namespace

void PrintReportToPdf(TVorletReport& report, const QString& fileName)
{
    auto pdf = std::make_unique<TPdfPrinter>();
    pdf->SetOutputFileName(fileName);
    TPrinterRestore restore(SetPrinter(std::move(pdf)));
    report.Print();
}
