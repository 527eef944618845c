#pragma once
// Reads a component stream from bytes in memory. Safe on any bytes: every
// length is checked against what remains before anything is allocated,
// lists and collections nest at most MaxStreamNesting deep, and every
// problem raises EReadError naming the byte offset and what was expected.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

enum class TValueTag : std::uint8_t;

class TComponentReader
{
public:
    // Keeps a (shared, not copied) reference to the bytes, so a temporary is safe.
    explicit TComponentReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // Offset of the next byte from the start of the data.
    qsizetype Position() const { return position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    // The bytes not read yet (what follows a component, for example).
    QByteArrayView Remaining() const { return QByteArrayView(bytes_).sliced(position_); }

    // Anything but "TPF0" raises EReadError "Invalid stream format".
    void ReadSignature();
    // what names the item for the error message ("a property name").
    QByteArray ReadShortString(const QString& what);
    // A short string read as UTF-8 (class, component and property names);
    // bytes that are not UTF-8 raise EReadError.
    QString ReadName(const QString& what);

    // The tag of the next value, not consumed; at the end of the data it raises.
    TValueTag NextValue();
    // True when the next byte ends a list, a collection or a property list.
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();
    void ReadCollectionBegin();

    // Tag 2, 3 or 4.
    std::int32_t ReadInteger();
    // Tag 5, or an integer (2, 3 or 4).
    double ReadReal();
    // Tag 6 or 12 (8-bit text in the system's code page), 18 (UTF-16) or 20 (UTF-8).
    QString ReadString();
    // Tag 7.
    QString ReadIdent();
    // Tag 8 or 9.
    bool ReadBoolean();
    // Tag 11: the names of the members that are set.
    QStringList ReadSet();
    // Tag 13.
    void ReadNil();
    // Any one value, lists and collections with everything inside them.
    void SkipValue();

    // Raises EReadError for the data at offset.
    [[noreturn]] void Fail(qsizetype offset, const QString& problem) const;
    [[noreturn]] void FailExpected(qsizetype offset, const QString& expected) const;

private:
    std::uint8_t ReadByte(const QString& what);
    std::uint64_t ReadLittleEndian(int byteCount, const QString& what);
    // A 4-byte length of units of unitBytes each, checked against the rest.
    qsizetype ReadLength(int unitBytes, const QString& what);
    QByteArrayView ReadBytes(qsizetype count, const QString& what);
    TValueTag ReadTag(const QString& expected);
    void EnterNesting();

    QByteArray bytes_;
    qsizetype position_ = 0;
    int depth_ = 0;
};
