#pragma once
// The small sample pictures of the design dialogs. Each keeps the pen or font
// it shows (the working copy a dialog edits before it goes into the report)
// and, for a frame sample, the frame code of the shape drawn (Tag). The
// picture persists: drawings add to it until it is cleared.
#include "platform/core/Rect.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

#include <QFrame>
#include <QImage>

#include <vector>

// The corner points of a frame drawing in a sample of the given client size,
// joined in order: a box, or one side.
std::vector<TPoint> FramePoints(int frameCode, int width, int height);

class TSampleImage : public QFrame
{
    Q_OBJECT

public:
    // A sample whose picture (client area) is clientWidth x clientHeight
    // pixels, inside a sunken border.
    TSampleImage(int clientWidth, int clientHeight, QWidget* parent = nullptr);

    const TPen& Pen() const { return pen_; }
    void SetPen(const TPen& pen) { pen_ = pen; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    int ClientWidth() const { return picture_.width(); }
    int ClientHeight() const { return picture_.height(); }
    const QImage& Picture() const { return picture_; }
    // The colour the picture is cleared with.
    static constexpr TColor BackgroundColor = clWhite;

    // Fills the whole picture with the background.
    void Clear();
    // Drawn with the sample's pen, W and H the client size:
    // a line from (W div 2, 0) to (W div 2, H),
    void DrawVerticalLine();
    // a line from (0, H div 2) to (W, H div 2),
    void DrawHorizontalLine();
    // the frame of frameCode (FramePoints); Tag becomes frameCode.
    void DrawFrame(int frameCode);
    // "例" at x 3, y (H - its height) div 2, in the sample's font.
    void DrawSampleCharacter();
    // text centred both ways in the sample's font.
    void DrawCentredText(const QString& text);

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    TPen pen_;
    TFont font_;
    int tag_ = 0;
};
