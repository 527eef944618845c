#pragma once
// Window tests drive modal dialogs (message boxes, choosers, sub-dialogs)
// from inside their own event loop: OnModal waits for the dialog to open and
// hands it to the test, which clicks it closed.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Calls action with the first modal window of type T that is active after
// this call. Fails the test when none opens within five seconds.
template <class T> void OnModal(std::function<void(T&)> action)
{
    struct TPoll
    {
        std::function<void(T&)> Action;
        int Tries = 0;
        void operator()(std::shared_ptr<TPoll> self)
        {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                Action(*dialog);
                return;
            }
            if (++Tries > 500) {
                ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " opened";
                return;
            }
            QTimer::singleShot(10, [self] { (*self)(self); });
        }
    };
    auto poll = std::make_shared<TPoll>();
    poll->Action = std::move(action);
    QTimer::singleShot(0, [poll] { (*poll)(poll); });
}

// Clicks the button of a standard button box (OK, Cancel) inside dialog.
inline void ClickStandardButton(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QAbstractButton* button = box->button(which)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no such button in " << dialog.metaObject()->className();
}

// Expects the next message box, records its text into *text and clicks OK.
inline void ExpectMessageBox(std::shared_ptr<QString> text)
{
    OnModal<QMessageBox>([text](QMessageBox& box) {
        *text = box.text();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
}
