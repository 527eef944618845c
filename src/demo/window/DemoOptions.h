#pragma once
// The command line of vorletdemo, the demonstration window program.
#include "demo/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TDemoOptions
{
    bool Help = false;
    std::optional<TConnectionSettings> Database; // none: the embedded database
    // Draw the window into this PNG file instead of running it.
    QString ScreenshotFile;
};

// arguments without the program name. Raises EConvertError with a one-line
// message for a command line the program cannot run.
TDemoOptions ParseDemoOptions(const QStringList& arguments);

// What --help prints.
QString DemoUsageText();
