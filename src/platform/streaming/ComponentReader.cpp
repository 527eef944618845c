/*
 * Reads a tagged binary stream held in bytes_, moving position_ forward as each value is consumed.
 * Each value starts with a one-byte tag: the Read methods check it against what they expect, then
 * decode the payload, which may be a little-endian integer, a ten-byte extended real, a GBK, UTF-8
 * or UTF-16 string, or a list of names. Every failure goes through Fail, which raises EReadError
 * with the byte offset, and FailExpected adds what was found there. Lists and collections count
 * depth_ so that nesting past MaxStreamNesting is refused, and SkipValue steps over any whole
 * value using the same readers.
 */
#include "platform/streaming/ComponentReader.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/streaming/Gbk.h"
#include "platform/streaming/Extended.h"
#include "platform/streaming/StreamFormat.h"

#include <QStringDecoder>

#include <algorithm>

namespace {
const QString anInteger = QStringLiteral("an integer (tag 2, 3 or 4)");
const QString aReal = QStringLiteral("a real (tag 2, 3, 4 or 5)");
const QString aString = QStringLiteral("a string (tag 6, 12, 18 or 20)");
const QString anIdent = QStringLiteral("an identifier (tag 7)");
const QString aBoolean = QStringLiteral("a boolean (tag 8 or 9)");
const QString aSet = QStringLiteral("a set (tag 11)");
const QString aNil = QStringLiteral("no object (tag 13)");
const QString aList = QStringLiteral("a list (tag 1)");
const QString aListEnd = QStringLiteral("the end of a list (tag 0)");
const QString aCollection = QStringLiteral("a collection (tag 14)");
const QString aValue = QStringLiteral("a value");

// Casts the low bytes to the signed type of that width: 0xFF with one byte gives -1, and 0x8000
// with two gives -32768. Any other count is read as four bytes.
std::int32_t SignExtend(std::uint64_t value, int byteCount)
{
    switch (byteCount) {
    case 1:
        return static_cast<std::int8_t>(value);
    case 2:
        return static_cast<std::int16_t>(value);
    default:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
}
} // namespace

void TComponentReader::ReadSignature()
{
    // A shorter remainder fails before slicing, so sliced never reaches past the end.
    if (bytes_.size() - position_ < 4 ||
        QByteArrayView(bytes_).sliced(position_, 4) != QByteArrayView(StreamSignature))
        throw EReadError(QStringLiteral("Invalid stream format"));
    position_ += 4;
}

QByteArray TComponentReader::ReadShortString(const QString& what)
{
    // A length byte, 0 to 255, followed by that many bytes.
    const qsizetype length = ReadByte(what);
    return ReadBytes(length, what).toByteArray();
}

QString TComponentReader::ReadName(const QString& what)
{
    // Taken before the read, so an error points at the name's length byte and not past the name.
    const qsizetype offset = position_;
    const QByteArray bytes = ReadShortString(what);
    // Strict, so that a name read can always be written back as it was.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString name = decoder.decode(bytes);
    if (decoder.hasError())
        Fail(offset, QStringLiteral("%1 is not valid UTF-8").arg(what));
    return name;
}

TValueTag TComponentReader::NextValue()
{
    // Only peeks at the tag; at the end of the data it fails instead of returning one.
    if (AtEnd())
        FailExpected(position_, aValue);
    return static_cast<TValueTag>(static_cast<std::uint8_t>(bytes_.at(position_)));
}

bool TComponentReader::EndOfList()
{
    return NextValue() == TValueTag::EndOfList;
}

void TComponentReader::ReadListBegin()
{
    if (ReadTag(aList) != TValueTag::List)
        FailExpected(position_ - 1, aList);
    EnterNesting();
}

void TComponentReader::ReadListEnd()
{
    if (ReadTag(aListEnd) != TValueTag::EndOfList)
        FailExpected(position_ - 1, aListEnd);
    // Clamped at zero, so an end without a matching begin never makes depth_ negative.
    depth_ = std::max(0, depth_ - 1);
}

void TComponentReader::ReadCollectionBegin()
{
    if (ReadTag(aCollection) != TValueTag::Collection)
        FailExpected(position_ - 1, aCollection);
    EnterNesting();
}

std::int32_t TComponentReader::ReadInteger()
{
    // Int8, Int16 and Int32 carry 1, 2 and 4 payload bytes, each sign-extended to 32 bits.
    switch (ReadTag(anInteger)) {
    case TValueTag::Int8:
        return SignExtend(ReadLittleEndian(1, anInteger), 1);
    case TValueTag::Int16:
        return SignExtend(ReadLittleEndian(2, anInteger), 2);
    case TValueTag::Int32:
        return SignExtend(ReadLittleEndian(4, anInteger), 4);
    default:
        FailExpected(position_ - 1, anInteger);
    }
}

double TComponentReader::ReadReal()
{
    // Peeks instead of consuming, so integer tags can go to ReadInteger, which reads the tag
    // itself.
    switch (NextValue()) {
    case TValueTag::Int8:
    case TValueTag::Int16:
    case TValueTag::Int32:
        return ReadInteger();
    case TValueTag::Extended: {
        // Here the tag is skipped by hand before the ten payload bytes.
        ++position_;
        const QByteArrayView raw = ReadBytes(10, aReal);
        TExtendedBytes extended{};
        std::copy(raw.begin(), raw.end(), extended.begin());
        return ExtendedToDouble(extended);
    }
    default:
        // The tag was not consumed, so position_ itself is its offset.
        FailExpected(position_, aReal);
    }
}

QString TComponentReader::ReadString()
{
    switch (ReadTag(aString)) {
    case TValueTag::String:
        // A one-byte length, then GBK bytes. The long form below has a four-byte length that
        // ReadLength checks against the remaining data.
        return FromGbk(ReadBytes(ReadByte(aString), aString));
    case TValueTag::LongString:
        return FromGbk(ReadBytes(ReadLength(1, aString), aString));
    case TValueTag::Utf8String:
        // Unlike ReadName, this conversion does not reject bad UTF-8.
        return QString::fromUtf8(ReadBytes(ReadLength(1, aString), aString));
    case TValueTag::WideString: {
        // The length counts UTF-16 units of two bytes each, low byte first: the bytes 0x41 0x00
        // give U+0041.
        const qsizetype units = ReadLength(2, aString);
        const QByteArrayView raw = ReadBytes(units * 2, aString);
        QString text(units, Qt::Uninitialized);
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                                  static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
        return text;
    }
    default:
        FailExpected(position_ - 1, aString);
    }
}

QString TComponentReader::ReadIdent()
{
    if (ReadTag(anIdent) != TValueTag::Ident)
        FailExpected(position_ - 1, anIdent);
    // Identifiers are taken byte for byte as Latin-1.
    return QString::fromLatin1(ReadShortString(anIdent));
}

bool TComponentReader::ReadBoolean()
{
    switch (ReadTag(aBoolean)) {
    case TValueTag::False:
        return false;
    case TValueTag::True:
        return true;
    default:
        FailExpected(position_ - 1, aBoolean);
    }
}

QStringList TComponentReader::ReadSet()
{
    if (ReadTag(aSet) != TValueTag::Set)
        FailExpected(position_ - 1, aSet);
    QStringList members;
    for (;;) {
        const QByteArray member = ReadShortString(QStringLiteral("a set member name"));
        // An empty name ends the set: the bytes 1, 'A', 0 give the one member "A".
        if (member.isEmpty())
            return members;
        members.append(QString::fromLatin1(member));
    }
}

void TComponentReader::ReadNil()
{
    if (ReadTag(aNil) != TValueTag::Nil)
        FailExpected(position_ - 1, aNil);
}

void TComponentReader::SkipValue()
{
    // Recursion follows nesting, and EnterNesting bounds it at MaxStreamNesting. A collection is a
    // list of items, and each item is a list of property name and value pairs.
    switch (NextValue()) {
    case TValueTag::List:
        ReadListBegin();
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case TValueTag::Collection:
        ReadCollectionBegin();
        while (!EndOfList()) {
            ReadListBegin();
            while (!EndOfList()) {
                ReadShortString(QStringLiteral("a property name"));
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    case TValueTag::Int8:
    case TValueTag::Int16:
    case TValueTag::Int32:
        ReadInteger();
        return;
    case TValueTag::Extended:
        ReadReal();
        return;
    case TValueTag::String:
    case TValueTag::LongString:
    case TValueTag::WideString:
    case TValueTag::Utf8String:
        ReadString();
        return;
    case TValueTag::Ident:
        ReadIdent();
        return;
    case TValueTag::False:
    case TValueTag::True:
        ReadBoolean();
        return;
    case TValueTag::Set:
        ReadSet();
        return;
    case TValueTag::Nil:
        ReadNil();
        return;
    default:
        FailExpected(position_, aValue);
    }
}

void TComponentReader::Fail(qsizetype offset, const QString& problem) const
{
    throw EReadError(
        QStringLiteral("Stream read error at byte offset %1: %2").arg(offset).arg(problem));
}

void TComponentReader::FailExpected(qsizetype offset, const QString& expected) const
{
    // Past the end, the message says the data ended; otherwise it gives the byte there as a
    // number.
    const QString found =
        offset >= bytes_.size()
            ? QStringLiteral("the end of the data")
            : QStringLiteral("tag %1").arg(static_cast<std::uint8_t>(bytes_.at(offset)));
    Fail(offset, QStringLiteral("expected %1, found %2").arg(expected, found));
}

std::uint8_t TComponentReader::ReadByte(const QString& what)
{
    if (AtEnd())
        Fail(position_, QStringLiteral("expected %1, found the end of the data").arg(what));
    return static_cast<std::uint8_t>(bytes_.at(position_++));
}

std::uint64_t TComponentReader::ReadLittleEndian(int byteCount, const QString& what)
{
    const QByteArrayView raw = ReadBytes(byteCount, what);
    std::uint64_t value = 0;
    // Byte i is shifted by 8 * i, so the bytes 0x34 0x12 give 0x1234.
    for (int i = 0; i < byteCount; ++i)
        value |= std::uint64_t{static_cast<std::uint8_t>(raw[i])} << (8 * i);
    return value;
}

qsizetype TComponentReader::ReadLength(int unitBytes, const QString& what)
{
    const qsizetype start = position_;
    const std::uint64_t units = ReadLittleEndian(4, what);
    // Counted after the four length bytes. The product cannot overflow, since units is below 2^32
    // and unitBytes is 1 or 2. With 3 units of 2 bytes and 5 bytes left, the read fails at the
    // length's offset.
    const auto remaining = static_cast<std::uint64_t>(bytes_.size() - position_);
    if (units * static_cast<std::uint64_t>(unitBytes) > remaining)
        Fail(start, QStringLiteral("%1 of %2 bytes runs past the end of the data (%3 bytes remain)")
                        .arg(what)
                        .arg(units * static_cast<std::uint64_t>(unitBytes))
                        .arg(remaining));
    return static_cast<qsizetype>(units);
}

QByteArrayView TComponentReader::ReadBytes(qsizetype count, const QString& what)
{
    if (count > bytes_.size() - position_)
        Fail(position_, QStringLiteral("expected %1, found the end of the data").arg(what));
    // A view into bytes_, not a copy.
    const QByteArrayView raw = QByteArrayView(bytes_).sliced(position_, count);
    position_ += count;
    return raw;
}

TValueTag TComponentReader::ReadTag(const QString& expected)
{
    if (AtEnd())
        FailExpected(position_, expected);
    return static_cast<TValueTag>(static_cast<std::uint8_t>(bytes_.at(position_++)));
}

void TComponentReader::EnterNesting()
{
    // Incremented before the test, so with a limit of N the (N+1)th open fails, at the offset of
    // its tag.
    if (++depth_ > MaxStreamNesting)
        Fail(position_ - 1, QStringLiteral("lists and collections nest deeper than %1 levels")
                                .arg(MaxStreamNesting));
}
