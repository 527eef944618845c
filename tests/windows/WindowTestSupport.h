#pragma once
// Finding a dialog's controls and using them as a user does.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The child of parent called name; fails the test when there is none.
template <class T> T* Child(const QWidget& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " " << name.toStdString();
    return child;
}

// Opens the combo box's list with a click and picks entry index with the
// keyboard, as a user does: the box signals one choice.
inline void ChooseComboEntry(QComboBox* box, int index)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

// Types text key by key; unlike QTest::keyClicks, any character (Chinese
// too) arrives as one key press and release carrying it.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Replaces a field's text by typing: select all, then the keys of text
// (the first replaces the selection).
inline void RetypeField(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    TypeText(field, text);
}
