/*
 * Snapshots the current printer, screen resolution and default text metrics.
 */
#include "component/RenderContext.h"

#include "platform/graphics/TextMetrics.h"
#include "platform/printing/Printer.h"

TRenderContext CurrentRenderContext()
{
    return {&Printer(), ScreenPixelsPerInch(), DefaultTextMetrics()};
}
