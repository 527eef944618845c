#pragma once
// Expected component-stream bytes for tests, built from parts so that no
// length is counted by hand.
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string>

namespace streambytes {
// Bytes from hex digits: "05 00 A0".
inline QByteArray H(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// A short string: one length byte, then the text's UTF-8 bytes.
inline QByteArray S(const char* utf8)
{
    const QByteArray bytes(utf8);
    return QByteArray(1, static_cast<char>(bytes.size())) + bytes;
}

inline QByteArray S(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return QByteArray(1, static_cast<char>(bytes.size())) + bytes;
}

inline QByteArray Cat(std::initializer_list<QByteArray> parts)
{
    QByteArray all;
    for (const QByteArray& part : parts)
        all += part;
    return all;
}

// Readable bytes for comparisons, so a failure shows where they differ.
inline std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}
} // namespace streambytes
