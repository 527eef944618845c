#pragma once
// Where a rendering run draws: straight onto the printer, one printer page
// per page, or into recorded page pictures for the preview.
enum class TRenderTarget
{
    rtPrinter,
    rtPreview
};
