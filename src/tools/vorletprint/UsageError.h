#pragma once
// A command line the tool cannot run: an unknown option, a missing or bad
// value, options that do not go together.
#include "platform/core/Exceptions.h"

class EUsageError : public Exception
{
    using Exception::Exception;
};
