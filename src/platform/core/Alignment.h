#pragma once
// Horizontal placement of a text within its cell or band.

enum class TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};
