#pragma once
// Messages for the user. A window application shows them in a message box;
// headless programs print them on stderr; tests capture them.
#include <QString>
#include <functional>

using TMessageHandler = std::function<void(const QString& message)>;

void ShowMessage(const QString& message);
// Installs handler (nullptr restores the default); returns the previous one.
TMessageHandler SetMessageHandler(TMessageHandler handler);
