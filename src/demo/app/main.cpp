// vorletdemo: the demonstration window program. See DemoUsageText() or --help.
#include "demo/window/DemoOptions.h"
#include "demo/window/DemoProgram.h"
#include "platform/core/Exceptions.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A screenshot run tells on stderr only what went wrong with it; Qt's own
// notes (a missing runtime folder) pass with VORLET_QT_MESSAGES=1.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg &&
        !qEnvironmentVariableIsSet("VORLET_QT_MESSAGES"))
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void PrintLine(const QString& text)
{
    std::fprintf(stderr, "vorletdemo: %s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    // The options decide the window platform, which the application object
    // takes when it is made.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    TDemoOptions options;
    try {
        options = ParseDemoOptions(arguments);
    } catch (const Exception& e) {
        PrintLine(e.Message() + QStringLiteral(" (--help lists the options)"));
        return ExitUsage;
    }
    if (options.Help) {
        std::fputs(DemoUsageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!options.ScreenshotFile.isEmpty()) {
        // A picture of the window needs no screen, and looks the same on every machine.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(FilterQtMessages);
    } else if (!HasDisplay()) {
        PrintLine(
            QStringLiteral(
                "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                "  Run it on a desktop, or under a virtual X server: xvfb-run -a %1\n"
                "  (Debian package xvfb), or draw the window into an image without a display:\n"
                "  %1 --screenshot window.png")
                .arg(QString::fromLocal8Bit(argv[0])));
        return ExitFailed;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorletdemo"));
    return RunDemoProgram(options);
}
