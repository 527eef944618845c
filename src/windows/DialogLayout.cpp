/*
 * Places controls at fixed pixel positions. PlaceLabel sizes a label to its text and centres it on
 * a row. PlaceRow walks the label and control pairs left to right, gives each control to parent
 * and returns the next free x for the caller's later widgets.
 */
#include "windows/DialogLayout.h"

#include <QLabel>

QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y, int rowHeight)
{
    auto* label = new QLabel(text, parent);
    const int width = label->fontMetrics().horizontalAdvance(text);
    const int height = label->fontMetrics().height();
    // Centring example: with rowHeight 22 and a font height of 16, the label sits at y + 3.
    label->setGeometry(x, y + (rowHeight - height) / 2, width, height);
    return label;
}

int PlaceRow(QWidget* parent, int x, int y, int rowHeight, std::initializer_list<TLabelled> pairs,
             int labelGap, int pairGap)
{
    bool first = true;
    for (const TLabelled& pair : pairs) {
        if (!first)
            x += pairGap;
        first = false;
        if (!pair.Label.isEmpty()) {
            QLabel* label = PlaceLabel(parent, pair.Label, x, y, rowHeight);
            x += label->width() + labelGap;
        }
        // A control whose maximum height is below the row keeps that height and is centred;
        // otherwise it fills the row.
        const int height =
            pair.Control->maximumHeight() < rowHeight ? pair.Control->maximumHeight() : rowHeight;
        pair.Control->setParent(parent);
        pair.Control->setGeometry(x, y + (rowHeight - height) / 2, pair.ControlWidth, height);
        x += pair.ControlWidth;
    }
    return x;
}
