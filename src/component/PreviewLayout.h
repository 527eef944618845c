#pragma once
// How a preview lays its pages out. A setting of the running report only:
// report files and stored definitions do not hold it.
enum class TPreviewLayout
{
    // Laid out in screen pixels (the page breaks of the screen's fonts).
    Screen,
    // Laid out in the printer's pixels with the printer's text measures, so
    // the preview has the printer run's page breaks and page count; the
    // pages are shown scaled to the screen.
    AsPrinted
};
