#pragma once
// The report's output operations: composing pages for the preview or the
// printer, and reading back what the last run left. TVorletReport's
// Preview, Print, ShowPage and PageCountQuery forward here with the
// report's own render state.
#include "component/RenderTarget.h"

#include <functional>
#include <memory>

class TPreviewImage;
class TPreviewSurface;
class TVorletReport;
struct TRenderContext;
struct TRenderState;

// Lays the report's row store out on pages (the rows must be loaded and the
// context's printer set up). A preview run records the pages into
// state.Pages and, when given a surface, shows page 1 and the page count as
// it goes; a printer run prints one job on the context's printer.
void RenderPages(TVorletReport& report, TRenderState& state, TRenderTarget target,
                 const TRenderContext& context, TPreviewSurface* surface = nullptr);

// BeforePrint, default columns, loading, printer set-up, then one print job
// on the context's printer. No AfterPrint; the preview pages stay as they were.
void PrintReport(TVorletReport& report, TRenderState& state, const TRenderContext& context);

// Default columns, BeforePrint, loading, printer set-up, the composed pages
// shown on surface, then AfterPrint.
void PreviewReport(TVorletReport& report, TRenderState& state, TPreviewSurface* surface,
                   const TRenderContext& context);
// The same, with the surface opened once the rows are loaded and the printer
// set up (a window appears only for a run that got that far).
using TSurfaceOpener = std::function<TPreviewSurface*()>;
void PreviewReport(TVorletReport& report, TRenderState& state, const TSurfaceOpener& openSurface,
                   const TRenderContext& context);

// Draws page n of the last preview run into image at the preview's scale,
// keeping the image's displayed size (its zoom); n is limited to the pages
// there are. Returns the page shown, or 0 when no page was recorded.
int ShowPage(const TRenderState& state, TPreviewImage& image, int n);

// The number of pages the last run produced (preview or printer).
int PageCountQuery(const TRenderState& state);
