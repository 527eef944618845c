#pragma once
// A printer that keeps its pages as recorded pictures instead of sending
// them anywhere: tests of printer runs and tools inspect Pages() after the
// job. Resolution, paper and the presence of a device mode are settable.
#include "platform/graphics/Metafile.h"
#include "platform/printing/Printer.h"

#include <memory>
#include <vector>

class TPrinterCanvas;
class TTextMetrics;

class TMetafilePrinter final : public TPrinter
{
public:
    // metrics nullptr: the default metrics at construction.
    explicit TMetafilePrinter(int pixelsPerInch = 600,
                              std::shared_ptr<const TTextMetrics> metrics = nullptr);
    ~TMetafilePrinter() override;

    QString Name() const override { return name_; }
    void SetName(const QString& name) { name_ = name; }

    // Without a device mode, DeviceMode() is nullptr and the paper stays
    // what the printer had (A4 unless changed before).
    void SetHasDeviceMode(bool hasDeviceMode) { hasDeviceMode_ = hasDeviceMode; }
    TDeviceMode* DeviceMode() override { return hasDeviceMode_ ? &deviceMode_ : nullptr; }
    // An unavailable printer stands for a machine without a usable printer:
    // selecting it (SetPrinterIndex) and BeginDoc raise EPrinterError.
    void SetAvailable(bool available) { available_ = available; }
    void SetPrinterIndex(int index) override;

    int DeviceCaps(int index) const override;
    TCanvas& Canvas() override;
    // Starts a job: earlier pages are dropped, page 1 is opened.
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    // Ends the job and drops its pages.
    void Abort() override;
    bool Printing() const override { return printing_; }

    // The pages of the last job (the current one while printing), each at
    // the printer's resolution and sized to the page.
    const std::vector<TMetafile>& Pages() const { return pages_; }
    // Hands the pages of the last job over, leaving none.
    std::vector<TMetafile> TakePages() { return std::move(pages_); }
    // Jobs begun so far, and the Title the last one started with.
    int JobCount() const { return jobCount_; }
    const QString& JobTitle() const { return jobTitle_; }

private:
    void OpenPage();
    void ClosePage();

    int pixelsPerInch_;
    QString name_ = QStringLiteral("Vorlet Metafile");
    bool hasDeviceMode_ = true;
    bool available_ = true;
    bool printing_ = false;
    int jobCount_ = 0;
    QString jobTitle_;
    std::vector<TMetafile> pages_;
    std::unique_ptr<TCanvas> page_;
    std::unique_ptr<TPrinterCanvas> canvas_;
};
