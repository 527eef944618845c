#pragma once
// Fixed layouts of the design dialogs: controls placed at pixel positions,
// each field behind its label.
#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

struct TLabelled
{
    QString Label;
    QWidget* Control;
    int ControlWidth;
};

// Places each label (its text's width, then labelGap) and its control
// (ControlWidth wide) left to right from x, centred on a line of height
// rowHeight starting at y, pairGap between the pairs. Returns the x after
// the last control.
int PlaceRow(QWidget* parent, int x, int y, int rowHeight, std::initializer_list<TLabelled> pairs,
             int labelGap = 2, int pairGap = 6);

// A label with text inside parent at x, vertically centred on the row.
QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y, int rowHeight);
