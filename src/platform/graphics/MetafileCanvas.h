#pragma once
// The recording canvas: every drawing operation goes into a TMetafile, with
// the font, pen and brush it uses recorded only when they changed since the
// last operation that used them.
#include "platform/graphics/Canvas.h"

#include <memory>
#include <optional>

class TMetafile;

class TMetafileCanvas final : public TCanvas
{
public:
    // Starts a new recording in picture at pixelsPerInch (the reference
    // device's resolution); the picture must outlive the canvas or its Close().
    TMetafileCanvas(TMetafile& picture, int pixelsPerInch,
                    std::shared_ptr<const TTextMetrics> metrics = nullptr);
    ~TMetafileCanvas() override;

    // Finishes the picture; later drawing on this canvas records nothing.
    void Close();

    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const TRect& rect, int x, int y, const QString& text) override;
    void FillRect(const TRect& rect) override;
    void Polyline(TPoint a, TPoint b) override;
    void Draw(int x, int y, const TMetafile& picture) override;

private:
    void RecordFont();
    void RecordPen();
    void RecordBrush();

    TMetafile* picture_;
    std::optional<TFont> recordedFont_;
    std::optional<TPen> recordedPen_;
    std::optional<TColor> recordedBrush_;
};
