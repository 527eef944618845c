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

// Replaces a field's text by typing: select all, then the keys of text
// (the first replaces the selection).
inline void RetypeField(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}
