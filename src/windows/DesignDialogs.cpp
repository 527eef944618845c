#include "windows/DesignDialogs.h"

#include "component/DesignProvider.h"
#include "component/SourceFieldNames.h"
#include "component/VorletReport.h"
#include "windows/ReportSettingsDialog.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<TReportSettingsDialog>& OpenDialog()
{
    static QPointer<TReportSettingsDialog> dialog;
    return dialog;
}

class TSettingsDialogProvider final : public TDesignProvider
{
public:
    void Design(TVorletReport& report) override
    {
        // One settings dialog at a time: a second Design() brings the open
        // one forward.
        if (TReportSettingsDialog* open = OpenDialog()) {
            open->raise();
            open->activateWindow();
            return;
        }
        // Modal over the window that asked for it only, so that the preview
        // window it opens takes input while it is open.
        QPointer<TReportSettingsDialog> dialog = new TReportSettingsDialog(
            report, SourceFieldNames(report.ReportSource()), QApplication::activeWindow());
        dialog->setWindowModality(Qt::WindowModal);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = dialog->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            dialog->move(frame.topLeft());
        }
        OpenDialog() = dialog;
        dialog->exec();
        delete dialog.data();
    }
};

} // namespace

void RegisterVorletDesignDialogs()
{
    static TSettingsDialogProvider provider;
    SetDesignProvider(&provider);
}

TReportSettingsDialog* OpenReportSettingsDialog()
{
    return OpenDialog();
}
