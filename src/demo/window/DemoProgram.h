#pragma once
// The demonstration program's start, once its application object exists:
// the main window over the chosen database, run until it closes, or drawn
// into an image for a screenshot.
#include <QString>

struct TDemoOptions;

// Shows message in a modal message box over the active window.
void ShowMessageBox(const QString& message);

// Returns the program's exit status. A window run ends with the message
// loop; a screenshot returns 1 when start-up reported an error (on stderr:
// there is nobody to close a message box) or the image cannot be written.
int RunDemoProgram(const TDemoOptions& options);
