#pragma once
// A dataset: records with fields, read one current record at a time.
//
// The base class keeps the cursor rules (First, Next, Eof, bookmarks), the
// fields and the controls bound to the data; a subclass supplies the records
// (TSqlQuery reads them from a database).
//
// Bound controls hear of changes through data-event handlers. While controls
// are disabled (DisableControls, nestable) no handler is called; the last
// EnableControls tells every handler that the whole dataset may have changed.
#include "platform/data/Bookmark.h"
#include "platform/core/Component.h"
#include "platform/data/DataEventHandlers.h"

#include <QString>
#include <memory>
#include <vector>

class TField;
enum class TFieldType;

class TDataSet : public TComponent
{
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    QString ClassName() const override { return QStringLiteral("TDataSet"); }

    bool Active() const { return active_; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    // Cursor moves raise EDatabaseError on a closed dataset.
    void First();
    // Moves to the next record; past the last one Eof becomes true and the
    // last record stays current.
    void Next();
    bool Eof() const { return eof_; }
    bool IsEmpty() const;
    // 0-based index of the current record; -1 when there is none.
    int RecordIndex() const { return recordIndex_; }
    // Makes the record at index current; EDatabaseError when there is none.
    void MoveToRecord(int index);

    TBookmark GetBookmark() const;
    // An empty bookmark leaves the position alone.
    void GotoBookmark(const TBookmark& bookmark);

    // Fields exist while the dataset is open.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // EListError "List index out of bounds (i)" outside 0..FieldCount-1.
    TField& Fields(int index) const;
    TField* FindField(const QString& fieldName) const;
    // EDatabaseError "Field 'X' not found" (prefixed by the dataset's name).
    TField& FieldByName(const QString& fieldName) const;

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Returns a key for RemoveDataEventHandler.
    int AddDataEventHandler(TDataEventHandler handler);
    void RemoveDataEventHandler(int key);

    // Records already read, for controls that show many records at once;
    // reading them never moves the cursor.
    virtual int BufferedRecordCount() const = 0;
    virtual QString BufferedText(int recordIndex, int fieldIndex) const = 0;
    // Whether more records may follow those buffered; FetchMore reads up to
    // count of them into the buffer.
    virtual bool CanFetchMore() const = 0;
    virtual void FetchMore(int count) = 0;

protected:
    // Opens the records and declares the fields (AddField); may throw.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Makes record index current; false when the dataset has no such record.
    virtual bool InternalMoveTo(int index) = 0;
    // Values of the current record.
    virtual QString CurrentText(int fieldIndex) const = 0;
    virtual bool CurrentIsNull(int fieldIndex) const = 0;

    void AddField(const QString& fieldName, TFieldType dataType, int sizeChars);
    void DataEvent(TDataEvent event);
    [[noreturn]] void DatabaseError(const QString& message) const;

private:
    friend class TField; // reads the current record's values

    void CheckActive() const;

    bool active_ = false;
    bool eof_ = true;
    int recordIndex_ = -1;
    int disableCount_ = 0;
    std::vector<std::unique_ptr<TField>> fields_;
    TDataEventHandlers handlers_;
};
