/*
 * Sends each message to the one handler kept in a function-local static; with no handler set, it
 * prints the message on stderr in the local 8-bit encoding.
 */
#include "platform/core/MessageService.h"

#include <cstdio>

namespace {
TMessageHandler& Handler()
{
    static TMessageHandler handler;
    return handler;
}
} // namespace

void ShowMessage(const QString& message)
{
    if (Handler())
        Handler()(message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

TMessageHandler SetMessageHandler(TMessageHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}
