#pragma once
// The platform font chooser on a report font.
#include "platform/graphics/Font.h"

#include <optional>

class QWidget;

// Shows the chooser preset with font; the chosen font when the user
// confirms, nothing when the chooser is cancelled. The chosen font keeps the
// preset's colour and charset, and its name when the user kept the family
// that name draws with.
std::optional<TFont> ChooseFont(QWidget* parent, const TFont& font);
