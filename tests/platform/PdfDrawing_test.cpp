// What the PDF printer (and pages written to PDF) look like: a page of cells,
// texts and rules drawn through the canvas must render, pixel for pixel,
// like the same drawing done straight on a QPdfWriter with QPainter calls.
// Rendered with poppler's pdftoppm when installed.
//
// At the PDF's own 600 dpi the calls must look as if drawn in the order they
// were made. The printer draws a background ahead of the earlier texts and
// rules it does not touch, which changes nothing there; but a viewer at
// screen resolution puts a rule and the background starting a printer pixel
// below it into the same screen pixel, and there the rule is meant to be on
// top. So on screen the printer's page is compared with the drawing done in
// that order: the backgrounds of a run of table rows first, then their
// texts and rules.
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/PageImage.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/graphics/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Dpi = TPdfPrinter::ResolutionDpi;

// The drawing calls of a scene, made either on a canvas or on a QPainter.
class TSceneTarget
{
public:
    virtual ~TSceneTarget() = default;
    virtual void Fill(const TRect& rect, TColor brush) = 0;
    virtual void Cell(const TRect& rect, TColor brush, const TFont& font, int x, int y,
                      const QString& text) = 0;
    // The text of a cell, clipped to it, without its background.
    virtual void CellText(const TRect& rect, const TFont& font, int x, int y,
                          const QString& text) = 0;
    virtual void Text(const TFont& font, int x, int y, const QString& text) = 0;
    virtual void Line(const TPen& pen, TPoint a, TPoint b) = 0;
    virtual void NextPage() = 0;
};

class TCanvasTarget final : public TSceneTarget
{
public:
    // nextPage starts a new page of whatever the canvas draws on.
    TCanvasTarget(TCanvas& canvas, std::function<TCanvas&()> nextPage)
        : canvas_(&canvas), nextPage_(std::move(nextPage))
    {
    }
    void Fill(const TRect& rect, TColor brush) override
    {
        canvas_->SetBrushColor(brush);
        canvas_->FillRect(rect);
    }
    void Cell(const TRect& rect, TColor brush, const TFont& font, int x, int y,
              const QString& text) override
    {
        canvas_->SetBrushColor(brush);
        canvas_->SetFont(font);
        canvas_->TextRect(rect, x, y, text);
    }
    void CellText(const TRect& rect, const TFont& font, int x, int y, const QString& text) override
    {
        Cell(rect, clNone, font, x, y, text);
    }
    void Text(const TFont& font, int x, int y, const QString& text) override
    {
        canvas_->SetFont(font);
        canvas_->TextOut(x, y, text);
    }
    void Line(const TPen& pen, TPoint a, TPoint b) override
    {
        canvas_->SetPen(pen);
        canvas_->Polyline(a, b);
    }
    void NextPage() override { canvas_ = &nextPage_(); }

private:
    TCanvas* canvas_;
    std::function<TCanvas&()> nextPage_;
};

// Each call as the canvas documents it: text in its font's colour from its
// top-left corner, cells filled and their text clipped to them, lines
// without antialiasing, one-pixel lines with flat ends, wider ones round.
class TPainterTarget final : public TSceneTarget
{
public:
    TPainterTarget(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}
    void Fill(const TRect& rect, TColor brush) override
    {
        painter_.fillRect(ToQRect(rect), ToQColor(brush));
    }
    void Cell(const TRect& rect, TColor brush, const TFont& font, int x, int y,
              const QString& text) override
    {
        Fill(rect, brush);
        CellText(rect, font, x, y, text);
    }
    void CellText(const TRect& rect, const TFont& font, int x, int y, const QString& text) override
    {
        painter_.save();
        painter_.setClipRect(ToQRect(rect));
        Text(font, x, y, text);
        painter_.restore();
    }
    void Text(const TFont& font, int x, int y, const QString& text) override
    {
        const QFont qfont = ToQFont(font);
        painter_.save();
        painter_.setFont(qfont);
        painter_.setPen(ToQColor(font.Color()));
        painter_.drawText(QPointF(x, y + QFontMetricsF(qfont).ascent()), text);
        painter_.restore();
    }
    void Line(const TPen& pen, TPoint a, TPoint b) override
    {
        QPen qpen(ToQColor(pen.Color()));
        // A one-pixel line in a PDF is a hairline.
        qpen.setWidth(pen.Width() > 1 ? pen.Width() : 0);
        qpen.setCosmetic(pen.Width() <= 1);
        qpen.setCapStyle(pen.Width() <= 1 ? Qt::FlatCap : Qt::RoundCap);
        qpen.setStyle(pen.Style() == TPenStyle::psDash ? Qt::DashLine : Qt::SolidLine);
        painter_.save();
        painter_.setPen(qpen);
        painter_.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
        painter_.restore();
    }
    void NextPage() override { writer_.newPage(); }

private:
    static QRect ToQRect(const TRect& r)
    {
        return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    }
    QPdfWriter& writer_;
    QPainter& painter_;
};

TFont Font(const char* name, TColor color, TFontStyles style = 0)
{
    TFont font(Dpi);
    font.SetName(QString::fromUtf8(name));
    font.SetHeight(-67); // 8 points
    font.SetColor(color);
    font.SetStyle(style);
    return font;
}

TPen Pen(TColor color, int width, TPenStyle style = TPenStyle::psSolid)
{
    TPen pen;
    pen.SetColor(color);
    pen.SetWidth(width);
    pen.SetStyle(style);
    return pen;
}

enum class TSceneOrder
{
    AsCalled,
    // Each run of table rows that no wide rule ends: first every cell
    // background, then the texts and rules in their order. A wide rule
    // reaches into the next row's backgrounds, which stay after it.
    BackgroundsUnderRules
};

// A table of coloured cells in two fonts and colours, ruled after each row
// (one-pixel rules that the next row's backgrounds start a pixel below, and
// wide ones that they overlap), whose texts fit or run over: into the next
// cell (which hides it) or past the table's edge (where only clipping does);
// texts that later fills partly cover; a fill over part of an earlier rule;
// a rule that ends the page; a second page.
void DrawScene(TSceneTarget& target, TSceneOrder order = TSceneOrder::AsCalled)
{
    const TFont song = Font("宋体", clBlack);
    const TFont red = Font("MS Sans Serif", clRed);
    target.Text(Font("宋体", clNavy, TFontStyles(TFontStyle::fsUnderline)), 600, 300,
                u"企业资产统计表"_qs);
    const int lefts[] = {600, 1000, 1900, 2600, 3200};
    const int top = 600, rowHeight = 140, rows = 8;
    const auto wideRule = [](int row) { return row % 3 == 2; };
    const auto cell = [&](int row, int col) {
        const int y = top + row * rowHeight;
        return TRect{lefts[col] + 1, y + 1, lefts[col + 1], y + rowHeight};
    };
    const auto brush = [](int row, int col) {
        return col == 1 ? clSkyBlue : row % 2 ? clCream : clWhite;
    };
    const auto drawRow = [&](int row, bool withBackgrounds) {
        const int y = top + row * rowHeight;
        const QString texts[] = {
            QString::number(row + 1),
            row % 3 == 0 ? u"企业名称很长很长很长很长很长很长"_qs : u"企业%1"_qs.arg(row),
            u"北京市海淀区%1号"_qs.arg(row),
            row % 4 == 1 ? u"￥1234567890123.50"_qs : u"￥%1.50"_qs.arg(1000 + row * 37)};
        for (int col = 0; col < 4; ++col) {
            const TFont& font = col == 3 ? red : song;
            if (withBackgrounds)
                target.Cell(cell(row, col), brush(row, col), font, lefts[col] + 30, y + 30,
                            texts[col]);
            else
                target.CellText(cell(row, col), font, lefts[col] + 30, y + 30, texts[col]);
        }
        for (const int x : lefts)
            target.Line(Pen(clBlack, 1), {x, y}, {x, y + rowHeight});
        target.Line(wideRule(row) ? Pen(clMaroon, 5, TPenStyle::psDash) : Pen(clBlack, 1),
                    {lefts[0], y + rowHeight}, {lefts[4], y + rowHeight});
    };
    if (order == TSceneOrder::AsCalled) {
        for (int row = 0; row < rows; ++row)
            drawRow(row, true);
    } else {
        for (int first = 0; first < rows;) {
            int last = first;
            while (last + 1 < rows && !wideRule(last))
                ++last;
            for (int row = first; row <= last; ++row)
                for (int col = 0; col < 4; ++col)
                    target.Fill(cell(row, col), brush(row, col));
            for (int row = first; row <= last; ++row)
                drawRow(row, false);
            first = last + 1;
        }
    }
    target.Text(song, 600, 1900, u"这一行字的后半截会被后面的填充盖住"_qs);
    target.Fill({1200, 1880, 2000, 2000}, clLime);
    target.Text(Font("MS Sans Serif", clGreen, TFontStyles(TFontStyle::fsItalic)), 2200, 1900,
                u"Slanted, under a fill"_qs);
    target.Fill({2500, 1890, 2800, 1990}, clFuchsia);
    target.Fill({2000, 1000, 2400, 1200}, clYellow);
    // The last drawing of the page is a rule, which must not move to page two.
    target.Line(Pen(clNavy, 1), {600, 2100}, {3200, 2100});
    target.NextPage();
    target.Cell({600, 600, 1400, 740}, clAqua, red, 630, 630,
                u"Page two, a text much wider than its cell"_qs);
    target.Line(Pen(clBlue, 3), {600, 800}, {3000, 800});
}

QString Poppler(const char* tool)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(tool));
}

// Page page of pdf rendered at dpi; only its top-left part of crop pixels
// when given.
QImage RenderPdfPage(const QString& pdf, int page, int dpi, QSize crop = QSize())
{
    const QString prefix = pdf + QStringLiteral("-%1-%2").arg(page).arg(dpi);
    QStringList arguments{"-png", "-singlefile",         "-r", QString::number(dpi),
                          "-f",   QString::number(page), "-l", QString::number(page)};
    if (crop.isValid())
        arguments << "-W" << QString::number(crop.width()) << "-H"
                  << QString::number(crop.height());
    QProcess process;
    process.start(Poppler("pdftoppm"), arguments << pdf << prefix);
    process.waitForFinished(60000);
    return QImage(prefix + ".png");
}

void DrawReference(const QString& fileName, TSceneOrder order)
{
    QPdfWriter writer(fileName);
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    TPainterTarget target(writer, painter);
    DrawScene(target, order);
}

class PdfDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Poppler("pdftoppm").isEmpty())
            GTEST_SKIP() << "pdftoppm is not installed";
        if (CjkFallbackFamily().isEmpty())
            GTEST_SKIP() << "no Chinese font installed";
        ASSERT_TRUE(dir_.isValid());
        previousMetrics_ = DefaultTextMetrics();
        SetDefaultTextMetrics(RealTextMetrics());
        DrawReference(File("as-called.pdf"), TSceneOrder::AsCalled);
        DrawReference(File("backgrounds-under-rules.pdf"), TSceneOrder::BackgroundsUnderRules);
    }
    void TearDown() override
    {
        if (previousMetrics_)
            SetDefaultTextMetrics(previousMetrics_);
    }
    QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // pdf looks like the scene drawn as called at 600 dpi, and at screen
    // resolutions like the scene drawn in screenOrder.
    void ExpectLooksLikeReference(const QString& pdf, TSceneOrder screenOrder) const
    {
        const QString onScreen = File(
            screenOrder == TSceneOrder::AsCalled ? "as-called.pdf" : "backgrounds-under-rules.pdf");
        struct TRendering
        {
            int Dpi;
            QString Reference;
            QSize Crop; // the part of the page the scene draws on
        };
        const TRendering renderings[] = {
            {Dpi, File("as-called.pdf"), QSize(3600, 2400)},
            {72, onScreen, QSize()},
            {200, onScreen, QSize()},
        };
        for (const int page : {1, 2}) {
            for (const TRendering& r : renderings) {
                SCOPED_TRACE(
                    QStringLiteral("page %1 at %2 dpi").arg(page).arg(r.Dpi).toStdString());
                const QImage expected = RenderPdfPage(r.Reference, page, r.Dpi, r.Crop);
                ASSERT_FALSE(expected.isNull());
                EXPECT_TRUE(RenderPdfPage(pdf, page, r.Dpi, r.Crop) == expected);
            }
        }
    }

private:
    QTemporaryDir dir_;
    std::shared_ptr<const TTextMetrics> previousMetrics_;
};

TEST_F(PdfDrawing, PrinterPagesLookLikeTheDrawingDoneDirectly)
{
    TPdfPrinter printer;
    printer.SetOutputFileName(File("printer.pdf"));
    printer.BeginDoc();
    TCanvasTarget target(printer.Canvas(), [&]() -> TCanvas& {
        printer.NewPage();
        return printer.Canvas();
    });
    DrawScene(target);
    printer.EndDoc();
    ExpectLooksLikeReference(printer.OutputFileName(), TSceneOrder::BackgroundsUnderRules);
}

// Rows of a report at 72 dpi: each one-pixel rule is followed by the next
// row's background starting a printer pixel below it. 45 printer pixels are
// 5.4 screen pixels, so the rule and the background's top edge often fall
// into one screen pixel; the rule, a hairline one screen pixel wide, must
// still show there in full.
TEST_F(PdfDrawing, RulesStayVisibleOverTheBackgroundsBelowThemOnScreen)
{
    constexpr int rules = 20, top = 600, rowHeightPx = 45, left = 600, right = 3600;
    TPdfPrinter printer;
    printer.SetOutputFileName(File("rules.pdf"));
    printer.BeginDoc();
    TCanvas& canvas = printer.Canvas();
    canvas.SetPen(Pen(clBlack, 1));
    canvas.SetBrushColor(clCream);
    for (int i = 0; i < rules; ++i) {
        const int y = top + i * rowHeightPx;
        canvas.Polyline({left, y}, {right, y});
        canvas.FillRect({left, y + 1, right, y + rowHeightPx});
    }
    printer.EndDoc();
    constexpr int screenDpi = 72;
    const QImage page = RenderPdfPage(printer.OutputFileName(), 1, screenDpi);
    ASSERT_FALSE(page.isNull());
    const int middleX = (left + right) / 2 * screenDpi / Dpi;
    for (int i = 0; i < rules; ++i) {
        SCOPED_TRACE(i);
        // The screen row of the rule, or the one beside it where the viewer
        // rounds the other way.
        const int row = (top + i * rowHeightPx) * screenDpi / Dpi;
        bool dark = false;
        for (int y = row - 1; y <= row + 1; ++y)
            dark = dark || qGray(page.pixel(middleX, y)) < 128;
        EXPECT_TRUE(dark);
    }
}

TEST_F(PdfDrawing, RecordedPagesWrittenToPdfLookLikeTheDrawingDoneDirectly)
{
    std::vector<TMetafile> pages(1);
    auto canvas = std::make_unique<TMetafileCanvas>(pages.back(), Dpi);
    TCanvasTarget target(*canvas, [&]() -> TCanvas& {
        canvas.reset();
        pages.emplace_back();
        canvas = std::make_unique<TMetafileCanvas>(pages.back(), Dpi);
        return *canvas;
    });
    DrawScene(target);
    canvas.reset();
    // A4 at 600 dpi.
    for (TMetafile& page : pages)
        page.SetSize(4961, 7016);
    WritePagesPdf(pages, File("pages.pdf"), QString());
    // Recorded pages are written as they were drawn.
    ExpectLooksLikeReference(File("pages.pdf"), TSceneOrder::AsCalled);
}

} // namespace
