/*
 * Wraps one libxlsxwriter workbook with a single worksheet, which the constructor opens in
 * constant-memory mode. Each write call turns a TXlsxCellStyle into a library format through
 * Format, which keeps one format per distinct style. It then hands the cell to the worksheet and
 * passes the result code to Check, which raises EFileError naming the file. Close checks the
 * worksheet's temporary row file, then closes the workbook and gives up ownership of it. If Close
 * is never reached, the destructor frees the workbook without writing it.
 */
#include "component/export/XlsxWorkbook.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// libxlsxwriter's colour for black is not 0, which means "no colour".
lxw_color_t LxwColor(std::uint32_t rgb)
{
    // Example: 0x000000 becomes LXW_COLOR_BLACK, while 0xFF0000 is passed through unchanged.
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

lxw_format_alignments LxwAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify:
        return LXW_ALIGN_RIGHT;
    case TAlignment::taCenter:
        return LXW_ALIGN_CENTER;
    case TAlignment::taLeftJustify:
        break;
    }
    return LXW_ALIGN_LEFT;
}
} // namespace

TXlsxWorkbook::TXlsxWorkbook(const QString& path) : path_(path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray name = QFile::encodeName(path);
    // The path goes through QFile::encodeName so the library gets it in the file system's 8-bit
    // encoding.
    workbook_ = workbook_new_opt(name.constData(), &options);
    if (!workbook_)
        throw EFileError(QStringLiteral("Cannot create file \"%1\".").arg(path));
    sheet_ = workbook_add_worksheet(workbook_, nullptr);
    if (!sheet_) {
        // The workbook is freed here because the destructor does not run when a constructor
        // throws.
        lxw_workbook_free(workbook_);
        throw EFileError(QStringLiteral("Cannot create file \"%1\".").arg(path));
    }
}

TXlsxWorkbook::~TXlsxWorkbook()
{
    if (workbook_)
        lxw_workbook_free(workbook_);
}

void TXlsxWorkbook::Check(int error, const char* what) const
{
    if (error != LXW_NO_ERROR)
        throw EFileError(QStringLiteral("Cannot write file \"%1\": %2 (%3).")
                             .arg(path_, QLatin1String(what),
                                  QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

lxw_format* TXlsxWorkbook::Format(const TXlsxCellStyle& style)
{
    // Fast path: a run of cells in one style matches the last format used, with no scan.
    if (lastFormat_ < formats_.size() && formats_[lastFormat_].first == style)
        return formats_[lastFormat_].second;
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        if (formats_[i].first == style) {
            lastFormat_ = i;
            return formats_[i].second;
        }
    }
    // No equal style is kept yet, so a new format is built and stays for the life of the workbook;
    // formats_ grows by one per distinct style. Example: the styles A, A, B, A create two formats.
    // The second A takes the fast path, and the last A is found by the scan at index 0.
    lxw_format* format = workbook_add_format(workbook_);
    format_set_font_name(format, style.FontName.toUtf8().constData());
    if (style.FontSizePt > 0)
        format_set_font_size(format, style.FontSizePt);
    if (HasStyle(style.FontStyle, TFontStyle::fsBold))
        format_set_bold(format);
    if (HasStyle(style.FontStyle, TFontStyle::fsItalic))
        format_set_italic(format);
    if (HasStyle(style.FontStyle, TFontStyle::fsUnderline))
        format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (HasStyle(style.FontStyle, TFontStyle::fsStrikeOut))
        format_set_font_strikeout(format);
    // A zero font colour is left unset so the library default applies. A zero fill, by contrast,
    // goes through LxwColor and becomes black.
    if (style.FontRgb != 0)
        format_set_font_color(format, LxwColor(style.FontRgb));
    if (style.Fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, LxwColor(*style.Fill));
    }
    format_set_align(format, LxwAlignment(style.Alignment));
    if (style.Wrap == TCellWrap::Wrapped)
        format_set_text_wrap(format);
    if (!style.NumberFormat.isEmpty())
        format_set_num_format(format, style.NumberFormat.toUtf8().constData());
    formats_.emplace_back(style, format);
    lastFormat_ = formats_.size() - 1;
    return format;
}

void TXlsxWorkbook::WriteText(int row, int column, const QString& text, const TXlsxCellStyle& style)
{
    // An empty text is written as a blank, so the cell still carries the style.
    if (text.isEmpty()) {
        WriteBlank(row, column, style);
        return;
    }
    QStringView shown = text;
    // Example: 40000 UTF-16 units are cut to 32767. If unit 32766 is a high surrogate, the cut is
    // 32766, so no lone surrogate reaches the UTF-8 conversion.
    if (shown.size() > MaxCellChars) {
        shown = shown.first(MaxCellChars);
        if (shown.back().isHighSurrogate())
            shown.chop(1); // never half a character
    }
    Check(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column),
                                 shown.toUtf8().constData(), Format(style)),
          "text cell");
}

void TXlsxWorkbook::WriteNumber(int row, int column, double value, const TXlsxCellStyle& style)
{
    Check(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), value, Format(style)),
          "number cell");
}

void TXlsxWorkbook::WriteBlank(int row, int column, const TXlsxCellStyle& style)
{
    Check(worksheet_write_blank(sheet_, lxw_row_t(row), lxw_col_t(column), Format(style)),
          "blank cell");
}

void TXlsxWorkbook::Merge(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // An empty text and no format: the range is recorded and no cell is
    // written, so the caller writes the cells in row order.
    Check(worksheet_merge_range(sheet_, lxw_row_t(firstRow), lxw_col_t(firstColumn),
                                lxw_row_t(lastRow), lxw_col_t(lastColumn), "", nullptr),
          "merged range");
}

void TXlsxWorkbook::SetRowHeightPt(int row, double heightPt)
{
    Check(worksheet_set_row(sheet_, lxw_row_t(row), heightPt, nullptr), "row height");
}

void TXlsxWorkbook::SetColumnWidthPx(int column, int widthPx)
{
    // A negative width is clamped to 0 before the unsigned cast, so -5 becomes 0.
    Check(worksheet_set_column_pixels(sheet_, lxw_col_t(column), lxw_col_t(column),
                                      std::uint32_t(std::max(widthPx, 0)), nullptr),
          "column width");
}

void TXlsxWorkbook::FreezeRowsAbove(int row)
{
    // Column 0 means no columns are frozen; only the rows above row stay fixed.
    worksheet_freeze_panes(sheet_, lxw_row_t(row), 0);
}

void TXlsxWorkbook::Close()
{
    // The library reports a workbook it cannot write, but not rows that did
    // not reach its temporary file (a full disk there): that would close as
    // a half file reporting success.
    if (FILE* rows = sheet_->optimize_tmpfile) {
        // fflush pushes buffered rows to the temporary file, and ferror catches any earlier write
        // that failed. A full disk therefore raises EFileError here, with errno's text.
        if (std::fflush(rows) != 0 || std::ferror(rows))
            throw EFileError(
                QStringLiteral("Cannot write file \"%1\": the rows could not be stored (%2).")
                    .arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // workbook_ is cleared before the call, so the destructor does not free the workbook again,
    // whether workbook_close succeeds or the check below throws.
    lxw_workbook* workbook = std::exchange(workbook_, nullptr);
    const lxw_error error = workbook_close(workbook); // frees the workbook
    if (error != LXW_NO_ERROR)
        throw EFileError(QStringLiteral("Cannot write file \"%1\": %2.")
                             .arg(path_, QString::fromUtf8(lxw_strerror(error))));
}
