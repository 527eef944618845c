/*
 * Implements a fixed-size sample widget that draws onto its own QImage and shows that image inside
 * a sunken one-pixel panel. Each drawing method opens a painter canvas on the picture through
 * WithCanvas, with the sample's current pen and font and a background-coloured brush, draws, and
 * then calls update() so paintEvent copies the image into the contents rect. Drawings add to the
 * image; only Clear brings back the background. A double-click is passed on as the DoubleClicked
 * signal.
 */
#include "windows/SampleImage.h"

#include "platform/graphics/PainterCanvas.h"
#include "platform/printing/Printer.h"

#include <QMouseEvent>
#include <QPainter>

#include <functional>

namespace {

// The brush is always the background colour, which is what Clear's FillRect paints with; the
// canvas is a local, so it is destroyed when the call returns, before the caller's update().
void WithCanvas(QImage& picture, const TPen& pen, const TFont& font,
                const std::function<void(TCanvas&)>& draw)
{
    TPainterCanvas canvas(picture, ScreenPixelsPerInch());
    canvas.SetPen(pen);
    canvas.SetFont(font);
    canvas.SetBrushColor(TSampleImage::BackgroundColor);
    draw(canvas);
}

} // namespace

// Codes 2 to 5 give one side as two points (2 left, 3 top, 4 right, 5 bottom); any other code
// gives the closed box, its first point repeated. Corners sit 3 pixels in at left, top and bottom
// and 4 at the right: width 100, height 50 gives (3, 3) to (96, 47).
std::vector<TPoint> FramePoints(int frameCode, int width, int height)
{
    const TPoint topLeft{3, 3};
    const TPoint topRight{width - 4, 3};
    const TPoint bottomRight{width - 4, height - 3};
    const TPoint bottomLeft{3, height - 3};
    switch (frameCode) {
    case 2:
        return {topLeft, bottomLeft};
    case 3:
        return {topLeft, topRight};
    case 4:
        return {topRight, bottomRight};
    case 5:
        return {bottomRight, bottomLeft};
    default:
        return {topLeft, topRight, bottomRight, bottomLeft, topLeft};
    }
}

TSampleImage::TSampleImage(int clientWidth, int clientHeight, QWidget* parent)
    : QFrame(parent), picture_(clientWidth, clientHeight, QImage::Format_RGB32)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // Adding the frame width on both sides makes the contents rect exactly the picture's size.
    setFixedSize(clientWidth + 2 * frameWidth(), clientHeight + 2 * frameWidth());
    picture_.fill(ToQColor(BackgroundColor));
}

void TSampleImage::Clear()
{
    WithCanvas(picture_, pen_, font_, [this](TCanvas& canvas) {
        canvas.FillRect(TRect{0, 0, ClientWidth(), ClientHeight()});
    });
    update();
}

void TSampleImage::DrawVerticalLine()
{
    const int w = ClientWidth();
    const int h = ClientHeight();
    WithCanvas(picture_, pen_, font_, [w, h](TCanvas& canvas) {
        canvas.Polyline({w / 2, 0}, {w / 2, h});
    });
    update();
}

void TSampleImage::DrawHorizontalLine()
{
    const int w = ClientWidth();
    const int h = ClientHeight();
    WithCanvas(picture_, pen_, font_, [w, h](TCanvas& canvas) {
        canvas.Polyline({0, h / 2}, {w, h / 2});
    });
    update();
}

void TSampleImage::DrawFrame(int frameCode)
{
    const std::vector<TPoint> points = FramePoints(frameCode, ClientWidth(), ClientHeight());
    WithCanvas(picture_, pen_, font_, [&points](TCanvas& canvas) {
        // Consecutive points are drawn as separate segments: one for a side, four for the box.
        for (size_t i = 1; i < points.size(); ++i)
            canvas.Polyline(points[i - 1], points[i]);
    });
    tag_ = frameCode;
    update();
}

void TSampleImage::DrawSampleCharacter()
{
    const QString sample = QStringLiteral("例");
    const int h = ClientHeight();
    WithCanvas(picture_, pen_, font_, [&sample, h](TCanvas& canvas) {
        canvas.TextOut(3, (h - canvas.TextHeight(sample)) / 2, sample);
    });
    update();
}

void TSampleImage::DrawCentredText(const QString& text)
{
    const int w = ClientWidth();
    const int h = ClientHeight();
    WithCanvas(picture_, pen_, font_, [&text, w, h](TCanvas& canvas) {
        // Integer centring: width 100 and text 30 wide give x 35; text wider than the sample gives
        // a negative x.
        canvas.TextOut((w - canvas.TextWidth(text)) / 2, (h - canvas.TextHeight(text)) / 2, text);
    });
    update();
}

void TSampleImage::paintEvent(QPaintEvent* event)
{
    // The base class draws the border first; the image then goes at the contents rect's top-left,
    // inside it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture_);
}

void TSampleImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}
