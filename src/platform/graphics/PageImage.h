#pragma once
// Output of recorded pages: page images at a scale (preview, PNG export)
// and PDF files (export). Page coordinates are the recording's pixels.
#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;
class TMetafile;

// Paints page with its top-left corner at the painter's origin, each
// recorded pixel drawn as scale device pixels.
void PaintPage(QPainter& painter, const TMetafile& page, double scale);

// The page as an image of Round(Width × scale) × Round(Height × scale)
// pixels on background; a page of unknown size gives an empty image.
QImage RenderPageImage(const TMetafile& page, double scale, QColor background = Qt::white);

// A page recorded by a printer as an image at dotsPerInch (which it
// records): the printed page made smaller, each rule the printer draws
// beside a background kept on top of it where both fall into one image
// pixel. A page of unknown size gives an empty image.
QImage RenderPrintedPageImage(const TMetafile& page, int dotsPerInch);

// Writes pages to a PDF file, one PDF page each, at each page's size and
// resolution (A4 for a page of unknown size). EFileError when the file
// cannot be written; an existing file is replaced only on success.
void WritePagesPdf(const std::vector<TMetafile>& pages, const QString& fileName,
                   const QString& title = {});
