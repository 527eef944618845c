// vorletsample OUTDIR: draws a small sample page through the platform layer
// -- a bold title, Chinese text in 宋体, a filled cell and ruling lines --
// once on the built-in PDF printer (OUTDIR/sample.pdf) and once recorded and
// played back onto an image (OUTDIR/sample.png). Shows at a glance that
// fonts, colours and lines come out right on this machine.
#include "platform/graphics/Canvas.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Units.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/PageImage.h"
#include "platform/printing/PdfPrinter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Every sample font is black and uses the GB2312 character set; only name, size and style differ
// between calls.
TFont SampleFont(const QString& name, int points, TFontStyles style = 0)
{
    TFont font(72);
    font.SetName(name);
    font.SetSize(points);
    font.SetStyle(style);
    font.SetColor(clBlack);
    font.SetCharset(GB2312_CHARSET);
    return font;
}

// The page at the canvas's resolution; lengths are given in millimetres.
void DrawSamplePage(TCanvas& canvas)
{
    // px rounds millimetres to whole device pixels, so the one layout serves both the printer and
    // the metafile resolution; if PixelsPerMm gave 12, px(1.5) would be 18 and px(0.3) would round
    // 3.6 to 4.
    const double pxPerMm = PixelsPerMm(canvas.PixelsPerInch());
    auto px = [pxPerMm](double mm) { return int(std::nearbyint(mm * pxPerMm)); };

    canvas.SetFont(SampleFont("宋体", 18, TFontStyles(TFontStyle::fsBold)));
    const QString title = "Vorlet 报表示例页";
    // Centred across the 210 mm page width: left edge = (page width in pixels − text width) / 2.
    canvas.TextOut((px(210) - canvas.TextWidth(title)) / 2, px(20), title);

    canvas.SetFont(SampleFont("宋体", 10));
    canvas.TextOut(px(20), px(35), "中文报表打印：宋体 10 磅，页宽 210 毫米。");

    // Four rule positions make three columns 40, 60 and 70 mm wide; column c runs from colMm[c] to
    // colMm[c + 1].
    const double colMm[] = {20, 60, 120, 190};
    const char* header[] = {"编号", "名称", "金额"};
    const char* rows[][3] = {{"001", "办公用品", "1,234.50"},
                             {"002", "打印纸 A4", "88.00"},
                             {"003", "合计", "1,322.50"}};
    const double topMm = 45, rowMm = 8;

    auto cell = [&](int row, int col, const QString& text, TColor background) {
        // The rectangle starts one pixel right of and below the rule positions. Row r spans topMm
        // + r × 8 mm to the next row, so the header row covers 45 to 53 mm.
        const TRect rect{px(colMm[col]) + 1, px(topMm + row * rowMm) + 1, px(colMm[col + 1]),
                         px(topMm + (row + 1) * rowMm)};
        canvas.SetBrushColor(background);
        // Centred vertically as top + (height − text height) / 2, with the text starting 1.5 mm in
        // from the cell's left edge.
        const int y = rect.Top + (rect.Height() - canvas.TextHeight(text)) / 2;
        canvas.TextRect(rect, rect.Left + px(1.5), y, text);
    };
    // Header in bold 黑体 on the button-face colour; body rows in 宋体, the last (total) row on sky
    // blue.
    canvas.SetFont(SampleFont("黑体", 10, TFontStyles(TFontStyle::fsBold)));
    for (int c = 0; c < 3; ++c)
        cell(0, c, header[c], clBtnFace);
    canvas.SetFont(SampleFont("宋体", 10));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            cell(r + 1, c, rows[r][c], r == 2 ? clSkyBlue : clWhite);

    // Rules go over the cell backgrounds.
    TPen rule;
    rule.SetColor(clBlack);
    // At least one pixel, so a 0.3 mm rule cannot round to zero width at a low resolution.
    rule.SetWidth(std::max(1, px(0.3)));
    canvas.SetPen(rule);
    // Five horizontal rules: above the header, between the rows and below the last; the verticals
    // span the same four rows.
    for (int r = 0; r < 5; ++r) {
        const int y = px(topMm + r * rowMm);
        canvas.Polyline({px(colMm[0]), y}, {px(colMm[3]), y});
    }
    for (double x : colMm)
        canvas.Polyline({px(x), px(topMm)}, {px(x), px(topMm + 4 * rowMm)});

    canvas.SetFont(SampleFont("Arial", 8, TFontStyles(TFontStyle::fsItalic)));
    // The table ends at 45 + 4 × 8 = 77 mm, so these lines sit at 83 and 88 mm.
    canvas.TextOut(px(20), px(topMm + 4 * rowMm + 6), "MS Sans Serif / Arial text, 8 pt italic");
    canvas.SetFont(SampleFont("Arial", 8, TFontStyles(TFontStyle::fsBold)));
    canvas.TextOut(px(20), px(topMm + 4 * rowMm + 11), "Arial bold 8 pt, 粗体中文");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: vorletsample OUTDIR\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the directory already exists, so rerunning into the same OUTDIR
    // works.
    if (!QDir().mkpath(dir.path())) {
        err << "cannot create " << dir.path() << "\n";
        return 1;
    }
    try {
        TPdfPrinter printer;
        printer.SetOutputFileName(dir.absoluteFilePath("sample.pdf"));
        printer.SetTitle("Vorlet sample page");
        // Drawing happens between BeginDoc and EndDoc; the file name is printed only once EndDoc
        // has returned.
        printer.BeginDoc();
        DrawSamplePage(printer.Canvas());
        printer.EndDoc();
        out << printer.OutputFileName() << "\n";

        TMetafile page;
        {
            // Recorded at the PDF printer's resolution, so px gives the same pixel positions as on
            // the PDF page; the inner scope destroys the canvas before the page is sized and
            // rendered.
            TMetafileCanvas canvas(page, TPdfPrinter::ResolutionDpi);
            DrawSamplePage(canvas);
        }
        // Because both share one resolution, the printer's page size in pixels fits the recording
        // as well.
        page.SetSize(printer.PageWidth(), printer.PageHeight());
        // 150 dots per inch is enough to read 10-point Chinese.
        const QImage image = RenderPageImage(page, 150.0 / TPdfPrinter::ResolutionDpi);
        const QString png = dir.absoluteFilePath("sample.png");
        if (!image.save(png)) {
            err << "cannot write " << png << "\n";
            return 1;
        }
        out << png << "\n";
    } catch (const Exception& e) {
        err << e.Message() << "\n";
        return 1;
    }
    return 0;
}
