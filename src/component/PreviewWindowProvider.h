#pragma once
// How the report reaches its preview window without depending on any window
// code: the window library registers a provider, and Preview() asks it for
// the one preview window.
class TPreviewSurface;
class TVorletReport;

class TPreviewWindowProvider
{
public:
    virtual ~TPreviewWindowProvider() = default;

    // Creates the preview window when none is open (an open one is reused),
    // makes it show report's pages from now on, shows it, and returns the
    // display the composition draws into.
    virtual TPreviewSurface& OpenPreviewWindow(TVorletReport& report) = 0;
};

// Installs provider (nullptr removes it; the caller keeps ownership and
// keeps it alive while installed). Returns the previous one.
TPreviewWindowProvider* SetPreviewWindowProvider(TPreviewWindowProvider* provider);
// The installed provider, or nullptr.
TPreviewWindowProvider* PreviewWindowProvider();
