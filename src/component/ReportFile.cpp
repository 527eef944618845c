#include "component/ReportFile.h"

#include "component/Columns.h"
#include "component/ReportProperties.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/WriteAll.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/streaming/Gbk.h"
#include "platform/streaming/PropertyRecords.h"
#include "platform/streaming/PropertyWriter.h"

#include <QFile>
#include <QSaveFile>

namespace {
// Lines end at CR LF, a lone CR or a lone LF; a final line end adds no line.
TRowStore RowsFromText(QStringView text)
{
    TRowStore rows;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        rows.AddLine(text.sliced(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        rows.AddLine(text.sliced(start));
    return rows;
}

[[noreturn]] void CannotOpen(const QString& fileName, const QFileDevice& file, const char* verb)
{
    throw EFileError(QStringLiteral("Cannot %1 file \"%2\". %3")
                         .arg(QLatin1String(verb), fileName, file.errorString()));
}
} // namespace

QByteArray ReportFileBytes(const TVorletReport& report)
{
    const TPropertyTable& table = ReportProperties();
    TComponentWriter writer;
    writer.WriteSignature();
    writer.WriteName(table.ClassName());
    writer.WriteName(report.Name());
    WritePropertyRecords(writer, table, report, report);
    // The position the report had on its form closes its records, each
    // written only when not 0.
    if (report.DesignLeft() != 0) {
        writer.WriteName(QStringLiteral("Left"));
        writer.WriteInteger(report.DesignLeft());
    }
    if (report.DesignTop() != 0) {
        writer.WriteName(QStringLiteral("Top"));
        writer.WriteInteger(report.DesignTop());
    }
    writer.WriteListEnd(); // end of the properties
    writer.WriteListEnd(); // end of the owned components: a report stores none

    QByteArray bytes = writer.Bytes();
    const TRowStore& rows = report.RowStore();
    for (int i = 0; i < rows.Count(); ++i) {
        bytes += ToGbk(rows.Line(i));
        bytes += "\r\n";
    }
    return bytes;
}

TReportFileLoad LoadReportFromBytes(TVorletReport& report, const QByteArray& bytes)
{
    // Read and check everything first; the report is not touched until then.
    TComponentReader reader(bytes);
    reader.ReadSignature();
    reader.ReadName(QStringLiteral("a class name")); // any class: its records decide
    const QString name = reader.ReadName(QStringLiteral("a component name"));
    const TPropertyRecords records =
        TPropertyRecords::Read(reader, ReportProperties(), TRecordScope::Component);
    if (!reader.EndOfList())
        reader.Fail(reader.Position(),
                    QStringLiteral("expected the end of the owned components (tag 0): a report "
                                   "owns no components"));
    reader.ReadListEnd();
    const QString text = FromGbk(reader.Remaining());
    TRowStore rows = RowsFromText(text);

    // The name is the one step that can still be refused (another component
    // of the owner has it), so it goes first, while nothing else has changed.
    report.SetName(name);
    records.ApplyTo(report);
    report.SetDesignLeft(records.DesignLeft());
    report.SetDesignTop(records.DesignTop());
    report.RowStore().Swap(rows);
    // Without a source the next load keeps the rows just read.
    report.SetReportSource(nullptr);

    TReportFileLoad load;
    load.LastRowUnended =
        !text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r'));
    const TRowStore& loaded = report.RowStore();
    for (int i = 0; i < loaded.Count() && !load.FirstShortRow; ++i)
        if (loaded.CellCount(i) < report.Columns().Count())
            load.FirstShortRow = i + 1;
    return load;
}

void SaveReportToStream(TVorletReport& report, QIODevice& stream)
{
    report.BuildDefaultColumns();
    report.LoadData();
    const QByteArray bytes = ReportFileBytes(report);
    if (!WriteAll(stream, bytes))
        throw EFileError(QStringLiteral("Stream write error: %1").arg(stream.errorString()));
}

void SaveReportToFile(TVorletReport& report, const QString& fileName)
{
    // Written beside the old file and moved over it once complete; unbuffered,
    // so that a failed write is known (and said) when it happens rather than
    // lost in a flush.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        CannotOpen(fileName, file, "create");
    try {
        SaveReportToStream(report, file);
    } catch (const EFileError&) {
        // Said with the file's name.
        CannotOpen(fileName, file, "write");
    }
    if (!file.commit())
        CannotOpen(fileName, file, "write");
}

TReportFileLoad LoadReportFromStream(TVorletReport& report, QIODevice& stream)
{
    if (!stream.isReadable())
        throw EReadError(QStringLiteral("Stream read error: the stream is not open for reading"));
    if (!stream.isSequential() && !stream.seek(0))
        throw EReadError(QStringLiteral("Stream read error: %1").arg(stream.errorString()));
    return LoadReportFromBytes(report, stream.readAll());
}

TReportFileLoad LoadReportFromFile(TVorletReport& report, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        CannotOpen(fileName, file, "open");
    return LoadReportFromStream(report, file);
}
