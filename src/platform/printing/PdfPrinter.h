#pragma once
// The built-in printer of machines without one: each job becomes a PDF
// file at 600 dots per inch, written only when the job ends.
#include "platform/printing/Printer.h"

#include <memory>

class TPrinterCanvas;
class TTextMetrics;

class TPdfPrinter final : public TPrinter
{
public:
    static constexpr int ResolutionDpi = 600;

    // metrics nullptr: the default metrics at construction.
    explicit TPdfPrinter(std::shared_ptr<const TTextMetrics> metrics = nullptr);
    ~TPdfPrinter() override;

    QString Name() const override;
    // Where the next job is written; $TMPDIR/vorlet-print.pdf unless set.
    const QString& OutputFileName() const { return outputFileName_; }
    void SetOutputFileName(const QString& fileName) { outputFileName_ = fileName; }

    int DeviceCaps(int index) const override;
    TCanvas& Canvas() override;
    // Opens the file (EPrinterError when it cannot be created).
    void BeginDoc() override;
    void NewPage() override;
    // Finishes the file and puts it in place (EPrinterError when it cannot).
    void EndDoc() override;
    // Discards the job; no file is written or replaced.
    void Abort() override;
    bool Printing() const override;

private:
    struct TJob;
    std::unique_ptr<TPrinterCanvas> canvas_;
    std::unique_ptr<TJob> job_;
    QString outputFileName_;
};
