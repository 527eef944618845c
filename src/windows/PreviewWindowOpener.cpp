#include "windows/PreviewWindowOpener.h"

#include "windows/PreviewWindow.h"

#include <QLayout>

TPreviewSurface& TPreviewWindowOpener::OpenPreviewWindow(TVorletReport& report)
{
    TPreviewWindow* window = PreviewWindow();
    if (window)
        window->SetReport(report);
    else
        window = new TPreviewWindow(report);
    window->showMaximized();
    window->raise();
    window->activateWindow();
    // The page pane has its size before the first page is placed in it.
    window->layout()->activate();
    return *window;
}
