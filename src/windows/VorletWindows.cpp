/*
 * Installs a function-static preview opener as preview provider, then registers the design
 * dialogs.
 */
#include "windows/VorletWindows.h"

#include "windows/DesignDialogs.h"
#include "windows/PreviewWindowOpener.h"

void RegisterVorletWindows()
{
    static TPreviewWindowOpener opener;
    SetPreviewWindowProvider(&opener);
    RegisterVorletDesignDialogs();
}
