#pragma once
// A recorded page picture: a compact display list of state changes and
// text, fill and line operations, played back onto any canvas.
#include "platform/core/Rect.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TCanvas;
class TFont;
class TPen;

class TMetafile
{
public:
    // One recorded operation, as tests and exporters read it back.
    enum class TOp : std::uint8_t
    {
        SetFont,
        SetPen,
        SetBrushColor,
        TextOut,
        TextRect,
        FillRect,
        Polyline
    };
    struct TRecord
    {
        TOp Op;
        TRect Rect;             // TextRect, FillRect; Polyline: (Left,Top)-(Right,Bottom)
        TPoint At;              // TextOut, TextRect
        QString Text;           // TextOut, TextRect
        int FontIndex = -1;     // SetFont: index into Fonts()
        int PenIndex = -1;      // SetPen: index into Pens()
        std::int32_t Color = 0; // SetBrushColor
    };

    TMetafile();
    ~TMetafile();
    TMetafile(TMetafile&&) noexcept;
    TMetafile& operator=(TMetafile&&) noexcept;

    // Resolution of the recording canvas (pixels per inch), and the page size
    // in those pixels when known.
    int PixelsPerInch() const;
    void SetPixelsPerInch(int ppi);
    int Width() const;
    int Height() const;
    void SetSize(int width, int height);

    // Recording (used by the recording canvas).
    void AddSetFont(const TFont& font);
    void AddSetPen(const TPen& pen);
    void AddSetBrushColor(std::int32_t color);
    void AddTextOut(TPoint at, QStringView text);
    void AddTextRect(const TRect& rect, TPoint at, QStringView text);
    void AddFillRect(const TRect& rect);
    void AddPolyline(TPoint a, TPoint b);

    // Drops every operation and table entry (resolution and size stay).
    void Clear();
    // Gives back the spare capacity of a finished recording.
    void Squeeze();

    // Reading back.
    std::vector<TRecord> Records() const;
    const std::vector<TFont>& Fonts() const;
    const std::vector<TPen>& Pens() const;
    // Bytes held by the display list (for the memory budget).
    std::size_t ByteSize() const;
    bool IsEmpty() const;

    // Plays every operation onto canvas, shifted by (x, y). Playback is pixel
    // for pixel: coordinates and font heights keep their recorded pixel
    // values whatever the canvas's resolution (scaling is the job of the
    // painter's transform, see PageImage.h). The canvas's font, pen and
    // brush are restored afterwards.
    void PlayTo(TCanvas& canvas, int x, int y) const;

private:
    struct TData;
    std::unique_ptr<TData> d_;
};

// A canvas that records into a TMetafile (a TMetafileCanvas, see
// MetafileCanvas.h); the picture is complete when the canvas is destroyed
// (or Close() is called). Recording starts the picture afresh.
std::unique_ptr<TCanvas> NewMetafileCanvas(TMetafile& picture, int pixelsPerInch);
