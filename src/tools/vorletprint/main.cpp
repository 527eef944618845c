// vorletprint: renders Vorlet reports without a window -- the demonstration
// reports over their database, or report files -- to PDF, PNG, a printer or
// a report file. See UsageText() or --help.
#include "platform/core/Exceptions.h"
#include "platform/core/MessageService.h"
#include "tools/vorletprint/ToolOptions.h"
#include "tools/vorletprint/ToolRun.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

// Every error is one line on stderr, whatever line breaks its text holds.
void PrintError(const QString& message)
{
    const QString line = QString(message).replace(u'\r', u' ').replace(u'\n', u' ').simplified();
    std::fprintf(stderr, "vorletprint: %s\n", line.toLocal8Bit().constData());
}

// Without a display the tool draws offscreen; it never opens a window. The
// data grid makes a widget only when asked for one, so a QGuiApplication
// (fonts, PDF writer, images) is all it needs.
void ChooseHeadlessPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Qt's own diagnostics (a missing runtime folder, font fallbacks) would
// break the promise of one line on stderr; VORLET_QT_MESSAGES=1 lets them
// through for debugging. Critical and fatal messages always pass.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg &&
        !qEnvironmentVariableIsSet("VORLET_QT_MESSAGES"))
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    ChooseHeadlessPlatform();
    qInstallMessageHandler(FilterQtMessages);
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    const TParsedCommandLine command = ParseCommandLine(app.arguments().mid(1));
    if (!command.Options) {
        PrintError(command.Error);
        return command.ExitStatus;
    }

    // The component's own messages (a printer it cannot set up) are
    // warnings; when the run then fails, its error is the one line told.
    QStringList messages;
    SetMessageHandler([&messages](const QString& message) { messages << message; });
    try {
        RunTool(*command.Options, out);
    } catch (const Exception& e) {
        out.flush();
        PrintError(e.Message());
        return esFailed;
    } catch (const std::exception& e) {
        out.flush();
        PrintError(QString::fromLocal8Bit(e.what()));
        return esFailed;
    }
    out.flush();
    for (const QString& message : messages)
        PrintError(QStringLiteral("warning: ") + message);
    return esDone;
}
