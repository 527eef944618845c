#pragma once
// Base of the report component: the page setup, the print events, and
// pushing the page's paper and orientation into the current printer.
#include "platform/core/Component.h"

#include <functional>
#include <memory>

class TPage;
enum class TPageSize;
class TPrinter;
enum class TPrinterOrientation;

// Raised around printing and previewing; sender is the report.
using TPrinting = std::function<void(TComponent& sender)>;

class TCustomVorletPrint : public TComponent
{
public:
    // Creates the page setup: A4 portrait with 10 mm margins.
    explicit TCustomVorletPrint(TComponent* owner = nullptr);
    ~TCustomVorletPrint() override;

    QString ClassName() const override { return QStringLiteral("TCustomVorletPrint"); }

    // Raised by the preview after its pages are built.
    const TPrinting& AfterPrint() const { return afterPrint_; }
    void SetAfterPrint(TPrinting handler) { afterPrint_ = std::move(handler); }
    // Raised by printing and previewing before the rows are loaded.
    const TPrinting& BeforePrint() const { return beforePrint_; }
    void SetBeforePrint(TPrinting handler) { beforePrint_ = std::move(handler); }

    const TPage& Page() const { return *page_; }
    TPage& Page() { return *page_; }
    // Copies the given page setup.
    void SetPage(const TPage& page);

    // Selects the current printer again and sets its paper (a paper code, or
    // for Custom the width and length in tenths of a millimetre, rounded half
    // to even) and orientation; Default leaves the printer's paper alone. A
    // printer without a device mode is left as it is. When the printer fails,
    // the user is told "没有默认选择打印机，或默认打印机不可使！" and the call
    // returns normally.
    void ApplyPrinterSetup(TPageSize pageSize, double widthMm, double heightMm,
                           TPrinterOrientation orientation);
    // The same on the given printer (the one a run renders with).
    void ApplyPrinterSetup(TPrinter& printer, TPageSize pageSize, double widthMm, double heightMm,
                           TPrinterOrientation orientation);

private:
    std::unique_ptr<TPage> page_;
    TPrinting afterPrint_;
    TPrinting beforePrint_;
};
