#pragma once
// What a rendering run renders with, handed in at its entry points so that
// nothing in the middle of a run reads a process-wide setting: the printer
// the pages are laid out for (and printed on), and the screen a preview is
// recorded for.
#include <memory>

class TPrinter;
class TTextMetrics;

struct TRenderContext
{
    // Page size, resolution and, in printer runs, the job.
    TPrinter* Printer = nullptr;
    // Pixels per inch of the screen the preview pages are recorded for.
    int ScreenPixelsPerInch = 96;
    // How preview pages measure text; nullptr takes the default metrics.
    // Printer runs measure with the printer canvas's own metrics.
    std::shared_ptr<const TTextMetrics> ScreenMetrics;
};

// The context of the moment: the current printer, the screen's resolution
// and the default text metrics.
TRenderContext CurrentRenderContext();
