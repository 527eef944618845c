#pragma once
// The 16 × 16 glyphs of the preview window's tool buttons, drawn here so the
// window needs no image files.
#include <QIcon>

enum class TPreviewGlyph
{
    FitHeight,
    ActualSize,
    FitWidth,
    FirstPage,
    PriorPage,
    NextPage,
    LastPage,
    Print,
    Exit,
    Find,
    Save,
    Open,
    Pdf,
    Xlsx,
    Csv,
    PrintLayout
};

QIcon PreviewGlyph(TPreviewGlyph glyph);
