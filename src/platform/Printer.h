#pragma once
// The current printer: device mode (paper and orientation), resolution,
// page size in device pixels, canvas and the job calls.
#include <QString>
#include <cstdint>
#include <memory>

class TCanvas;

enum class TPrinterOrientation { poPortrait, poLandscape };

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
bool PaperSizeMm(int paperCode, double& widthMm, double& heightMm);

class TPrinter
{
public:
    virtual ~TPrinter();

    virtual QString Name() const = 0;
    int PrinterIndex() const { return printerIndex_; }
    // Writing the index (re)selects that printer.
    virtual void SetPrinterIndex(int index);

    // Writable device mode; nullptr when the printer offers none.
    virtual TDeviceMode* DeviceMode() { return &deviceMode_; }
    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }

    // Logical pixels per inch (LOGPIXELSX / LOGPIXELSY).
    virtual int DeviceCaps(int index) const = 0;
    // Printable page in device pixels, after paper and orientation.
    int PageWidth() const;
    int PageHeight() const;

    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // The canvas of the current page (valid between BeginDoc and EndDoc).
    virtual TCanvas& Canvas() = 0;
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Ends a job under way without sending it (after an error).
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;

protected:
    TPrinter() = default;
    TDeviceMode deviceMode_;

private:
    int printerIndex_ = 0;
    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
    QString title_;
};

// The current printer: the system's default printer when there is one,
// otherwise the built-in PDF printer.
TPrinter& Printer();
// Makes printer the current one (tests and tools); returns the previous one.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);

// Pixels per inch of the screen, for previews (96 unless set).
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int ppi);
