#pragma once
// Writes a component stream into memory: the signature, short strings and
// tagged values, each in the smallest form the format allows. What the
// values mean (which records, in which order) is the caller's business.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>

enum class TValueTag : std::uint8_t;

class TComponentWriter
{
public:
    const QByteArray& Bytes() const { return bytes_; }

    void WriteSignature();
    // One length byte and the bytes; more than 255 bytes raise EFileError.
    void WriteShortString(QByteArrayView bytes);
    // A class, component or property name as a short string (UTF-8); a
    // name with a lone surrogate raises EFileError.
    void WriteName(const QString& name);

    void WriteListBegin();
    void WriteListEnd();
    // A collection: then per item WriteListBegin, its records, WriteListEnd;
    // after the last item WriteListEnd.
    void WriteCollectionBegin();

    // Tag 2, 3 or 4: the smallest that holds the value.
    void WriteInteger(std::int32_t value);
    // Tag 5, the value exactly as an 80-bit real.
    void WriteReal(double value);
    // ASCII text as tag 6 (12 beyond 255 bytes); other text as UTF-8 (tag 20)
    // when that is shorter than two bytes per UTF-16 unit, else UTF-16 (18).
    // Text with a lone surrogate, which UTF-8 cannot carry, is always UTF-16.
    void WriteString(const QString& text);
    // A line of a string list: ASCII as tag 6 or 12, other text as UTF-8
    // (UTF-16 when it has a lone surrogate).
    void WriteStringListEntry(const QString& text);
    // Tag 7; an identifier is ASCII, other text raises EFileError.
    void WriteIdent(const QString& ident);
    void WriteBoolean(bool value);
    // Tag 11 with the names of the members that are set.
    void WriteSet(const QStringList& members);
    void WriteNil();

private:
    void WriteTag(TValueTag tag);
    void WriteLittleEndian(std::uint64_t value, int byteCount);
    void WriteAsciiString(const QString& text);
    void WriteWideString(const QString& text);
    void WriteUtf8String(const QString& text);

    QByteArray bytes_;
};
