#include "demo/window/DemoProgram.h"

#include "demo/DemoDatabase.h"
#include "demo/window/DemoOptions.h"
#include "demo/window/DemoWindow.h"
#include "platform/core/MessageService.h"
#include "windows/VorletWindows.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>

namespace {

TDatabaseChoice ChosenDatabase(const TDemoOptions& options)
{
    if (options.Database)
        return [database = *options.Database] { return database; };
    return [] { return EmbeddedDatabaseSettings(DemoDatabaseFolder()); };
}

// The program ends when its main window closes, even while a preview
// window of its reports is still open.
class TEndWithWindow final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

void PrintError(const QString& message)
{
    std::fprintf(stderr, "vorletdemo: %s\n", message.simplified().toLocal8Bit().constData());
}

int Screenshot(const TDemoOptions& options)
{
    bool failed = false;
    SetMessageHandler([&failed](const QString& message) {
        PrintError(message);
        failed = true;
    });
    TDemoWindow window(ChosenDatabase(options));
    window.show();
    // The grid fetches the rows it has room for on timers of its own, after
    // it is laid out: a few rounds of events let it fill as on a screen.
    for (int round = 0; round < 10; ++round)
        QApplication::processEvents();
    const QImage image = window.grab().toImage();
    SetMessageHandler(nullptr);
    if (!image.save(options.ScreenshotFile, "PNG")) {
        PrintError(QStringLiteral("Cannot write the image \"%1\"").arg(options.ScreenshotFile));
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace

void ShowMessageBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

int RunDemoProgram(const TDemoOptions& options)
{
    // Preview() and Design() open the windows library's windows.
    RegisterVorletWindows();
    if (!options.ScreenshotFile.isEmpty())
        return Screenshot(options);
    SetMessageHandler(ShowMessageBox);
    TDemoWindow window(ChosenDatabase(options));
    TEndWithWindow endWithWindow;
    window.installEventFilter(&endWithWindow);
    window.show();
    const int status = QApplication::exec();
    SetMessageHandler(nullptr);
    return status;
}
