/*
 * Extracts xl/styles.xml and xl/worksheets/sheet1.xml from a workbook with unzip and walks each
 * with a streaming XML reader. Styles are read first because every cell names its style by an
 * index into the cellXfs list. The sheet pass then copies that style into the cell. Cells go into
 * a map keyed by row and column, stored next to the merged ranges, column widths, row heights and
 * the frozen row count, all 0-based. Unzip failures, empty parts and XML errors all throw
 * std::runtime_error.
 */
#pragma once
// Reads a written workbook back for tests: its parts come out of the zip
// through "unzip -p", and the sheet and style XML are parsed into cells
// (text or number, with their style), merged ranges, column widths in
// pixels, row heights and the frozen rows. Throws std::runtime_error with a
// clear message when unzip is missing or a part cannot be read.
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

// One cellXfs entry, with its font and fill already looked up from their index lists.
struct TXlsxReadStyle
{
    QString NumberFormat; // empty: General
    QString FontName;
    double FontSizePt = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QString FontRgb; // "RRGGBB", empty when the default
    QString FillRgb; // "RRGGBB", empty when there is no fill
    QString Horizontal;
    bool Wrap = false;
};

// A cell without a t attribute stays Blank until a v element turns it into a Number. Text cells
// gather their t elements.
struct TXlsxReadCell
{
    enum class TKind
    {
        Text,
        Number,
        Blank
    };
    TKind Kind = TKind::Blank;
    QString Text;
    double Number = 0;
    TXlsxReadStyle Style;
};

struct TXlsxRange
{
    int FirstRow, FirstColumn, LastRow, LastColumn; // 0-based
    // The defaulted comparison lets IsMerged find a range by value.
    bool operator==(const TXlsxRange&) const = default;
};

class TXlsxSheet
{
public:
    // This order is required: ReadSheet looks up styles_ by each cell's s attribute with at(),
    // which throws if the styles have not been read.
    explicit TXlsxSheet(const QString& path)
    {
        ReadStyles(Part(path, "xl/styles.xml"));
        ReadSheet(Part(path, "xl/worksheets/sheet1.xml"));
    }

    // unzip -p writes one member's bytes to stdout. A missing member makes unzip exit non-zero,
    // and empty output is rejected the same way, so an absent part never parses as an empty sheet.
    static QByteArray Part(const QString& path, const char* part)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QLatin1String(part)});
        if (!unzip.waitForStarted())
            throw std::runtime_error("cannot run unzip (install the unzip package): " +
                                     unzip.errorString().toStdString());
        unzip.waitForFinished(60000);
        const QByteArray bytes = unzip.readAllStandardOutput();
        if (unzip.exitCode() != 0 || bytes.isEmpty())
            throw std::runtime_error("unzip cannot read " + std::string(part) + " of " +
                                     path.toStdString());
        return bytes;
    }

    // The cell at a 0-based row and column, if the sheet holds one.
    std::optional<TXlsxReadCell> Cell(int row, int column) const
    {
        const auto it = cells_.find(Key(row, column));
        if (it == cells_.end())
            return std::nullopt;
        return *it;
    }
    QString Text(int row, int column) const
    {
        const auto cell = Cell(row, column);
        // Absent, Blank and Number cells all give an empty string, so numeric values have to be
        // read through Cell.
        return cell && cell->Kind == TXlsxReadCell::TKind::Text ? cell->Text : QString();
    }
    int RowCount() const { return rowCount_; }
    const std::vector<TXlsxRange>& Merges() const { return merges_; }
    bool IsMerged(const TXlsxRange& range) const
    {
        // All four bounds must match, so a range overlapping a merge without equalling it is not
        // found.
        return std::find(merges_.begin(), merges_.end(), range) != merges_.end();
    }
    // Pixels as a spreadsheet program shows them: the stored width counts
    // 7-pixel digits, its cell padding included.
    std::optional<int> ColumnWidthPx(int column) const
    {
        const auto it = widths_.find(column);
        if (it == widths_.end())
            return std::nullopt;
        // For example, a stored width of 10 gives lround(70) = 70 pixels, and 8.43 gives
        // lround(59.01) = 59.
        return int(std::lround(*it * 7));
    }
    std::optional<double> RowHeightPt(int row) const
    {
        const auto it = heights_.find(row);
        // Only rows whose row element had an ht attribute have a height.
        return it == heights_.end() ? std::nullopt : std::optional<double>(*it);
    }
    // Rows kept in view above the scrolling part; 0 when nothing is frozen.
    int FrozenRows() const { return frozenRows_; }

private:
    // Packs row and column into one number that stays distinct while the column is below 100000.
    // For example, row 2, column 3 gives 200003. The QMap's key order is then row-major.
    static qint64 Key(int row, int column) { return qint64(row) * 100000 + column; }

    // "AB12" into a 0-based row and column.
    static std::pair<int, int> Ref(QStringView ref)
    {
        // Letters count in base 26 with A = 1. For "AB12" the column is 1 * 26 + 2 = 28 and the
        // row digits are 12. After subtracting 1, that gives row 11, column 27.
        int column = 0;
        qsizetype i = 0;
        while (i < ref.size() && ref[i].isLetter())
            column = column * 26 + (ref[i++].unicode() - u'A' + 1);
        // Whatever follows the letters is read as the 1-based row number.
        return {ref.sliced(i).toInt() - 1, column - 1};
    }

    static QString Rgb(const QXmlStreamAttributes& attributes)
    {
        const QString argb = attributes.value(QLatin1String("rgb")).toString();
        // Eight-digit values are ARGB, and the leading alpha pair is dropped; "FF1F4E79" gives
        // "1F4E79". Any other length comes back unchanged, and an element with no rgb attribute
        // gives an empty string.
        return argb.size() == 8 ? argb.sliced(2) : argb;
    }

    // One forward pass. The xf entries resolve number-format, font and fill ids against lists
    // built earlier in the same pass, which depends on those lists coming before cellXfs in the
    // file.
    void ReadStyles(const QByteArray& xml)
    {
        struct TFontRead
        {
            QString Name;
            double Size = 0;
            bool Bold = false, Italic = false, Underline = false;
            QString Rgb;
        };
        QMap<int, QString> numberFormats;
        std::vector<TFontRead> fonts;
        // One entry per fill, holding its fgColor. A fill with no fgColor keeps an empty string.
        std::vector<QString> fills;
        QXmlStreamReader reader(xml);
        // Font, fill and xf elements also appear in other sections, such as colours inside borders
        // and xf inside cellStyleXfs. Because the section is None there, those are ignored, and
        // styles_ indices line up with the cells' s attributes.
        enum class TSection
        {
            None,
            Fonts,
            Fills,
            CellXfs
        } section = TSection::None;
        while (!reader.atEnd()) {
            reader.readNext();
            const QStringView name = reader.name();
            if (reader.isEndElement()) {
                // Closing one of the three lists returns to None, so elements that follow are no
                // longer attributed to it.
                if (name == u"fonts" || name == u"fills" || name == u"cellXfs")
                    section = TSection::None;
                continue;
            }
            if (!reader.isStartElement())
                continue;
            const QXmlStreamAttributes a = reader.attributes();
            if (name == u"numFmt")
                numberFormats[a.value(QLatin1String("numFmtId")).toInt()] =
                    a.value(QLatin1String("formatCode")).toString();
            else if (name == u"fonts")
                section = TSection::Fonts;
            else if (name == u"fills")
                section = TSection::Fills;
            else if (name == u"cellXfs")
                section = TSection::CellXfs;
            else if (section == TSection::Fonts && name == u"font")
                fonts.emplace_back();
            else if (section == TSection::Fonts && name == u"name")
                fonts.back().Name = a.value(QLatin1String("val")).toString();
            else if (section == TSection::Fonts && name == u"sz")
                fonts.back().Size = a.value(QLatin1String("val")).toDouble();
            else if (section == TSection::Fonts && name == u"b")
                fonts.back().Bold = true;
            else if (section == TSection::Fonts && name == u"i")
                fonts.back().Italic = true;
            else if (section == TSection::Fonts && name == u"u")
                fonts.back().Underline = true;
            else if (section == TSection::Fonts && name == u"color")
                fonts.back().Rgb = Rgb(a);
            else if (section == TSection::Fills && name == u"fill")
                fills.emplace_back();
            else if (section == TSection::Fills && name == u"fgColor")
                fills.back() = Rgb(a);
            else if (section == TSection::CellXfs && name == u"xf") {
                TXlsxReadStyle style;
                const int numFmtId = a.value(QLatin1String("numFmtId")).toInt();
                style.NumberFormat = numberFormats.value(numFmtId);
                // Ids with no numFmt entry are built-in formats. Id 0 stays empty; id 14, for
                // example, becomes "builtin 14".
                if (numFmtId != 0 && style.NumberFormat.isEmpty())
                    style.NumberFormat = QStringLiteral("builtin %1").arg(numFmtId);
                // at() throws std::out_of_range for a fontId past the fonts read, and fillId below
                // is handled the same way.
                const TFontRead& font = fonts.at(a.value(QLatin1String("fontId")).toUInt());
                style.FontName = font.Name;
                style.FontSizePt = font.Size;
                style.Bold = font.Bold;
                style.Italic = font.Italic;
                style.Underline = font.Underline;
                style.FontRgb = font.Rgb;
                style.FillRgb = fills.at(a.value(QLatin1String("fillId")).toUInt());
                styles_.push_back(style);
            } else if (section == TSection::CellXfs && name == u"alignment") {
                // alignment is a child of the xf just pushed, so it modifies the last style.
                styles_.back().Horizontal = a.value(QLatin1String("horizontal")).toString();
                // Only the value "1" sets Wrap.
                styles_.back().Wrap = a.value(QLatin1String("wrapText")) == u"1";
            }
        }
        if (reader.hasError())
            throw std::runtime_error("styles.xml: " + reader.errorString().toStdString());
    }

    void ReadSheet(const QByteArray& xml)
    {
        QXmlStreamReader reader(xml);
        // Points at the most recent c element so the v and t children after it fill that cell in.
        // Inserting into a QMap does not move existing entries, so the pointer stays valid as more
        // cells are added.
        TXlsxReadCell* cell = nullptr;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const QStringView name = reader.name();
            const QXmlStreamAttributes a = reader.attributes();
            if (name == u"row") {
                const int row = a.value(QLatin1String("r")).toInt() - 1;
                // The count comes from the highest r seen, so gaps are included; rows 1 and 5 give
                // a count of 5.
                rowCount_ = std::max(rowCount_, row + 1);
                if (a.hasAttribute(QLatin1String("ht")))
                    heights_[row] = a.value(QLatin1String("ht")).toDouble();
            } else if (name == u"c") {
                const auto [row, column] = Ref(a.value(QLatin1String("r")));
                cell = &cells_[Key(row, column)];
                // A c without s reads as index 0, the first style.
                cell->Style = styles_.at(a.value(QLatin1String("s")).toUInt());
                const QStringView type = a.value(QLatin1String("t"));
                // Cells of any other type, including shared strings, start Blank and become Number
                // if a v follows.
                cell->Kind = type == u"inlineStr" || type == u"str" ? TXlsxReadCell::TKind::Text
                                                                    : TXlsxReadCell::TKind::Blank;
            } else if (name == u"v" && cell) {
                cell->Kind = TXlsxReadCell::TKind::Number;
                cell->Number = reader.readElementText().toDouble();
            } else if (name == u"t" && cell) {
                // Appending joins the t elements of a rich-text run into one text.
                cell->Text += reader.readElementText();
            } else if (name == u"col") {
                // min and max are 1-based and inclusive; min=2 max=4 sets columns 1 to 3.
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c)
                    widths_[c - 1] = a.value(QLatin1String("width")).toDouble();
            } else if (name == u"mergeCell") {
                // A ref such as "A1:C2" becomes rows 0 to 1 and columns 0 to 2.
                const QStringList ends = a.value(QLatin1String("ref")).toString().split(u':');
                const auto [r0, c0] = Ref(ends[0]);
                const auto [r1, c1] = Ref(ends[1]);
                merges_.push_back({r0, c0, r1, c1});
            } else if (name == u"pane" && a.value(QLatin1String("state")) == u"frozen") {
                // ySplit is the number of rows above the frozen pane.
                frozenRows_ = a.value(QLatin1String("ySplit")).toInt();
            }
        }
        if (reader.hasError())
            throw std::runtime_error("sheet1.xml: " + reader.errorString().toStdString());
    }

    std::vector<TXlsxReadStyle> styles_;
    QMap<qint64, TXlsxReadCell> cells_;
    QMap<int, double> widths_;
    QMap<int, double> heights_;
    std::vector<TXlsxRange> merges_;
    int rowCount_ = 0;
    int frozenRows_ = 0;
};
