/*
 * Writes a report into one workbook sheet row by row. TXlsxReportSheet keeps the next free sheet
 * row in row_ and each writer advances it, so Write calls them in page order: column widths,
 * bands, title block, freeze, detail rows, footer bands. Horizontal reports map report columns to
 * sheet columns; vertical ones use two sheet columns, titles and values. Heights of rows with
 * wrapped text are estimated against the widths kept in widthsPx_. ExportReportToXlsx builds the
 * workbook on a replacement file and commits it only after the workbook is closed.
 */
#include "component/export/XlsxExport.h"

#include "component/Band.h"
#include "component/BandText.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/ColumnGeometry.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/VorletReport.h"
#include "component/export/ExportRows.h"
#include "component/export/FileReplacement.h"
#include "component/export/SpreadsheetNumber.h"
#include "component/export/TitleBlockLayout.h"
#include "component/export/XlsxWorkbook.h"
#include "platform/core/Conversions.h"
#include "platform/core/Strings.h"
#include "platform/core/Units.h"

#include <cmath>
#include <optional>

namespace {

constexpr double ScreenPixelsPerMm = PixelsPerMm(96);

// A row tall enough for lines of text in a font of sizePt points.
double RowHeightPt(int sizePt, int lines)
{
    // Heights use at least an 8-point font, 1.4 points per font point per line plus 2, and never
    // fall below 15. So 10 points on 2 lines gives 30, and 12 points on one line gives 19.
    return std::max(15.0, std::round(std::max(sizePt, 8) * 1.4 * lines + 2));
}

// How wide a spreadsheet program will draw text in font, roughly: a CJK
// character is as wide as the font is high, others a little over half.
double EstimatedTextWidthPx(QStringView text, const TFont& font)
{
    // Points become pixels at 96 per inch, so at 12 points a CJK character is 16 px wide and any
    // other 8.8 px. Each UTF-16 unit counts, so a character beyond the basic plane counts twice at
    // full width.
    const double fullPx = font.Size() * 96.0 / 72.0;
    double widthPx = 0;
    for (QChar c : text)
        widthPx += c.unicode() >= 0x2E80 ? fullPx : fullPx * 0.55;
    return widthPx;
}

// A column's number format, translated once per Format text.
struct TColumnNumberFormat
{
    // The Format text the translation was made from; when a column's Format changes between rows,
    // it is translated again.
    QString Picture;
    std::optional<QString> Spreadsheet;
};

class TXlsxReportSheet
{
public:
    TXlsxReportSheet(TVorletReport& report, TXlsxWorkbook& book)
        : report_(report), book_(book), columns_(report.Columns()),
          vertical_(report.Detail().Arrange() == TArrange::Vertical)
    {
        // A vertical report uses sheet column 0 for titles and column 1 for values.
        sheetColumns_ = vertical_ ? 2 : columns_.Count();
    }

    void Write()
    {
        // Widths come first because the sizing of wrapped rows in later steps reads widthsPx_.
        WriteColumnWidths();
        WriteBands(TBandType::PageHeader, 0);
        WriteBands(TBandType::ReportTitle, 0);
        WriteBands(TBandType::DetailHeader, 0);
        if (!vertical_ && report_.ColsTitle().Print())
            WriteTitleBlock();
        // Everything above the first detail row, bands and title block alike, stays in view; with
        // nothing above it, no freeze is set.
        if (row_ > 0)
            book_.FreezeRowsAbove(row_);
        // One cache slot for each column as counted now; WriteHorizontalRow never indexes past it,
        // even if columns are added later.
        numberFormats_.resize(static_cast<std::size_t>(columns_.Count()));
        const int lines = ForEachPrintedRow(report_, [this](const std::vector<QString>& cells) {
            if (vertical_)
                WriteVerticalRecord(cells);
            else
                WriteHorizontalRow(cells);
        });
        // The footers receive the record count that ForEachPrintedRow returned; the bands above
        // the rows got 0.
        WriteBands(TBandType::DetailFooter, lines);
    }

private:
    int BodyWidthPx() const
    {
        const TPage& page = report_.Page();
        const bool landscape = page.Orientation() == TPrinterOrientation::poLandscape;
        const double sheetWidthMm = landscape ? page.Height() : page.Width();
        const double bodyMm = sheetWidthMm - page.LeftMargin() - page.RightMargin();
        return static_cast<int>(Round(bodyMm * ScreenPixelsPerMm));
    }

    void WriteColumnWidths()
    {
        const int bodyPx = BodyWidthPx();
        if (vertical_) {
            // Titles take what the widest needs; values the rest of the body.
            int titlePx = 0;
            for (const TColumn& column : columns_) {
                const QString title = TitleAsOneLine(column.Title().Text()) + u':';
                const double textPx = EstimatedTextWidthPx(title, column.Title().Font());
                titlePx = std::max(titlePx, static_cast<int>(std::ceil(textPx)) + 10);
            }
            widthsPx_ = {titlePx, std::max(bodyPx - titlePx, 64)};
            book_.SetColumnWidthPx(0, widthsPx_[0]);
            book_.SetColumnWidthPx(1, widthsPx_[1]);
            return;
        }
        std::vector<int> relative;
        for (const TColumn& column : columns_)
            relative.push_back(column.Width());
        const std::optional<TColumnGeometry> geometry = ComputeColumnGeometry(relative, bodyPx, 0);
        // Without a geometry no widths are set and widthsPx_ stays empty, which turns off row
        // sizing for wrapped cells.
        if (!geometry)
            return;
        for (std::size_t i = 0; i < geometry->ColWidths.size(); ++i) {
            widthsPx_.push_back(static_cast<int>(Round(geometry->ColWidths[i])));
            book_.SetColumnWidthPx(static_cast<int>(i), widthsPx_.back());
        }
    }

    // One row per band of the kind, merged across the sheet's columns. There
    // are no pages: "|#|" reads 1.
    void WriteBands(TBandType type, int recordCount)
    {
        for (const TBand& band : report_.Bands()) {
            if (band.BandType() != type)
                continue;
            // Bands are always written on white, so they get no fill.
            const TXlsxCellStyle style = CellStyle(band.Font(), clWhite, band.Alignment());
            book_.SetRowHeightPt(row_, RowHeightPt(band.Font().Size(), 1));
            if (sheetColumns_ > 1)
                book_.Merge(row_, 0, row_, sheetColumns_ - 1);
            book_.WriteText(row_, 0, SubstituteBandPlaceholders(band.Text(), 1, recordCount),
                            style);
            ++row_;
        }
    }

    TXlsxCellStyle TitleStyle(const TColumn& column, TCellWrap wrap) const
    {
        return CellStyle(column.Title().Font(), column.Title().Color(), column.Title().Alignment(),
                         wrap);
    }

    void WriteTitleBlock()
    {
        const int columnCount = columns_.Count();
        const TColsTitle& colsTitle = report_.ColsTitle();
        const TTitleBlockLayout layout = LayOutTitleBlock(colsTitle.TitleArray(), columnCount);
        const int lineCount = static_cast<int>(layout.Lines.size());
        // The column-title row lies below every title line; tall cells are merged down to it.
        const int titleRow = row_ + lineCount;

        for (int line = 0; line < lineCount; ++line) {
            // Every line, blank ones included, takes one row, so titleRow stays where it was
            // computed.
            book_.SetRowHeightPt(row_, RowHeightPt(colsTitle.Font().Size(), 1));
            if (colsTitle.TitleArray()[line].isEmpty()) {
                ++row_; // a blank band on the page too
                continue;
            }
            std::vector<bool> written(static_cast<std::size_t>(columnCount), false);
            for (const TTitleGroupCell& group : layout.Lines[std::size_t(line)]) {
                // The caption centred on its first column's title colour.
                const TXlsxCellStyle style =
                    CellStyle(colsTitle.Font(), columns_[group.FirstColumn].Title().Color(),
                              TAlignment::taCenter);
                if (group.LastColumn > group.FirstColumn)
                    book_.Merge(row_, group.FirstColumn, row_, group.LastColumn);
                book_.WriteText(row_, group.FirstColumn, group.Caption, style);
                // The other cells of a merged group get blanks in the same style, so the fill
                // covers the whole merge.
                for (int c = group.FirstColumn; c <= group.LastColumn; ++c) {
                    if (c > group.FirstColumn)
                        book_.WriteBlank(row_, c, style);
                    written[std::size_t(c)] = true;
                }
            }
            for (int c = 0; c < columnCount; ++c) {
                if (written[std::size_t(c)])
                    continue;
                const TColumn& column = columns_[c];
                const int tallFrom = layout.TallCellFirstLine[std::size_t(c)];
                // Only the top line of a tall cell is written, and the rows below it down to
                // titleRow fall inside this merge. Other unwritten cells, above the tall cell or
                // inside its merge, get blanks in the column's title style.
                if (tallFrom == line) {
                    // The top of a tall cell holds the column's title.
                    book_.Merge(row_, c, titleRow, c);
                    WriteColumnTitle(c);
                } else {
                    book_.WriteBlank(row_, c, TitleStyle(column, TCellWrap::SingleLine));
                }
            }
            ++row_;
        }

        // The title row is as tall as the column with the most title lines needs at the largest
        // title font.
        int maxLines = 1;
        int maxSize = 0;
        for (const TColumn& column : columns_) {
            maxLines = std::max(maxLines, column.Title().Text().Count());
            maxSize = std::max(maxSize, column.Title().Font().Size());
        }
        book_.SetRowHeightPt(row_, RowHeightPt(maxSize, maxLines));
        for (int c = 0; c < columnCount; ++c) {
            // A column whose tall cell is only this row gets its title here; the others get a
            // blank in the title style at the bottom of their merge.
            if (layout.TallCellFirstLine[std::size_t(c)] == lineCount)
                WriteColumnTitle(c);
            else
                book_.WriteBlank(row_, c, TitleStyle(columns_[c], TCellWrap::Wrapped));
        }
        ++row_;
    }

    // A column's title lines stacked in one wrapped cell, as on the page.
    void WriteColumnTitle(int c)
    {
        const TColumn& column = columns_[c];
        book_.WriteText(row_, c, column.Title().Text().Lines().join(u'\n'),
                        TitleStyle(column, TCellWrap::Wrapped));
    }

    // A spreadsheet program does not size rows to wrapped text it did not
    // lay out itself: a row whose wrapped cells need more lines is made as
    // tall as they need, by an estimate of the text's width.
    void SizeRowForWrappedText(int column, const QString& text, const TFont& font, int& lines) const
    {
        // Nothing is estimated without a stored width or with empty text, and lines only ever
        // grows. With 300 px of text in a 100 px column, 94 px remain after 6 px of padding,
        // giving ceil(3.19) = 4 lines.
        if (static_cast<std::size_t>(column) >= widthsPx_.size() || text.isEmpty())
            return;
        const double textPx = EstimatedTextWidthPx(text, font);
        const double roomPx = std::max(widthsPx_[std::size_t(column)] - 6, 1);
        lines = std::max(lines, static_cast<int>(std::ceil(textPx / roomPx)));
    }

    void WriteHorizontalRow(const std::vector<QString>& cells)
    {
        // Columns an OnPrintDetail handler adds have no place, nor have cells
        // beyond the columns; as on the page.
        const int count = std::min({columns_.Count(), static_cast<int>(cells.size()),
                                    static_cast<int>(numberFormats_.size())});
        // The first pass finds the most lines any wrapped cell needs and the largest wrapped font;
        // unwrapped columns never affect the height.
        int lines = 1;
        int sizePt = 0;
        for (int i = 0; i < count; ++i) {
            const TColumn& column = columns_[i];
            if (column.Autoreturn().Enabled()) {
                SizeRowForWrappedText(i, cells[std::size_t(i)], column.Font(), lines);
                sizePt = std::max(sizePt, column.Font().Size());
            }
        }
        if (lines > 1)
            book_.SetRowHeightPt(row_, RowHeightPt(sizePt, lines));
        for (int i = 0; i < count; ++i) {
            const TColumn& column = columns_[i];
            TXlsxCellStyle style = CellStyle(column.Font(), column.Color(), column.Alignment(),
                                             column.Autoreturn().Enabled() ? TCellWrap::Wrapped
                                                                           : TCellWrap::SingleLine);
            const QString& cell = cells[std::size_t(i)];
            // An empty cell is written only as a blank that carries its fill, so a coloured column
            // stays coloured; on white nothing is written.
            if (cell.isEmpty()) {
                if (style.Fill)
                    book_.WriteBlank(row_, i, style);
                continue;
            }
            if (!column.Format().isEmpty()) {
                WriteFormattedNumber(i, column, cell, style);
                continue;
            }
            WriteCellText(i, cell, style);
        }
        ++row_;
    }

    void WriteFormattedNumber(int i, const TColumn& column, const QString& cell,
                              TXlsxCellStyle& style)
    {
        TColumnNumberFormat& format = numberFormats_[std::size_t(i)];
        // The picture is translated only when it differs from the cached one, so each Format text
        // is translated once until it changes.
        if (format.Picture != column.Format()) {
            format.Picture = column.Format();
            format.Spreadsheet = SpreadsheetNumberFormat(format.Picture);
        }
        const double value = StrToFloat(cell); // a text that is no number fails, as on the page
        // A value of 1e15 or more in magnitude, or a picture with no spreadsheet form, is written
        // as FormatFloat's text, so the cell shows what the page shows.
        if (format.Spreadsheet && std::fabs(value) < LargestSpreadsheetNumber) {
            style.NumberFormat = *format.Spreadsheet;
            book_.WriteNumber(row_, i, value, style);
        } else {
            book_.WriteText(row_, i, FormatFloat(column.Format(), value), style);
        }
    }

    // A plain number as a number, showing as written; anything else as text.
    void WriteCellText(int column, const QString& text, TXlsxCellStyle& style)
    {
        if (const std::optional<TPlainNumber> number = ReadPlainNumber(text)) {
            // An empty NumberFormat from ReadPlainNumber leaves the cell General.
            style.NumberFormat = number->NumberFormat;
            book_.WriteNumber(row_, column, number->Value, style);
        } else {
            book_.WriteText(row_, column, text, style);
        }
    }

    // A gap row, then per column its title and the cell unformatted, as the
    // vertical arrangement prints them.
    void WriteVerticalRecord(const std::vector<QString>& cells)
    {
        // The row cursor moves before the first field, so every record, the first one included, is
        // preceded by an empty row.
        ++row_;
        const int count = std::min(columns_.Count(), static_cast<int>(cells.size()));
        for (int i = 0; i < count; ++i) {
            const TColumn& column = columns_[i];
            book_.WriteText(row_, 0, TitleAsOneLine(column.Title().Text()) + u':',
                            CellStyle(column.Title().Font(), clWhite, column.Title().Alignment()));
            TXlsxCellStyle style =
                CellStyle(column.Font(), clWhite, TAlignment::taLeftJustify, TCellWrap::Wrapped);
            const QString& cell = cells[std::size_t(i)];
            int lines = 1;
            SizeRowForWrappedText(1, cell, column.Font(), lines);
            if (lines > 1)
                book_.SetRowHeightPt(row_, RowHeightPt(column.Font().Size(), lines));
            // An empty value leaves column 1 unwritten, while the title is still written.
            if (!cell.isEmpty())
                WriteCellText(1, cell, style);
            ++row_;
        }
    }

    TVorletReport& report_;
    TXlsxWorkbook& book_;
    const TColumns& columns_;
    const bool vertical_;
    int sheetColumns_ = 0;
    // row_ is the 0-based sheet row the next writer fills.
    int row_ = 0;
    std::vector<TColumnNumberFormat> numberFormats_;
    std::vector<int> widthsPx_; // as set on the sheet; none without column geometry
};

} // namespace

void ExportReportToXlsx(TVorletReport& report, const QString& path)
{
    LoadRowsForExport(report);
    // The workbook is written to the replacement's temporary path; an exception before Commit
    // leaves the target as it was, and the replacement removes its file.
    TFileReplacement file(path);
    TXlsxWorkbook book(file.TempPath());
    TXlsxReportSheet(report, book).Write();
    // The workbook is closed before Commit, so the file that is renamed is complete.
    book.Close();
    file.Commit();
}
