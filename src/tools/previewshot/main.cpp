// vorletpreviewshot: a picture of the preview window for the README. It
// previews the demonstration's third report (colours, two-line titles, word
// wrap) from the embedded database, zooms to fit width and saves the window
// as a PNG. Runs headless: QT_QPA_PLATFORM=offscreen unless set.
//
//   vorletpreviewshot [out.png] [width height]
#include "component/VorletReport.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoForm.h"
#include "platform/core/Exceptions.h"
#include "platform/printing/PdfPrinter.h"
#include "windows/PreviewWindow.h"
#include "windows/VorletWindows.h"

#include <QApplication>
#include <QPixmap>
#include <QToolButton>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString output =
        arguments.size() > 1 ? arguments.at(1) : QStringLiteral("preview-window.png");
    const QSize windowSize = arguments.size() > 3
                                 ? QSize(arguments.at(2).toInt(), arguments.at(3).toInt())
                                 : QSize(1000, 720);
    try {
        // The built-in printer gives the same page on every machine.
        SetPrinter(std::make_unique<TPdfPrinter>());
        RegisterVorletWindows();
        TDemoForm form;
        form.Connect(EmbeddedDatabaseSettings(DemoDatabaseFolder()));
        form.Report(2).Preview();
        TPreviewWindow* window = PreviewWindow();
        if (!window)
            throw Exception(QStringLiteral("the preview window did not open"));
        window->showNormal();
        window->resize(windowSize);
        QApplication::processEvents();
        window->findChild<QToolButton*>(QStringLiteral("ToolButton3"))->click();
        QApplication::processEvents();
        if (!window->grab().save(output, "PNG"))
            throw Exception(QStringLiteral("cannot write %1").arg(output));
        window->close();
        std::printf("%s\n", qPrintable(output));
        return 0;
    } catch (const Exception& error) {
        std::fprintf(stderr, "vorletpreviewshot: %s\n", qPrintable(error.Message()));
        return 1;
    }
}
