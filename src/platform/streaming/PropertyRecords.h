#pragma once
// Property records read from a component stream and checked against a
// property table, held until they are applied. Reading changes nothing, so
// a stream is either applied whole or, when any record is bad, not at all.
#include <memory>
#include <vector>

class TComponentReader;
class TPersistent;
class TPropertyTable;

// Where the records stand: the properties of a component also hold its
// design position ("Left", "Top"), which is read and kept apart.
enum class TRecordScope
{
    Component,
    Item
};

class TPropertyRecords
{
public:
    TPropertyRecords();
    ~TPropertyRecords();
    TPropertyRecords(TPropertyRecords&&) noexcept;
    TPropertyRecords& operator=(TPropertyRecords&&) noexcept;

    // Reads records up to and including the zero byte that ends them. Raises
    // EReadError, naming the byte offset, for a path the table does not have,
    // a value of the wrong kind or out of range, or malformed bytes. A
    // reference is checked and dropped: the components it names belong to
    // the stream's owner, which a file does not have.
    static TPropertyRecords Read(TComponentReader& reader, const TPropertyTable& table,
                                 TRecordScope scope);

    // Records kept (the design position not counted).
    int Count() const;
    // The design position read with a component's records; 0 where the
    // records have none. Like the form that wrote it, each keeps the low 16
    // bits of the value.
    int DesignLeft() const { return designLeft_; }
    int DesignTop() const { return designTop_; }

    // Assigns the records in stream order through the properties' setters,
    // so each setter's side effects happen as they would by hand. A
    // collection record with items replaces the collection's items (each new
    // item starts from its defaults); one without items leaves it alone.
    void ApplyTo(TPersistent& object) const;

private:
    struct TRecord;
    std::vector<TRecord> records_;
    int designLeft_ = 0;
    int designTop_ = 0;
};
