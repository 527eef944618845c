#pragma once
// PDF files read back with the poppler tools: page count and size, the
// words of the text, and pages rasterised for comparing how they look.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace PdfFiles {

inline QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return process.readAllStandardOutput();
}

// pdfinfo's "Pages:"; 0 when the file is no PDF.
inline int PageCount(const QString& pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(Run(u"pdfinfo"_qs, {pdf})));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The size of page 1 in points as it is seen: width and height swap when
// the page is rotated by a quarter turn.
inline QSizeF PageSize(const QString& pdf)
{
    const QString info = QString::fromUtf8(Run(u"pdfinfo"_qs, {pdf}));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (!size.hasMatch())
        return {};
    const QRegularExpressionMatch rot =
        QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(info);
    const bool quarter = rot.hasMatch() && rot.captured(1).toInt() % 180 == 90;
    const QSizeF points(size.captured(1).toDouble(), size.captured(2).toDouble());
    return quarter ? points.transposed() : points;
}

// Every word of the text, sorted: the same words in another order (rows
// that may come in any order) compare equal.
inline QStringList SortedWords(const QString& pdf)
{
    QStringList words = QString::fromUtf8(Run(u"pdftotext"_qs, {pdf, u"-"_qs}))
                            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

// Page page as a grey image at dpi dots per inch (null when it fails).
inline QImage Raster(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(u"page"_qs);
    Run(u"pdftoppm"_qs,
        {u"-q"_qs, u"-thinlinemode"_qs, u"solid"_qs, u"-aaVector"_qs, u"no"_qs, u"-gray"_qs,
         u"-png"_qs, u"-singlefile"_qs, u"-r"_qs, QString::number(dpi), u"-f"_qs,
         QString::number(page), u"-l"_qs, QString::number(page), pdf, base});
    return QImage(base + u".png"_qs).convertToFormat(QImage::Format_Grayscale8);
}

// How much of two pages' ink fails to match: the share of dark pixels of
// either page with no dark pixel of the other within one pixel. Pages of
// different sizes (beyond a pixel of rounding) do not match at all.
inline double InkMismatch(const QImage& a, const QImage& b)
{
    // Paper sizes rounded to whole points may differ by a pixel.
    if (a.isNull() || b.isNull() || std::abs(a.width() - b.width()) > 1 ||
        std::abs(a.height() - b.height()) > 1)
        return 1.0;
    const int width = std::min(a.width(), b.width());
    const int height = std::min(a.height(), b.height());
    constexpr int Ink = 224; // darker than this is ink
    const auto dark = [width, height](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && image.constScanLine(y)[x] < Ink;
    };
    const auto darkNear = [&dark](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dark(image, x + dx, y + dy))
                    return true;
        return false;
    };
    qsizetype ink = 0;
    qsizetype unmatched = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (dark(a, x, y)) {
                ++ink;
                unmatched += !darkNear(b, x, y);
            }
            if (dark(b, x, y)) {
                ++ink;
                unmatched += !darkNear(a, x, y);
            }
        }
    }
    return ink == 0 ? 0.0 : double(unmatched) / double(ink);
}

} // namespace PdfFiles
