// GBK text through the C library's converter (glibc's iconv, always present
// where this runs). GB18030 is GBK for every GBK character and maps every
// other Unicode character too, so conversions lose nothing.
#include "platform/streaming/Gbk.h"

#include <bit>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
const size_t kFailed = static_cast<size_t>(-1);

// A descriptor is not safe to share between threads, and opening one costs
// more than converting a short text: each thread keeps one per direction.
class Converter
{
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (handle_ != kInvalid) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsValid() const { return handle_ != kInvalid; }
    iconv_t Handle() const { return handle_; }

private:
    iconv_t handle_;
};

Converter& Encoder()
{
    thread_local Converter converter("GB18030", kUtf16);
    return converter;
}

Converter& Decoder()
{
    thread_local Converter converter(kUtf16, "GB18030");
    return converter;
}

bool IsAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray ToGbk(QStringView text)
{
    if (IsAscii(text)) {
        return text.toLatin1();
    }
    // GB18030 needs at most four bytes for one UTF-16 unit.
    QByteArray out(text.size() * 4, Qt::Uninitialized);
    char* target = out.data();
    size_t targetLeft = static_cast<size_t>(out.size());
    Converter& encoder = Encoder();
    if (!encoder.IsValid()) {
        // No converter: only ASCII survives.
        for (const QChar c : text) {
            *target++ = c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
        }
        out.truncate(target - out.data());
        return out;
    }
    iconv(encoder.Handle(), nullptr, nullptr, nullptr, nullptr);
    char* source = reinterpret_cast<char*>(const_cast<char16_t*>(text.utf16()));
    size_t sourceLeft = static_cast<size_t>(text.size()) * 2;
    while (sourceLeft > 0) {
        if (iconv(encoder.Handle(), &source, &sourceLeft, &target, &targetLeft) != kFailed) {
            break;
        }
        if (errno != EILSEQ && errno != EINVAL) {
            break;
        }
        // A lone surrogate is no character: it becomes "?".
        *target++ = '?';
        --targetLeft;
        source += 2;
        sourceLeft -= 2;
    }
    out.truncate(target - out.data());
    return out;
}

QString FromGbk(QByteArrayView bytes)
{
    if (IsAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    // Each byte yields at most one UTF-16 unit (a four-byte sequence two).
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char* target = reinterpret_cast<char*>(begin);
    size_t targetLeft = static_cast<size_t>(out.size()) * 2;
    const auto replace = [&target, &targetLeft] {
        *reinterpret_cast<char16_t*>(target) = u'\uFFFD';
        target += 2;
        targetLeft -= 2;
    };
    Converter& decoder = Decoder();
    if (!decoder.IsValid()) {
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80) {
                *reinterpret_cast<char16_t*>(target) = static_cast<char16_t>(c);
                target += 2;
                targetLeft -= 2;
            } else {
                replace();
            }
        }
    } else {
        iconv(decoder.Handle(), nullptr, nullptr, nullptr, nullptr);
        char* source = const_cast<char*>(bytes.data());
        size_t sourceLeft = static_cast<size_t>(bytes.size());
        while (sourceLeft > 0) {
            if (iconv(decoder.Handle(), &source, &sourceLeft, &target, &targetLeft) != kFailed) {
                break;
            }
            if (errno == EILSEQ) {
                // A byte that starts no character: one replacement, go on
                // with the next byte.
                replace();
                ++source;
                --sourceLeft;
            } else {
                if (errno == EINVAL) {
                    replace(); // The text ends inside a character.
                }
                break;
            }
        }
    }
    out.truncate(reinterpret_cast<char16_t*>(target) - begin);
    return out;
}
