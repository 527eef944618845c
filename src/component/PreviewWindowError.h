#pragma once
// Preview() called in a program that registered no preview window.
#include "platform/core/Exceptions.h"

class EPreviewWindowError : public Exception
{
    using Exception::Exception;
};
