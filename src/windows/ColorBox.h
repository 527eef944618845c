#pragma once
// A colour picker: the standard, extended and system colours by name, and a
// custom-colour entry that opens the colour chooser.
#include "platform/core/Color.h"

#include <QComboBox>

class TColorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TColorBox(QWidget* parent = nullptr);

    // The colour of the selected entry.
    TColor Selected() const;
    // Selects the entry of color; a colour without a name is shown in the
    // custom entry.
    void SetSelected(TColor color);

    // The text an entry shows for a named colour: its name without "cl".
    static QString ColorText(TColor color);
    // Position of the custom-colour entry (the first).
    static constexpr int CustomEntry = 0;

signals:
    // The user picked a colour (from the list, or confirmed the chooser).
    void ColorChosen(TColor color);

private:
    void EntryActivated(int index);
    void SetCustomColor(TColor color);

    // The entry selected before the custom entry was picked: a cancelled
    // chooser goes back to it.
    int previousIndex_ = 0;
};
