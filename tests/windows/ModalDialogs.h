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

// Expects a modal window to open while it lives: fails the test when its
// action has not run by the end of the scope.
class [[nodiscard]] TModalExpectation
{
public:
    struct TState
    {
        bool Ran = false;
        bool Abandoned = false;
        const char* Kind = "";
    };
    explicit TModalExpectation(std::shared_ptr<TState> state) : state_(std::move(state)) {}
    TModalExpectation(const TModalExpectation&) = delete;
    TModalExpectation& operator=(const TModalExpectation&) = delete;
    ~TModalExpectation()
    {
        if (!state_->Ran) {
            state_->Abandoned = true;
            ADD_FAILURE() << "no modal " << state_->Kind << " opened";
        }
    }

private:
    std::shared_ptr<TState> state_;
};

// Calls action with the first modal window of type T that is active after
// this call, from inside the window's own event loop.
template <class T> TModalExpectation OnModal(std::function<void(T&)> action)
{
    struct TPoll
    {
        std::function<void(T&)> Action;
        std::shared_ptr<TModalExpectation::TState> State;
        void operator()(std::shared_ptr<TPoll> self)
        {
            if (State->Abandoned)
                return;
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                State->Ran = true;
                Action(*dialog);
                return;
            }
            QTimer::singleShot(10, [self] { (*self)(self); });
        }
    };
    auto poll = std::make_shared<TPoll>();
    poll->Action = std::move(action);
    poll->State = std::make_shared<TModalExpectation::TState>();
    poll->State->Kind = T::staticMetaObject.className();
    QTimer::singleShot(0, [poll] { (*poll)(poll); });
    return TModalExpectation(poll->State);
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
inline TModalExpectation ExpectMessageBox(std::shared_ptr<QString> text)
{
    return OnModal<QMessageBox>([text](QMessageBox& box) {
        *text = box.text();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
}
