/*
 * Runs one SQL statement over its connection's Qt database and serves the result as a dataset
 * whose records are read only when needed and then kept as text. InternalOpen runs the statement
 * forward-only, maps each column to a field type and sizes the per-field vectors. InternalMoveTo
 * and FetchMore then pull records through TImpl::FetchOne, which appends each record to a
 * TRecordBuffer and, when asked, also makes it the current record. Records already buffered are
 * served from the buffer, so moving back runs no new query. The live QSqlQuery is dropped when the
 * result ends or the query closes, and CanFetchMore reports whether it still exists.
 */
#include "platform/data/SqlQuery.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Field.h"
#include "platform/data/SqlConnection.h"

#include <QMetaType>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Records as text. The characters go into chunks of a fixed size that are
// never moved once filled, so a growing result costs no copying; a record
// lies within one chunk. One record of n fields takes its characters plus
// four bytes per cell and eight per record.
class TRecordBuffer
{
public:
    // Releases the memory of the chunks and vectors as well as emptying them, so a closed query
    // holds no buffer. fieldCount sets the stride of cellEnd_.
    void Reset(int fieldCount)
    {
        fieldCount_ = static_cast<std::size_t>(fieldCount);
        chunks_.clear();
        chunks_.shrink_to_fit();
        lastChunkUsed_ = 0;
        lastChunkSize_ = 0;
        records_ = {};
        cellEnd_ = {};
    }
    int Count() const { return static_cast<int>(records_.size()); }

    void Append(const std::vector<QString>& cells, const std::vector<char>& nulls)
    {
        std::size_t chars = 0;
        for (const QString& cell : cells)
            chars += static_cast<std::size_t>(cell.size());
        // A record never spans two chunks. If its characters do not fit in the rest of the last
        // chunk, a new chunk is started, sized ChunkChars or, for a longer record, exactly the
        // record's length. The unused tail of the old chunk stays empty.
        if (chunks_.empty() || lastChunkUsed_ + chars > lastChunkSize_) {
            lastChunkSize_ = std::max(ChunkChars, chars);
            chunks_.push_back(std::make_unique_for_overwrite<char16_t[]>(lastChunkSize_));
            lastChunkUsed_ = 0;
        }
        records_.push_back({static_cast<std::uint32_t>(chunks_.size() - 1),
                            static_cast<std::uint32_t>(lastChunkUsed_)});
        char16_t* out = chunks_.back().get() + lastChunkUsed_;
        std::size_t offset = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto* data = reinterpret_cast<const char16_t*>(cells[i].utf16());
            std::copy(data, data + cells[i].size(), out + offset);
            offset += static_cast<std::size_t>(cells[i].size());
            // An offset must fit in 31 bits, because the top bit of each entry flags a null cell.
            if (offset > EndMask)
                throw EDatabaseError(QStringLiteral("A record of the query result is too large"));
            // Example: cells "ab", a null "" and "xyz" store the ends 2, 2|NullBit and 5. A null
            // cell takes no characters.
            cellEnd_.push_back(static_cast<std::uint32_t>(offset) | (nulls[i] ? NullBit : 0));
        }
        lastChunkUsed_ += chars;
    }

    QStringView Text(int record, int field) const
    {
        const TRecord& r = records_[static_cast<std::size_t>(record)];
        const std::size_t cell = Cell(record, field);
        // A cell starts where the previous cell of the same record ends. With the ends 2,
        // 2|NullBit, 5, field 2 spans 2 to 5. Nothing is bounds-checked, so record and field must
        // be in range.
        const std::size_t begin = field == 0 ? 0 : (cellEnd_[cell - 1] & EndMask);
        const char16_t* base = chunks_[r.chunk].get() + r.start;
        // The view points into a chunk and stays valid until Reset, because chunks are never moved
        // or freed before then.
        return QStringView(base + begin,
                           static_cast<qsizetype>((cellEnd_[cell] & EndMask) - begin));
    }
    bool IsNull(int record, int field) const
    {
        return (cellEnd_[Cell(record, field)] & NullBit) != 0;
    }

    std::size_t ByteSize() const
    {
        std::size_t chunkChars = 0;
        if (!chunks_.empty())
            chunkChars = (chunks_.size() - 1) * ChunkChars + lastChunkSize_;
        // Counts allocated capacity, not just the characters and entries in use.
        return chunkChars * sizeof(char16_t) + records_.capacity() * sizeof(TRecord) +
               cellEnd_.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr std::size_t ChunkChars = std::size_t{1} << 20;
    // A cell's end offset, with its top bit telling a null value.
    static constexpr std::uint32_t NullBit = 0x80000000u;
    static constexpr std::uint32_t EndMask = 0x7FFFFFFFu;

    struct TRecord
    {
        std::uint32_t chunk;
        std::uint32_t start;
    };

    std::size_t Cell(int record, int field) const
    {
        // Cells are laid out record by record. For example, field 1 of record 3 in a 4-field
        // result is cell 13.
        return static_cast<std::size_t>(record) * fieldCount_ + static_cast<std::size_t>(field);
    }

    std::size_t fieldCount_ = 0;
    std::vector<std::unique_ptr<char16_t[]>> chunks_;
    std::size_t lastChunkUsed_ = 0;
    std::size_t lastChunkSize_ = 0;
    std::vector<TRecord> records_;
    std::vector<std::uint32_t> cellEnd_; // end of each cell from its record's start, NullBit
};

TFieldType FieldTypeOf(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return TFieldType::ftInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::ftFloat;
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::QDate:
        return TFieldType::ftDate;
    case QMetaType::QTime:
        return TFieldType::ftTime;
    case QMetaType::QDateTime:
        return TFieldType::ftDateTime;
    case QMetaType::QByteArray:
        return TFieldType::ftBlob;
    case QMetaType::QString:
    case QMetaType::QChar:
        return TFieldType::ftString;
    default:
        return TFieldType::ftUnknown;
    }
}

} // namespace

struct TSqlQuery::TImpl
{
    std::optional<QSqlQuery> query; // forward only; gone once the result is read to its end
    std::vector<TFieldType> types;
    TRecordBuffer buffer;
    // current holds the record at the cursor. scratch takes the records read on the way to it, or
    // by FetchMore, so they reach the buffer without replacing the current record. Each vector has
    // one entry per field.
    std::vector<QString> current;
    std::vector<char> currentNull;
    std::vector<QString> scratch;
    std::vector<char> scratchNull;

    // Reads the next database record into the buffer (and, intoCurrent, as the
    // current record); false at the end of the result.
    bool FetchOne(bool intoCurrent);
};

bool TSqlQuery::TImpl::FetchOne(bool intoCurrent)
{
    if (!query)
        return false;
    // The error is read before the query is released. A normal end of the result has no valid
    // error and only returns false.
    if (!query->next()) {
        const QSqlError error = query->lastError();
        query.reset(); // releases the statement and its read lock
        if (error.isValid())
            throw EDatabaseError(
                QStringLiteral("Reading the query result failed: %1").arg(error.text()));
        return false;
    }
    std::vector<QString>& cells = intoCurrent ? current : scratch;
    std::vector<char>& nulls = intoCurrent ? currentNull : scratchNull;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const QVariant value = query->value(static_cast<int>(i));
        nulls[i] = value.isNull();
        if (nulls[i])
            cells[i].clear();
        else if (value.typeId() == QMetaType::Double) // a text in a real column stays text
            cells[i] = FloatToStr(value.toDouble());
        else
            cells[i] = value.toString();
    }
    // Every record read is buffered, whichever vector it went to, so it can be revisited later.
    buffer.Append(cells, nulls);
    return true;
}

TSqlQuery::TSqlQuery(TComponent* owner) : TDataSet(owner), impl_(std::make_unique<TImpl>()) {}

TSqlQuery::~TSqlQuery()
{
    Close();
    // Takes this query off the connection's list before the object is destroyed.
    SetConnection(nullptr);
}

void TSqlQuery::SetConnection(TSqlConnection* connection)
{
    // Setting the same connection leaves an open query open. Any other value closes the query
    // first, then moves its registration and free notification from the old connection to the new
    // one.
    if (connection == connection_)
        return;
    Close();
    if (connection_) {
        connection_->DetachQuery(this);
        RemoveFreeNotification(connection_);
    }
    connection_ = connection;
    if (connection_) {
        connection_->AttachQuery(this);
        FreeNotification(connection_);
    }
}

void TSqlQuery::SetSQL(const QString& sql)
{
    if (sql == sql_)
        return;
    Close();
    sql_ = sql;
}

void TSqlQuery::Notification(TComponent* component, TOperation operation)
{
    TDataSet::Notification(component, operation);
    // When the connection is removed, the query closes and drops its pointer without calling
    // DetachQuery.
    if (operation == TOperation::opRemove && component == connection_) {
        Close();
        connection_ = nullptr;
    }
}

void TSqlQuery::InternalOpen()
{
    if (!connection_)
        DatabaseError(QStringLiteral("No connection assigned"));
    // Opens the connection if it is not yet open, so a closed connection may be assigned.
    connection_->Open();
    QSqlQuery query(connection_->Database());
    // Forward-only must be set before exec. The driver then keeps no rows for scrolling, and the
    // buffer keeps them instead.
    query.setForwardOnly(true);
    if (!query.exec(sql_))
        DatabaseError(QStringLiteral("Query failed: %1").arg(query.lastError().text()));
    // A statement such as an UPDATE has already run by the time this reports that it returns no
    // records.
    if (!query.isSelect())
        DatabaseError(QStringLiteral("The query returns no records"));
    const QSqlRecord record = query.record();
    TImpl& d = *impl_;
    d.types.clear();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const TFieldType type = FieldTypeOf(field);
        d.types.push_back(type);
        // Only string fields get a size. QSqlField::length gives -1 when the driver does not know
        // the length, and that becomes 0.
        AddField(field.name(), type,
                 type == TFieldType::ftString ? std::max(0, field.length()) : 0);
    }
    const std::size_t n = d.types.size();
    d.current.assign(n, QString());
    // Until the first record is read, every field of the current record reads as null.
    d.currentNull.assign(n, 1);
    d.scratch.assign(n, QString());
    d.scratchNull.assign(n, 1);
    d.buffer.Reset(static_cast<int>(n));
    // The query is stored last, so CanFetchMore turns true only once the fields and vectors match
    // it.
    d.query = std::move(query);
}

void TSqlQuery::InternalClose()
{
    TImpl& d = *impl_;
    d.query.reset();
    d.buffer.Reset(0);
    d.types.clear();
    d.current.clear();
    d.currentNull.clear();
    d.scratch.clear();
    d.scratchNull.clear();
}

bool TSqlQuery::InternalMoveTo(int index)
{
    TImpl& d = *impl_;
    // A buffered record is copied from the buffer into current without touching the database.
    if (index < d.buffer.Count()) {
        for (std::size_t i = 0; i < d.types.size(); ++i) {
            const int field = static_cast<int>(i);
            d.current[i] = d.buffer.Text(index, field).toString();
            d.currentNull[i] = d.buffer.IsNull(index, field);
        }
        return true;
    }
    // Records between the buffered ones and index are read on the way.
    while (d.buffer.Count() < index)
        if (!d.FetchOne(false))
            return false;
    // Example: with records 0 to 2 buffered, index 5 reads records 3 and 4 into scratch and then
    // record 5 into current. If the end comes first, the result is false and current stays as it
    // was.
    return d.FetchOne(true);
}

QString TSqlQuery::CurrentText(int fieldIndex) const
{
    // Not bounds-checked: fieldIndex must be below the field count of the open query.
    return impl_->current[static_cast<std::size_t>(fieldIndex)];
}

bool TSqlQuery::CurrentIsNull(int fieldIndex) const
{
    return impl_->currentNull[static_cast<std::size_t>(fieldIndex)] != 0;
}

int TSqlQuery::BufferedRecordCount() const
{
    return impl_->buffer.Count();
}

QString TSqlQuery::BufferedText(int recordIndex, int fieldIndex) const
{
    // An out-of-range index gives an empty string, the same as an empty or null cell.
    if (recordIndex < 0 || recordIndex >= impl_->buffer.Count() || fieldIndex < 0 ||
        fieldIndex >= FieldCount())
        return QString();
    return impl_->buffer.Text(recordIndex, fieldIndex).toString();
}

bool TSqlQuery::CanFetchMore() const
{
    // Stays true after the last record until a read finds the end, because only that read releases
    // the query.
    return impl_->query.has_value();
}

void TSqlQuery::FetchMore(int count)
{
    // Reads up to count records into scratch and stops early at the end. A count of 0 or less
    // reads nothing.
    for (int i = 0; i < count; ++i)
        if (!impl_->FetchOne(false))
            return;
}

std::size_t TSqlQuery::BufferByteSize() const
{
    return impl_->buffer.ByteSize();
}
