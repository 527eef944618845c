#pragma once
// A printer of the system's print service (CUPS): the default printer
// unless another index is selected, at the printer's own resolution.
#include "platform/printing/Printer.h"

#include <memory>

class TPrinterCanvas;
class TTextMetrics;

class TSystemPrinter final : public TPrinter
{
public:
    // True when the print service offers at least one printer.
    static bool Available();

    // The default printer (else the first one). metrics nullptr: the default
    // metrics at construction.
    explicit TSystemPrinter(std::shared_ptr<const TTextMetrics> metrics = nullptr);
    ~TSystemPrinter() override;

    QString Name() const override;
    // Selects printer number index of the print service (-1: the default).
    void SetPrinterIndex(int index) override;

    int DeviceCaps(int index) const override;
    TCanvas& Canvas() override;
    // Sends paper, orientation and Title to the printer and opens it
    // (EPrinterError when the printer cannot be opened).
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override;

private:
    struct TDevice;
    std::shared_ptr<const TTextMetrics> metrics_;
    std::unique_ptr<TDevice> device_;
    std::unique_ptr<TPrinterCanvas> canvas_;
};
