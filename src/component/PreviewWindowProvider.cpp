/*
 * Keeps the single installed preview window provider in a function-local static that starts as
 * nullptr; setting a provider swaps it in and hands back the previous one.
 */
#include "component/PreviewWindowProvider.h"

#include <utility>

namespace {
TPreviewWindowProvider*& Installed()
{
    static TPreviewWindowProvider* provider = nullptr;
    return provider;
}
} // namespace

TPreviewWindowProvider* SetPreviewWindowProvider(TPreviewWindowProvider* provider)
{
    return std::exchange(Installed(), provider);
}

TPreviewWindowProvider* PreviewWindowProvider()
{
    return Installed();
}
