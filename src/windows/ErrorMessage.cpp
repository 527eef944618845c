/*
 * Shows a modal critical message box titled with the application's display name and waits for OK.
 */
#include "windows/ErrorMessage.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorMessage(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.exec();
}
