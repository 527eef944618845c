/*
 * Appends a component stream to an in-memory byte array. Each public Write call emits one tag byte
 * and its payload, with integers and lengths little-endian and nothing written between calls.
 * Short strings carry a one-byte length and raise EFileError beyond 255 bytes, and identifiers and
 * set members must be ASCII. String values pick among four encodings by content. The writer keeps
 * no nesting state, so callers must pair every list or collection begin with its ends themselves.
 */
#include "platform/streaming/ComponentWriter.h"

#include "platform/core/Exceptions.h"
#include "platform/streaming/Extended.h"
#include "platform/streaming/StreamFormat.h"

#include <limits>

namespace {
bool IsAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// UTF-8 cannot carry a lone surrogate; such text goes as UTF-16, unchanged.
bool HasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate directly followed by a low one is a valid pair and is skipped as one
        // code point; a high surrogate at the end or a low surrogate on its own counts as lone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

QByteArray AsciiIdent(const QString& ident)
{
    if (!IsAscii(ident))
        throw EFileError(QStringLiteral("\"%1\" is not a valid identifier").arg(ident));
    // The check above leaves only characters below 0x80, so Latin-1 conversion gives exactly one
    // byte per character.
    return ident.toLatin1();
}

// For example, 200 fails int8 (at most 127) but fits int16, so WriteInteger emits the Int16 tag
// and the bytes C8 00.
template <class T> bool Fits(std::int32_t value)
{
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}
} // namespace

void TComponentWriter::WriteSignature()
{
    bytes_.append(StreamSignature, 4);
}

void TComponentWriter::WriteShortString(QByteArrayView bytes)
{
    if (bytes.size() > 255)
        throw EFileError(
            QStringLiteral("A name of %1 bytes does not fit a component stream (at most 255)")
                .arg(bytes.size()));
    // The length fits one byte after the check. An empty view writes a lone zero byte, which
    // WriteSet relies on as its terminator.
    bytes_.append(static_cast<char>(bytes.size()));
    bytes_.append(bytes);
}

void TComponentWriter::WriteName(const QString& name)
{
    if (HasLoneSurrogate(name))
        throw EFileError(QStringLiteral("A name with a lone surrogate does not fit a component "
                                        "stream"));
    WriteShortString(name.toUtf8());
}

void TComponentWriter::WriteListBegin()
{
    WriteTag(TValueTag::List);
}

void TComponentWriter::WriteListEnd()
{
    WriteTag(TValueTag::EndOfList);
}

void TComponentWriter::WriteCollectionBegin()
{
    WriteTag(TValueTag::Collection);
}

void TComponentWriter::WriteInteger(std::int32_t value)
{
    if (Fits<std::int8_t>(value)) {
        WriteTag(TValueTag::Int8);
        // The cast keeps two's complement, and only the low bytes are written: -1 becomes the
        // single byte FF, and the reader's sign handling restores it.
        WriteLittleEndian(static_cast<std::uint32_t>(value), 1);
    } else if (Fits<std::int16_t>(value)) {
        WriteTag(TValueTag::Int16);
        WriteLittleEndian(static_cast<std::uint32_t>(value), 2);
    } else {
        WriteTag(TValueTag::Int32);
        WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
    }
}

void TComponentWriter::WriteReal(double value)
{
    WriteTag(TValueTag::Extended);
    const TExtendedBytes extended = DoubleToExtended(value);
    bytes_.append(reinterpret_cast<const char*>(extended.data()),
                  static_cast<qsizetype>(extended.size()));
}

void TComponentWriter::WriteString(const QString& text)
{
    if (IsAscii(text)) {
        WriteAsciiString(text);
        return;
    }
    // Mostly ASCII text is shorter as UTF-8; mostly Chinese text as UTF-16.
    if (!HasLoneSurrogate(text) && text.toUtf8().size() < 2 * text.size()) {
        WriteUtf8String(text);
        return;
    }
    WriteWideString(text);
}

void TComponentWriter::WriteStringListEntry(const QString& text)
{
    // Unlike WriteString, this makes no size comparison: any non-ASCII line without a lone
    // surrogate is UTF-8, however long its UTF-8 form.
    if (IsAscii(text))
        WriteAsciiString(text);
    else if (HasLoneSurrogate(text))
        WriteWideString(text);
    else
        WriteUtf8String(text);
}

void TComponentWriter::WriteIdent(const QString& ident)
{
    const QByteArray bytes = AsciiIdent(ident);
    WriteTag(TValueTag::Ident);
    WriteShortString(bytes);
}

void TComponentWriter::WriteBoolean(bool value)
{
    WriteTag(value ? TValueTag::True : TValueTag::False);
}

void TComponentWriter::WriteSet(const QStringList& members)
{
    WriteTag(TValueTag::Set);
    for (const QString& member : members)
        WriteShortString(AsciiIdent(member));
    // The zero-length short string ends the member list. Each member is checked for ASCII before
    // anything is appended.
    WriteShortString({});
}

void TComponentWriter::WriteNil()
{
    WriteTag(TValueTag::Nil);
}

void TComponentWriter::WriteTag(TValueTag tag)
{
    bytes_.append(static_cast<char>(tag));
}

void TComponentWriter::WriteLittleEndian(std::uint64_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        bytes_.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void TComponentWriter::WriteAsciiString(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() <= 255) {
        WriteTag(TValueTag::String);
        WriteShortString(bytes);
    } else {
        WriteTag(TValueTag::LongString);
        // Beyond 255 bytes the length takes 4 bytes; the byte count equals the character count
        // because the text is ASCII.
        WriteLittleEndian(static_cast<std::uint64_t>(bytes.size()), 4);
        bytes_.append(bytes);
    }
}

void TComponentWriter::WriteWideString(const QString& text)
{
    WriteTag(TValueTag::WideString);
    // The length counts UTF-16 units, not bytes; each unit follows as 2 little-endian bytes,
    // surrogates included as they stand.
    WriteLittleEndian(static_cast<std::uint64_t>(text.size()), 4);
    for (QChar c : text)
        WriteLittleEndian(c.unicode(), 2);
}

void TComponentWriter::WriteUtf8String(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    WriteTag(TValueTag::Utf8String);
    // Here the length counts UTF-8 bytes, not characters.
    WriteLittleEndian(static_cast<std::uint64_t>(utf8.size()), 4);
    bytes_.append(utf8);
}
