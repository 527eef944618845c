// vorletsettingsshot [FILE.png]: the report settings dialog opened on the
// showcase demonstration report (综合功能演示), drawn offscreen into FILE.png
// (default docs/settings-dialog.png).
#include "component/VorletReport.h"
#include "demo/DemoReports.h"
#include "windows/ReportSettingsDialog.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString fileName =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/settings-dialog.png");

    constexpr int showcaseReport = 2;
    TVorletReport report;
    DemoReports()[showcaseReport].Define(report);
    // The dialog lists the report's columns by field name; the source is not
    // needed for the picture.
    TReportSettingsDialog dialog(report, {});
    dialog.show();
    QApplication::processEvents();
    if (!dialog.grab().save(fileName)) {
        std::fprintf(stderr, "vorletsettingsshot: cannot write %s\n", qPrintable(fileName));
        return 1;
    }
    return 0;
}
