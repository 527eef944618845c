#pragma once
// How the dialogs report a failure to the user: a modal message box.
#include <QString>

class QWidget;

void ShowErrorMessage(QWidget* parent, const QString& message);
