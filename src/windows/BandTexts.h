#pragma once
// The texts the band list and the band dialog show for a band's type and
// alignment, in the order of the dialog's lists (which is not the order of
// the enumerations).
#include "component/Band.h"
#include "platform/core/Alignment.h"

#include <QStringList>

// 报表标题, 页眉, 页脚, 明细表头, 明细表尾.
const QStringList& BandTypeTexts();
TBandType BandTypeAt(int position);
QString BandTypeText(TBandType type);

// 居左, 居右, 居中.
const QStringList& AlignmentTexts();
TAlignment AlignmentAt(int position);
QString AlignmentText(TAlignment alignment);
