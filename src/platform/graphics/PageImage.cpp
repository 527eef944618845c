/*
 * Renders recorded pages to images and PDF files by playing each page onto a TPainterCanvas
 * through a QPainter scaled by output resolution over recording resolution. PaintPageInOrder is
 * the shared core that the preview, image and PDF paths all reach. The image paths size the image
 * from page size times scale and fill it first. The PDF path writes through a QSaveFile and gives
 * each page its own layout before its new page starts.
 */
#include "platform/graphics/PageImage.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Units.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PainterCanvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace {

void PaintPageInOrder(QPainter& painter, const TMetafile& page, double scale, TDrawOrder order)
{
    // save/restore keeps the scale from leaking into the caller's painter state.
    painter.save();
    painter.scale(scale, scale);
    {
        // The canvas is scoped so that its destructor, which ends and flushes waiting fills, texts
        // and lines, draws them while the scale still applies, before restore().
        TPainterCanvas canvas(painter, page.PixelsPerInch());
        canvas.SetDrawOrder(order);
        page.PlayTo(canvas, 0, 0);
    }
    painter.restore();
}

QImage PageImage(const TMetafile& page, double scale, QColor background, TDrawOrder order)
{
    // Rounds to the nearest pixel; for example, a page 1000 pixels wide at scale 0.25 gives 250.
    const int width = int(std::nearbyint(page.Width() * scale));
    const int height = int(std::nearbyint(page.Height() * scale));
    // A page of zero or negative size gives a null image instead of painting.
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    PaintPageInOrder(painter, page, scale, order);
    return image;
}

} // namespace

void PaintPage(QPainter& painter, const TMetafile& page, double scale)
{
    PaintPageInOrder(painter, page, scale, TDrawOrder::AsCalled);
}

QImage RenderPageImage(const TMetafile& page, double scale, QColor background)
{
    return PageImage(page, scale, background, TDrawOrder::AsCalled);
}

QImage RenderPrintedPageImage(const TMetafile& page, int dotsPerInch)
{
    // Scale is output dpi over recording ppi: 150 dpi from a 600-ppi page gives 0.25.
    QImage image = PageImage(page, double(dotsPerInch) / page.PixelsPerInch(), Qt::white,
                             TDrawOrder::FillsFirstAtPageResolution);
    // Stores the resolution in the image so that saved files carry its dpi.
    const int dotsPerMetre = DotsPerMetre(dotsPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

namespace {

QPageLayout LayoutOf(const TMetafile& page)
{
    // A page of unknown size falls back to A4 portrait with no margins.
    if (page.Width() <= 0 || page.Height() <= 0)
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    const double ppi = page.PixelsPerInch();
    const double widthMm = PixelsToMm(page.Width(), ppi);
    const double heightMm = PixelsToMm(page.Height(), ppi);
    // Page sizes are upright; a wider page is an upright sheet turned.
    const bool landscape = widthMm > heightMm;
    // A 297 x 210 mm page is landscape and gets the upright size 210 x 297.
    const QSizeF upright = landscape ? QSizeF(heightMm, widthMm) : QSizeF(widthMm, heightMm);
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

void WritePagesPdf(const std::vector<TMetafile>& pages, const QString& fileName,
                   const QString& title)
{
    // QSaveFile writes elsewhere and replaces fileName only on commit(), so a failed export leaves
    // an existing file untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    {
        // The inner scope ends the painter before commit(), which finishes the PDF.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Vorlet"));
        // The first page's resolution is the writer's resolution for every page; with no pages,
        // 600 is used.
        const int ppi = pages.empty() ? 600 : pages.front().PixelsPerInch();
        writer.setResolution(ppi);
        if (!pages.empty())
            writer.setPageLayout(LayoutOf(pages.front()));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const TMetafile& page = pages[i];
            if (i > 0) {
                // The layout must be set before newPage() so that the new page takes this page's
                // size.
                writer.setPageLayout(LayoutOf(page));
                writer.newPage();
            }
            // Pages recorded at another resolution are scaled to the writer's.
            PaintPage(painter, page, double(ppi) / page.PixelsPerInch());
        }
    }
    if (!file.commit())
        throw EFileError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
