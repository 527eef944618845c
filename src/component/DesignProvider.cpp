/*
 * One global pointer holds the installed provider. Installing returns the old provider so the
 * caller can restore it.
 */
#include "component/DesignProvider.h"

#include <utility>

namespace {
TDesignProvider* installedProvider = nullptr;
} // namespace

TDesignProvider* SetDesignProvider(TDesignProvider* provider)
{
    return std::exchange(installedProvider, provider);
}

TDesignProvider* DesignProvider()
{
    return installedProvider;
}
