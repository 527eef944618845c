#pragma once
// The current printer: device mode (paper and orientation), resolution,
// page size in device pixels, canvas and the job calls.
#include "platform/core/Units.h"

#include <QString>
#include <cstdint>
#include <memory>

class TCanvas;

enum class TPrinterOrientation
{
    poPortrait,
    poLandscape
};

// Device-mode field flags and paper codes of the printer settings.
constexpr std::uint32_t DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4,
                        DM_PAPERWIDTH = 0x8;
constexpr int DMPAPER_LETTER = 1, DMPAPER_EXECUTIVE = 7, DMPAPER_A3 = 8, DMPAPER_A4 = 9,
              DMPAPER_A5 = 11, DMPAPER_B4 = 12, DMPAPER_B5 = 13, DMPAPER_CSHEET = 24;
constexpr int LOGPIXELSX = 88, LOGPIXELSY = 90;

struct TDeviceMode
{
    std::uint32_t Fields = 0;
    int PaperSize = DMPAPER_A4;
    int PaperLength = 0; // tenths of a millimetre, with PaperSize 0
    int PaperWidth = 0;  // tenths of a millimetre, with PaperSize 0
};

// Sheet size in millimetres (portrait) of a paper code; false when unknown.
// Known: 1-20, 24-31, 34, 35, 66 (A2), 70 (A6); C sheet (24) is
// 17 x 22 inches.
bool PaperSizeMm(int paperCode, double& widthMm, double& heightMm);

// A sheet size in millimetres.
struct TSizeMm
{
    double WidthMm = 0;
    double HeightMm = 0;
    bool operator==(const TSizeMm&) const = default;
};

class TPrinter
{
public:
    virtual ~TPrinter();

    virtual QString Name() const = 0;
    int PrinterIndex() const { return printerIndex_; }
    // Writing the index (re)selects that printer; -1 is the default one. The
    // device mode is kept. A printer with one device accepts 0 and -1; any
    // other index, or a change during a job, raises EPrinterError.
    virtual void SetPrinterIndex(int index);

    // Writable device mode; nullptr when the printer offers none.
    virtual TDeviceMode* DeviceMode() { return &deviceMode_; }
    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }

    // Logical pixels per inch (LOGPIXELSX / LOGPIXELSY).
    virtual int DeviceCaps(int index) const = 0;
    // The sheet in millimetres, upright, as the device mode selects it: the
    // custom width and length (tenths of a millimetre) when the paper code
    // is 0 and DM_PAPERWIDTH and DM_PAPERLENGTH are set, else the paper
    // code's size; A4 when neither is usable.
    TSizeMm PaperMm() const;
    // The page in device pixels: the whole sheet (printers draw from the
    // sheet's corner; margins are the report's business), each side
    // MmToDevicePixels at the printer's resolution, swapped in landscape.
    int PageWidth() const;
    int PageHeight() const;

    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // The canvas of the printer's pages. It stays the same object until
    // another printer is selected and measures text at the printer's
    // resolution at any time; drawing on it outside a job raises EPrinterError.
    virtual TCanvas& Canvas() = 0;
    // Job calls. BeginDoc during a job, NewPage or EndDoc outside one raise
    // EPrinterError, as does a printer that cannot be opened.
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Ends a job under way without sending it (after an error).
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;

protected:
    TPrinter() = default;
    // Guards of the job calls: EPrinterError when operation is called
    // outside a job (RequirePrinting) or during one (RequireIdle).
    void RequirePrinting(const QString& operation) const;
    void RequireIdle(const QString& operation) const;
    // Records which printer the index selects (for printers with several).
    void StorePrinterIndex(int index) { printerIndex_ = index; }

    // The paper in use; DeviceMode() may hide it from callers.
    TDeviceMode deviceMode_;

private:
    int printerIndex_ = 0;
    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
    QString title_;
};

// The current printer: the system's default printer when there is one,
// otherwise the built-in PDF printer (created on first use).
TPrinter& Printer();
// Makes printer the current one (tests and tools); returns the previous one.
// nullptr lets the next Printer() choose the default again.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);

// Pixels per inch of the screen, for previews (96 unless set).
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int ppi);
