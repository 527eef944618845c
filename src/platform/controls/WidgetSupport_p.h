/*
 * Maps the platform's horizontal alignment onto Qt flags for item models. Vertical centring is
 * added except for centre, where Qt::AlignCenter already covers both directions.
 */
#pragma once
// Helpers shared by the platform's controls and their item models.
#include "platform/core/Alignment.h"

#include <QVariant>
#include <Qt>

inline QVariant QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case TAlignment::taCenter:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // Left-justified text falls through to the default return below.
    case TAlignment::taLeftJustify:
        break;
    }
    return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
}
