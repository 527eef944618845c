#pragma once
// A master column's expression that cannot be read.
#include "platform/core/Exceptions.h"

class EExpressionError : public Exception
{
    using Exception::Exception;
};
