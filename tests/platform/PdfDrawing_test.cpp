// What the PDF printer (and pages written to PDF) look like: a page of cells,
// texts and rules drawn through the canvas must render, pixel for pixel,
// like the same drawing done straight on a QPdfWriter with QPainter calls in
// the order they were made. Rendered with poppler's pdftoppm when installed.
#include "platform/FontMapping.h"
#include "platform/Metafile.h"
#include "platform/MetafileCanvas.h"
#include "platform/PageImage.h"
#include "platform/PdfPrinter.h"
#include "platform/TextMetrics.h"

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

// A table of coloured cells in two fonts and colours, ruled after each row,
// whose texts fit or run over: into the next cell (which hides it) or past
// the table's edge (where only clipping does); texts that later fills partly
// cover; a fill over part of an earlier rule; a second page.
void DrawScene(TSceneTarget& target)
{
    const TFont song = Font("宋体", clBlack);
    const TFont red = Font("MS Sans Serif", clRed);
    target.Text(Font("宋体", clNavy, TFontStyles(TFontStyle::fsUnderline)), 600, 300,
                u"企业资产统计表"_qs);
    const int lefts[] = {600, 1000, 1900, 2600, 3200};
    const int top = 600, rowHeight = 140;
    for (int row = 0; row < 8; ++row) {
        const int y = top + row * rowHeight;
        const QString texts[] = {
            QString::number(row + 1),
            row % 3 == 0 ? u"企业名称很长很长很长很长很长很长"_qs : u"企业%1"_qs.arg(row),
            u"北京市海淀区%1号"_qs.arg(row),
            row % 4 == 1 ? u"￥1234567890123.50"_qs : u"￥%1.50"_qs.arg(1000 + row * 37)};
        for (int col = 0; col < 4; ++col) {
            const TRect cell{lefts[col] + 1, y + 1, lefts[col + 1], y + rowHeight};
            const TColor brush = col == 1 ? clSkyBlue : row % 2 ? clCream : clWhite;
            const TFont& font = col == 3 ? red : song;
            target.Cell(cell, brush, font, lefts[col] + 30, y + 30, texts[col]);
        }
        for (const int x : lefts)
            target.Line(Pen(clBlack, 1), {x, y}, {x, y + rowHeight});
        target.Line(row % 3 == 2 ? Pen(clMaroon, 5, TPenStyle::psDash) : Pen(clBlack, 1),
                    {lefts[0], y + rowHeight}, {lefts[4], y + rowHeight});
    }
    target.Text(song, 600, 1900, u"这一行字的后半截会被后面的填充盖住"_qs);
    target.Fill({1200, 1880, 2000, 2000}, clLime);
    target.Text(Font("MS Sans Serif", clGreen, TFontStyles(TFontStyle::fsItalic)), 2200, 1900,
                u"Slanted, under a fill"_qs);
    target.Fill({2500, 1890, 2800, 1990}, clFuchsia);
    target.Fill({2000, 1000, 2400, 1200}, clYellow);
    target.NextPage();
    target.Cell({600, 600, 1400, 740}, clAqua, red, 630, 630,
                u"Page two, a text much wider than its cell"_qs);
    target.Line(Pen(clBlue, 3), {600, 800}, {3000, 800});
}

QString Poppler(const char* tool)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(tool));
}

// Page page of pdf rendered at dpi.
QImage RenderPdfPage(const QString& pdf, int page, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-%1-%2").arg(page).arg(dpi);
    QProcess process;
    process.start(Poppler("pdftoppm"),
                  {"-png", "-singlefile", "-r", QString::number(dpi), "-f", QString::number(page),
                   "-l", QString::number(page), pdf, prefix});
    process.waitForFinished(60000);
    return QImage(prefix + ".png");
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
        Reference = dir_.filePath("reference.pdf");
        QPdfWriter writer(Reference);
        writer.setResolution(Dpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        TPainterTarget target(writer, painter);
        DrawScene(target);
    }
    void TearDown() override
    {
        if (previousMetrics_)
            SetDefaultTextMetrics(previousMetrics_);
    }
    QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    void ExpectLooksLikeReference(const QString& pdf) const
    {
        for (const int page : {1, 2}) {
            for (const int dpi : {72, 200}) {
                SCOPED_TRACE(QStringLiteral("page %1 at %2 dpi").arg(page).arg(dpi).toStdString());
                const QImage expected = RenderPdfPage(Reference, page, dpi);
                ASSERT_FALSE(expected.isNull());
                EXPECT_TRUE(RenderPdfPage(pdf, page, dpi) == expected);
            }
        }
    }

    QString Reference;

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
    ExpectLooksLikeReference(printer.OutputFileName());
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
    ExpectLooksLikeReference(File("pages.pdf"));
}

} // namespace
