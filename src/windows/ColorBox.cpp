/*
 * Fills a combo box with a custom-colour entry at position 0 followed by one entry per picker
 * colour. Each entry carries its colour as int item data and a swatch icon. Selected reads the
 * current entry's data. SetSelected either finds a named entry or loads the colour into the custom
 * entry. Picking the custom entry opens QColorDialog at the colour of the last accepted entry, and
 * previousIndex_ lets a cancel return to that entry.
 */
#include "windows/ColorBox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

// A 16×12 swatch filled with the colour, with a one-pixel black frame. The frame is drawn one
// pixel short of width and height so the outline stays inside the pixmap.
QIcon Swatch(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

} // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    addItem(Swatch(clBlack), QStringLiteral("自定义..."), QVariant::fromValue<int>(clBlack));
    for (TColor color : PickerColors())
        addItem(Swatch(color), ColorText(color), QVariant::fromValue<int>(color));
    setCurrentIndex(findData(QVariant::fromValue<int>(clBlack)));
    previousIndex_ = currentIndex();
    connect(this, &QComboBox::activated, this, &TColorBox::EntryActivated);
}

QString TColorBox::ColorText(TColor color)
{
    const QString name = ColorToIdent(color).value_or(QString());
    // For example, "clRed" becomes "Red". A colour without an identifier gives empty text.
    return name.startsWith(QStringLiteral("cl")) ? name.mid(2) : name;
}

TColor TColorBox::Selected() const
{
    return currentData().toInt();
}

void TColorBox::SetSelected(TColor color)
{
    int index = -1;
    // The search starts after the custom entry, so the custom entry's own data never counts as a
    // match. The first matching named entry wins.
    for (int i = CustomEntry + 1; i < count() && index < 0; ++i) {
        if (itemData(i).toInt() == color)
            index = i;
    }
    if (index < 0) {
        SetCustomColor(color);
        index = CustomEntry;
    }
    setCurrentIndex(index);
    previousIndex_ = index;
}

void TColorBox::SetCustomColor(TColor color)
{
    setItemData(CustomEntry, QVariant::fromValue<int>(color));
    setItemIcon(CustomEntry, Swatch(color));
}

void TColorBox::EntryActivated(int index)
{
    if (index == CustomEntry) {
        // The chooser opens at the colour of the entry accepted before. An invalid QColor means it
        // was cancelled, and the box goes back to that entry.
        const QColor chosen =
            QColorDialog::getColor(ToQColor(itemData(previousIndex_).toInt()), this);
        if (!chosen.isValid()) {
            setCurrentIndex(previousIndex_);
            return;
        }
        // Only red, green and blue are kept from the chosen colour.
        SetCustomColor(RGBColor(chosen.red(), chosen.green(), chosen.blue()));
    }
    // Any accepted pick, custom or named, becomes the entry a later cancel returns to.
    previousIndex_ = index;
    emit ColorChosen(Selected());
}
