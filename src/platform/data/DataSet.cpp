/*
 * Implements the cursor on top of a subclass's InternalOpen, InternalMoveTo and InternalClose,
 * keeping active_, eof_ and recordIndex_ consistent and reporting changes through DataEvent.
 * Fields are added during InternalOpen and cleared on close. Nested DisableControls calls raise a
 * counter, and while it is above zero DataEvent sends nothing.
 */
#include "platform/data/DataSet.h"

#include "platform/core/Exceptions.h"
#include "platform/data/Field.h"

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

// A subclass closes its records in its own destructor; here only the
// dataset's own state goes.
TDataSet::~TDataSet() = default;

void TDataSet::SetActive(bool active)
{
    if (active == active_)
        return;
    if (active) {
        try {
            InternalOpen();
            // active_ is set before First, which calls CheckActive and would throw on a dataset
            // still marked closed.
            active_ = true;
            First();
        } catch (...) {
            // A dataset that failed to open stays closed, without fields.
            active_ = false;
            fields_.clear();
            // InternalClose runs even when InternalOpen itself threw, so it has to cope with
            // partly opened records.
            InternalClose();
            throw;
        }
    } else {
        InternalClose();
        active_ = false;
        fields_.clear();
        eof_ = true;
        recordIndex_ = -1;
    }
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::CheckActive() const
{
    if (!active_)
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::DatabaseError(const QString& message) const
{
    // The message is prefixed with the component name when there is one, e.g. "Orders: Record not
    // found".
    throw EDatabaseError(Name().isEmpty() ? message : Name() + QStringLiteral(": ") + message);
}

void TDataSet::First()
{
    CheckActive();
    if (InternalMoveTo(0)) {
        recordIndex_ = 0;
        eof_ = false;
    } else {
        recordIndex_ = -1;
        eof_ = true;
    }
    DataEvent(TDataEvent::deRecordMove);
}

void TDataSet::Next()
{
    CheckActive();
    if (eof_)
        return;
    // With 3 records at index 2, InternalMoveTo(3) fails: Eof turns true and the index stays 2.
    if (InternalMoveTo(recordIndex_ + 1))
        ++recordIndex_;
    else
        eof_ = true;
    DataEvent(TDataEvent::deRecordMove);
}

bool TDataSet::IsEmpty() const
{
    return !active_ || recordIndex_ < 0;
}

void TDataSet::MoveToRecord(int index)
{
    CheckActive();
    // A failed move may have left the subclass elsewhere, so the old record is made current again;
    // DatabaseError never returns, so the lines below run only on success.
    if (index < 0 || !InternalMoveTo(index)) {
        // The current record stays what it was.
        if (recordIndex_ >= 0)
            InternalMoveTo(recordIndex_);
        DatabaseError(QStringLiteral("Record not found"));
    }
    recordIndex_ = index;
    eof_ = false;
    DataEvent(TDataEvent::deRecordMove);
}

TBookmark TDataSet::GetBookmark() const
{
    return active_ && recordIndex_ >= 0 ? TBookmark(recordIndex_) : TBookmark();
}

void TDataSet::GotoBookmark(const TBookmark& bookmark)
{
    if (bookmark.IsEmpty())
        return;
    // A bookmark taken before the records changed may point past them; MoveToRecord then raises
    // "Record not found".
    MoveToRecord(bookmark.RecordIndex());
}

TField& TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *fields_[static_cast<std::size_t>(index)];
}

TField* TDataSet::FindField(const QString& fieldName) const
{
    // Field names compare as identifiers do, without regard to case.
    for (const auto& field : fields_)
        if (field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& fieldName) const
{
    TField* field = FindField(fieldName);
    if (!field)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(fieldName));
    return *field;
}

void TDataSet::AddField(const QString& fieldName, TFieldType dataType, int sizeChars)
{
    // The index is FieldCount before the push, so fields are numbered 0, 1, 2 in the order they
    // are added.
    fields_.push_back(
        std::make_unique<TField>(*this, FieldCount(), fieldName, dataType, sizeChars));
}

void TDataSet::DisableControls()
{
    ++disableCount_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    // Only the outermost EnableControls reports, and as a whole change, since moves made meanwhile
    // went unreported.
    if (--disableCount_ == 0)
        DataEvent(TDataEvent::deDataSetChange);
}

int TDataSet::AddDataEventHandler(TDataEventHandler handler)
{
    return handlers_.Add(std::move(handler));
}

void TDataSet::RemoveDataEventHandler(int key)
{
    handlers_.Remove(key);
}

void TDataSet::DataEvent(TDataEvent event)
{
    if (disableCount_ == 0)
        handlers_.Notify(event);
}
