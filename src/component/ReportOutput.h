#pragma once
// The report's output operations: composing pages for the preview or the
// printer, and reading back what the last run left. TVorletReport's
// Preview, Print, ShowPage and PageCountQuery forward here with the
// report's own render state.
#include "component/RenderTarget.h"

#include <functional>

class TPreviewImage;
class TPreviewSurface;
class TVorletReport;
struct TRenderState;

// Lays the report's row store out on pages (the rows must be loaded and the
// printer set up). A preview run records the pages into state.Pages and,
// when given a surface, shows page 1 and the page count as it goes; a
// printer run prints one job on the current printer.
void RenderPages(TVorletReport& report, TRenderState& state, TRenderTarget target,
                 TPreviewSurface* surface = nullptr);

// BeforePrint, default columns, loading, printer set-up, then one print job
// on the current printer. No AfterPrint; the preview pages stay as they were.
void PrintReport(TVorletReport& report, TRenderState& state);

// Default columns, BeforePrint, loading, printer set-up, the composed pages
// shown on surface, then AfterPrint.
void PreviewReport(TVorletReport& report, TRenderState& state, TPreviewSurface* surface);
// The same, with the surface opened once the rows are loaded and the printer
// set up (a window appears only for a run that got that far).
using TSurfaceOpener = std::function<TPreviewSurface*()>;
void PreviewReport(TVorletReport& report, TRenderState& state, const TSurfaceOpener& openSurface);

// Draws page n of the last preview run into image at the preview's scale,
// keeping the image's displayed size (its zoom); n is limited to the pages
// there are. Returns the page shown, or 0 when no page was recorded.
int ShowPage(const TRenderState& state, TPreviewImage& image, int n);

// The number of pages the last run produced (preview or printer).
int PageCountQuery(const TRenderState& state);
