#pragma once
// The provider through which reports open the one preview window: it creates
// the window when none is open and otherwise reuses it, pointing it at the
// newest report so paging and printing address the pages it shows.
#include "component/PreviewWindowProvider.h"

class TPreviewWindowOpener final : public TPreviewWindowProvider
{
public:
    TPreviewSurface& OpenPreviewWindow(TVorletReport& report) override;
};
