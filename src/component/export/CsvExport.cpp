#include "component/export/CsvExport.h"

#include "component/Column.h"
#include "component/Columns.h"
#include "component/VorletReport.h"
#include "component/export/ExportRows.h"
#include "platform/core/Exceptions.h"

#include <QSaveFile>

namespace {

// Written in pieces of about this size: large reports never sit in memory
// twice.
constexpr qsizetype ChunkBytes = 1 << 16;

class TCsvWriter
{
public:
    TCsvWriter(const QString& path, QChar separator) : file_(path), separator_(separator)
    {
        if (!file_.open(QIODevice::WriteOnly))
            Fail();
    }

    void WriteBytes(const QByteArray& bytes) { pending_ += bytes; }

    void WriteLine(const std::vector<QString>& fields)
    {
        line_.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line_ += separator_;
            line_ += CsvField(fields[i], separator_);
        }
        line_ += QLatin1String("\r\n");
        pending_ += line_.toUtf8();
        if (pending_.size() >= ChunkBytes)
            Flush();
    }

    void Commit()
    {
        Flush();
        if (!file_.commit())
            Fail();
    }

private:
    void Flush()
    {
        if (file_.write(pending_) != pending_.size())
            Fail();
        pending_.clear();
    }

    [[noreturn]] void Fail()
    {
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(file_.fileName(), file_.errorString()));
    }

    // Written to a file beside the target, renamed over it on commit;
    // destroyed uncommitted, it leaves the target as it was.
    QSaveFile file_;
    QChar separator_;
    QString line_;
    QByteArray pending_;
};

} // namespace

QString CsvField(const QString& text, QChar separator)
{
    for (QChar c : text) {
        if (c == separator || c == u'"' || c == u'\r' || c == u'\n') {
            QString quoted = text;
            quoted.replace(u'"', QLatin1String("\"\""));
            return u'"' + quoted + u'"';
        }
    }
    return text;
}

void ExportReportToCsv(TVorletReport& report, const QString& path, const TCsvOptions& options)
{
    const QChar separator = options.Separator;
    if (separator == u'"' || separator == u'\r' || separator == u'\n')
        throw EConvertError(QStringLiteral("'%1' cannot separate CSV fields").arg(separator));
    LoadRowsForExport(report);
    TCsvWriter writer(path, separator);
    if (options.ByteOrderMark == TByteOrderMark::With)
        writer.WriteBytes(QByteArrayLiteral("\xEF\xBB\xBF"));
    const TColumns& columns = report.Columns();
    std::vector<QString> fields;
    if (options.TitleLine == TCsvTitleLine::ColumnTitles) {
        for (const TColumn& column : columns)
            fields.push_back(TitleAsOneLine(column.Title().Text()));
        writer.WriteLine(fields);
    }
    // One field per column of the run's start, as every line must have:
    // cells beyond them (or columns a handler adds) are not shown, nor on
    // the page, and missing ones are empty.
    const std::size_t columnCount = std::size_t(columns.Count());
    ForEachPrintedRow(report, [&](const std::vector<QString>& cells) {
        const std::size_t count =
            std::min({cells.size(), columnCount, std::size_t(columns.Count())});
        fields.assign(columnCount, QString());
        for (std::size_t i = 0; i < count; ++i)
            fields[i] = DisplayedCellText(columns[static_cast<int>(i)], cells[i]);
        writer.WriteLine(fields);
    });
    writer.Commit();
}
