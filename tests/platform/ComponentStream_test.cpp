/*
 * Checks the binary component stream: a writer that puts one-byte tags in front of values, and a
 * reader that decodes them and raises read errors naming the byte offset and what it expected.
 * Writer tests compare exact bytes and then read them back, so each encoding is also a round trip.
 * Reader tests feed hand-built hex and check either the value or the whole error message. Small
 * helpers run writes on a fresh writer and capture a reader's error text, and parameterised suites
 * walk tables of boundary cases for integers, strings, reals and malformed data.
 */
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/core/Exceptions.h"
#include "platform/streaming/StreamFormat.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <limits>

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so the tables can space out their
// bytes for reading.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Runs the given writes on a fresh writer and returns exactly the bytes they produced, so each
// expectation sees one encoding in isolation.
QByteArray Written(const std::function<void(TComponentWriter&)>& write)
{
    TComponentWriter writer;
    write(writer);
    return writer.Bytes();
}

// The message of the read error that reading raises, or "" when none.
QString ReadError(const QByteArray& bytes, const std::function<void(TComponentReader&)>& read)
{
    // Only EReadError is caught: any other exception escapes and fails the calling test, and a
    // read that succeeds returns an empty string.
    TComponentReader reader(bytes);
    try {
        read(reader);
    } catch (const EReadError& e) {
        return e.Message();
    }
    return {};
}

// ---- Writing ----------------------------------------------------------------

TEST(ComponentWriter, SignatureAndShortStrings)
{
    // The signature is the four ASCII bytes TPF0, with no tag or length.
    EXPECT_EQ(Written([](auto& w) { w.WriteSignature(); }), QByteArray("TPF0"));
    // A name is a short string: one length byte (0x0D = 13 for TVorletReport) and then the bytes,
    // with no tag.
    EXPECT_EQ(Written([](auto& w) { w.WriteName(QStringLiteral("TVorletReport")); }),
              QByteArray("\x0DTVorletReport"));
    EXPECT_EQ(Written([](auto& w) { w.WriteShortString(QByteArray(255, 'x')); }),
              QByteArray("\xFF") + QByteArray(255, 'x'));
    // 255 is the most a single length byte can state, so 256 bytes are refused with a file error
    // rather than truncated.
    EXPECT_THROW(Written([](auto& w) { w.WriteShortString(QByteArray(256, 'x')); }), EFileError);
}

// One integer, the tagged little-endian bytes it must be written as, and a name that becomes the
// test's suffix.
struct IntegerCase
{
    const char* name;
    std::int32_t value;
    const char* bytes;
};

// The smallest of tags 2, 3 and 4 whose signed range holds the value.
const IntegerCase integerCases[] = {
    {"Zero", 0, "02 00"},
    {"Int8Max", 127, "02 7F"},
    {"Int8Min", -128, "02 80"},
    {"JustAboveInt8", 128, "03 80 00"},
    {"JustBelowInt8", -129, "03 7F FF"},
    {"Int16Max", 32767, "03 FF 7F"},
    {"JustAboveInt16", 32768, "04 00 80 00 00"},
    {"JustBelowInt16", -32769, "04 FF 7F FF FF"},
    {"White", 0xFFFFFF, "04 FF FF FF 00"},
    {"Int32Min", std::numeric_limits<std::int32_t>::min(), "04 00 00 00 80"},
    {"Int32Max", std::numeric_limits<std::int32_t>::max(), "04 FF FF FF 7F"},
};

class WriterInteger : public testing::TestWithParam<IntegerCase>
{
};

// Beyond the exact bytes, reading them back must return the value and leave nothing unread, which
// catches a writer that pads or a reader that stops early.
TEST_P(WriterInteger, ChoosesTheSmallestTag)
{
    const IntegerCase& c = GetParam();
    const QByteArray bytes = Written([&](auto& w) { w.WriteInteger(c.value); });
    EXPECT_EQ(bytes, Hex(c.bytes));
    TComponentReader reader(bytes);
    EXPECT_EQ(reader.ReadInteger(), c.value);
    EXPECT_TRUE(reader.AtEnd());
}

// The name generator uses each case's name, so the names in a table must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, WriterInteger, testing::ValuesIn(integerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 10.0 is 1.25 × 2^3. The 80-bit extended form stores the biased exponent 16383 + 3 = 0x4002 and
// the 64-bit mantissa 0xA000000000000000 with its explicit leading bit, all little-endian after
// tag 5.
TEST(ComponentWriter, RealIsTagFiveWithTenBytes)
{
    EXPECT_EQ(Written([](auto& w) { w.WriteReal(10.0); }), Hex("05 00 00 00 00 00 00 00 A0 02 40"));
    EXPECT_EQ(Written([](auto& w) { w.WriteReal(0.0); }), Hex("05 00 00 00 00 00 00 00 00 00 00"));
}

struct StringCase
{
    const char* name;
    QString text;
    QByteArray bytes;
};

// ASCII text takes tag 6 with a length byte up to 255 bytes, and tag 12 with a 4-byte length
// beyond that. Other text takes tag 20 (UTF-8, byte count) when its UTF-8 bytes are fewer than
// twice its UTF-16 units, and otherwise tag 18 (UTF-16LE, unit count).
const StringCase stringCases[] = {
    {"Empty", QString(), Hex("06 00")},
    {"Ascii", QStringLiteral("abc"), Hex("06 03 61 62 63")},
    {"Ascii255", QString(255, u'a'), Hex("06 FF") + QByteArray(255, 'a')},
    // One byte over the short string's limit needs the 4-byte length.
    {"Ascii256", QString(256, u'a'), Hex("0C 00 01 00 00") + QByteArray(256, 'a')},
    // "￥0.00": 7 UTF-8 bytes against 2 × 5 UTF-16 units, so UTF-8.
    {"Yuan", QStringLiteral("￥0.00"), Hex("14 07 00 00 00 EF BF A5 30 2E 30 30")},
    // "维修": 6 UTF-8 bytes is not less than 2 × 2, so UTF-16LE.
    {"Chinese", QStringLiteral("维修"), Hex("12 02 00 00 00 F4 7E EE 4F")},
    // "a中": 4 UTF-8 bytes equal 2 × 2, not less: UTF-16.
    {"Balanced", QStringLiteral("a中"), Hex("12 02 00 00 00 61 00 2D 4E")},
    // "ab中": 5 UTF-8 bytes against 6: UTF-8.
    {"MostlyAscii", QStringLiteral("ab中"), Hex("14 05 00 00 00 61 62 E4 B8 AD")},
    // é is not ASCII; 2 UTF-8 bytes equal 2 × 1: UTF-16.
    {"Latin", QStringLiteral("é"), Hex("12 01 00 00 00 E9 00")},
};

class WriterString : public testing::TestWithParam<StringCase>
{
};

TEST_P(WriterString, ChoosesTheTagByItsCharacters)
{
    const StringCase& c = GetParam();
    const QByteArray bytes = Written([&](auto& w) { w.WriteString(c.text); });
    // Comparing spaced hex rather than raw bytes makes a failure print readable byte lists.
    EXPECT_EQ(bytes.toHex(' '), c.bytes.toHex(' '));
    TComponentReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), c.text);
    EXPECT_TRUE(reader.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Values, WriterString, testing::ValuesIn(stringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries use only tags 6, 12 and 20. 300 ASCII bytes are more than a length byte can hold, so
// they take tag 12 with the length 0x012C, written 2C 01 00 00.
TEST(ComponentWriter, StringListEntriesAreAsciiOrUtf8)
{
    EXPECT_EQ(Written([](auto& w) { w.WriteStringListEntry(QStringLiteral("abc")); }),
              Hex("06 03 61 62 63"));
    EXPECT_EQ(Written([](auto& w) { w.WriteStringListEntry(QString(300, u'z')); }),
              Hex("0C 2C 01 00 00") + QByteArray(300, 'z'));
    // Chinese lines stay UTF-8 even where UTF-16 would be shorter.
    EXPECT_EQ(Written([](auto& w) { w.WriteStringListEntry(QStringLiteral("维修")); }),
              Hex("14 06 00 00 00 E7 BB B4 E4 BF AE"));
}

TEST(ComponentWriter, LoneSurrogatesStayUtf16)
{
    // UTF-8 cannot carry an unpaired surrogate, so such text is written as
    // UTF-16 unit by unit and reads back unchanged.
    const QString text = QStringLiteral("abc") + QChar(0xD800);
    // Both writers are called through member pointers, so the same bytes and the same read-back
    // are checked for each.
    for (const auto write :
         {&TComponentWriter::WriteString, &TComponentWriter::WriteStringListEntry}) {
        TComponentWriter writer;
        (writer.*write)(text);
        // Tag 18 with 4 units; the surrogate 0xD800 is the last unit, stored little-endian as 00
        // D8.
        EXPECT_EQ(writer.Bytes(), Hex("12 04 00 00 00 61 00 62 00 63 00 00 D8"));
        TComponentReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadString(), text);
    }
    // A name has no UTF-16 form, so a lone surrogate in a name cannot be written at all.
    EXPECT_THROW(Written([](auto& w) { w.WriteName(QString(QChar(0xDC00))); }), EFileError);
}

TEST(ComponentWriter, IdentifiersBooleansSetsNil)
{
    // An identifier is tag 7, then a length byte (8 for taCenter), then the text.
    EXPECT_EQ(Written([](auto& w) { w.WriteIdent(QStringLiteral("taCenter")); }),
              QByteArray("\x07\x08taCenter"));
    EXPECT_EQ(Written([](auto& w) { w.WriteBoolean(false); }), Hex("08"));
    EXPECT_EQ(Written([](auto& w) { w.WriteBoolean(true); }), Hex("09"));
    // A set is tag 11, then each member as a length-prefixed name, closed by an empty name (a zero
    // length byte): 1 + 7 + 9 + 1 = 18 bytes.
    EXPECT_EQ(Written([](auto& w) {
                  w.WriteSet({QStringLiteral("fsBold"), QStringLiteral("fsItalic")});
              }),
              QByteArray("\x0B\x06"
                         "fsBold\x08"
                         "fsItalic\x00",
                         18));
    EXPECT_EQ(Written([](auto& w) { w.WriteSet({}); }), Hex("0B 00"));
    EXPECT_EQ(Written([](auto& w) { w.WriteNil(); }), Hex("0D"));
    // Identifiers must be ASCII, so Chinese text is refused with a file error.
    EXPECT_THROW(Written([](auto& w) { w.WriteIdent(QStringLiteral("颜色")); }), EFileError);
}

// The bytes are: the name Bands; tag 14 opening the collection; tag 1 opening an item; the record
// Space = int8 2; a 0 closing the item; an empty item 01 00; and a final 0 closing the collection.
// That makes 20 bytes in all.
TEST(ComponentWriter, CollectionOfItemsWithRecords)
{
    const QByteArray bytes = Written([](auto& w) {
        w.WriteName(QStringLiteral("Bands"));
        w.WriteCollectionBegin();
        w.WriteListBegin();
        w.WriteName(QStringLiteral("Space"));
        w.WriteInteger(2);
        w.WriteListEnd();
        w.WriteListBegin();
        w.WriteListEnd();
        w.WriteListEnd();
    });
    EXPECT_EQ(bytes, QByteArray("\x05"
                                "Bands\x0E\x01\x05"
                                "Space\x02\x02\x00\x01\x00\x00",
                                20));

    TComponentReader reader(bytes);
    EXPECT_EQ(reader.ReadName(QStringLiteral("a name")), QStringLiteral("Bands"));
    reader.ReadCollectionBegin();
    reader.ReadListBegin();
    EXPECT_EQ(reader.ReadName(QStringLiteral("a name")), QStringLiteral("Space"));
    // Space was written as an integer, and ReadReal accepts integer tags, so it reads back as 2.0.
    EXPECT_EQ(reader.ReadReal(), 2.0);
    reader.ReadListEnd();
    reader.ReadListBegin();
    // EndOfList only looks at the next byte: the ReadListEnd that follows still has to consume the
    // 0 it saw.
    EXPECT_TRUE(reader.EndOfList());
    reader.ReadListEnd();
    reader.ReadListEnd();
    EXPECT_TRUE(reader.AtEnd());
}

// ---- Reading ----------------------------------------------------------------

TEST(ComponentReader, SignatureMustBeTpf0)
{
    // Every refused signature, whether wrong, short or empty, raises the same message, with no
    // byte offset in it.
    const QString invalid = QStringLiteral("Invalid stream format");
    EXPECT_EQ(ReadError("TPF0", [](auto& r) { r.ReadSignature(); }), QString());
    EXPECT_EQ(ReadError("TPF1", [](auto& r) { r.ReadSignature(); }), invalid);
    EXPECT_EQ(ReadError("TPF", [](auto& r) { r.ReadSignature(); }), invalid);
    EXPECT_EQ(ReadError("", [](auto& r) { r.ReadSignature(); }), invalid);
}

struct RealCase
{
    const char* name;
    const char* bytes;
    double expected;
};

// A real may be stored as any integer tag as well as tag 5.
const RealCase realCases[] = {
    {"Int8", "02 FE", -2.0},
    {"Int16", "03 E8 03", 1000.0},
    {"Int32", "04 A0 86 01 00", 100000.0},
    {"Extended", "05 00 00 00 00 00 00 00 A0 02 40", 10.0},
};

class ReaderReal : public testing::TestWithParam<RealCase>
{
};

// 0x03E8 = 1000 and 0x0186A0 = 100000 are read as little-endian integers, and each case must be
// consumed to its last byte.
TEST_P(ReaderReal, AcceptsEveryNumberTag)
{
    TComponentReader reader(Hex(GetParam().bytes));
    EXPECT_EQ(reader.ReadReal(), GetParam().expected);
    EXPECT_TRUE(reader.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Tags, ReaderReal, testing::ValuesIn(realCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tags 6 and 12 carry 8-bit text, tag 18 carries UTF-16LE and tag 20 carries UTF-8. A zero 4-byte
// length in tags 12, 18 or 20 reads as an empty string.
TEST(ComponentReader, StringsInEveryTag)
{
    // "维修" as 8-bit text in the system's code page (GBK CE AC D0 DE), short and long.
    const QString repair = QStringLiteral("维修");
    const struct
    {
        const char* bytes;
        QString text;
    } cases[] = {
        {"06 04 CE AC D0 DE", repair},          {"0C 04 00 00 00 CE AC D0 DE", repair},
        {"12 02 00 00 00 F4 7E EE 4F", repair}, {"14 06 00 00 00 E7 BB B4 E4 BF AE", repair},
        {"0C 00 00 00 00", QString()},          {"12 00 00 00 00", QString()},
        {"14 00 00 00 00", QString()},
    };
    for (const auto& c : cases) {
        TComponentReader reader(Hex(c.bytes));
        EXPECT_EQ(reader.ReadString(), c.text) << c.bytes;
        EXPECT_TRUE(reader.AtEnd()) << c.bytes;
    }
}

TEST(ComponentReader, IdentifiersBooleansSetsNil)
{
    // The bytes are: ident A4 (07 02), false (08), true (09), the set {fsBold} ended by 00, an
    // empty set (0B 00) and nil (0D), 18 in all.
    TComponentReader reader(QByteArray("\x07\x02"
                                       "A4\x08\x09\x0B\x06"
                                       "fsBold\x00\x0B\x00\x0D",
                                       18));
    EXPECT_EQ(reader.ReadIdent(), QStringLiteral("A4"));
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadSet(), QStringList{QStringLiteral("fsBold")});
    EXPECT_EQ(reader.ReadSet(), QStringList());
    reader.ReadNil();
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ComponentReader, NamesMustBeUtf8)
{
    // A name is a length byte followed by UTF-8 bytes, with no tag: 06 counts the six bytes of two
    // three-byte characters.
    TComponentReader good(Hex("06 E6 8A A5 E8 A1 A8"));
    EXPECT_EQ(good.ReadName(QStringLiteral("a name")), QStringLiteral("报表"));
    // A lone continuation byte could not be written back as it was read.
    EXPECT_EQ(ReadError(Hex("02 41 80"), [](auto& r) { r.ReadName(QStringLiteral("a name")); }),
              QStringLiteral("Stream read error at byte offset 0: a name is not valid UTF-8"));
}

TEST(ComponentReader, RemainingIsWhatFollowsTheValues)
{
    // Tag 2 and one byte hold 5, so the reader stands at offset 2 with the two bytes 41 42 left
    // over.
    TComponentReader reader(Hex("02 05 41 42"));
    EXPECT_EQ(reader.ReadInteger(), 5);
    EXPECT_EQ(reader.Position(), 2);
    EXPECT_EQ(reader.Remaining(), QByteArrayView("AB"));
}

// One malformed input: its hex bytes, the reads to attempt on it, and the message the first
// failing read must raise.
struct MalformedCase
{
    const char* name;
    const char* bytes;
    std::function<void(TComponentReader&)> read;
    const char* message; // the whole message the reader raises
};

// Each message names the offset where reading stopped. For StringForReal that is 2, the tag after
// the first integer. For UnendedSet it is 1 + 1 + 6 = 8, where the next member name should begin.
// HugeUtf8String reports 4294967295, so 4-byte lengths are taken as unsigned, and
// WideStringPastEnd shows that a tag 18 length counts UTF-16 units.
const MalformedCase malformedCases[] = {
    {"EmptyData", "", [](auto& r) { r.ReadInteger(); },
     "Stream read error at byte offset 0: expected an integer (tag 2, 3 or 4), found the end of "
     "the data"},
    {"WrongKind", "05 00 00 00 00 00 00 00 A0 02 40", [](auto& r) { r.ReadInteger(); },
     "Stream read error at byte offset 0: expected an integer (tag 2, 3 or 4), found tag 5"},
    {"StringForReal", "02 01 06 00", [](auto& r) { r.ReadInteger(), r.ReadReal(); },
     "Stream read error at byte offset 2: expected a real (tag 2, 3, 4 or 5), found tag 6"},
    {"TruncatedInt16", "03 01", [](auto& r) { r.ReadInteger(); },
     "Stream read error at byte offset 1: expected an integer (tag 2, 3 or 4), found the end of "
     "the data"},
    {"TruncatedReal", "05 00 00 00 00 00 00 00 A0 02", [](auto& r) { r.ReadReal(); },
     "Stream read error at byte offset 1: expected a real (tag 2, 3, 4 or 5), found the end of "
     "the data"},
    {"ShortStringPastEnd", "06 05 41 42", [](auto& r) { r.ReadString(); },
     "Stream read error at byte offset 2: expected a string (tag 6, 12, 18 or 20), found the end "
     "of the data"},
    // The length is checked before any text is allocated.
    {"HugeLongString", "0C FF FF FF 7F 41", [](auto& r) { r.ReadString(); },
     "Stream read error at byte offset 1: a string (tag 6, 12, 18 or 20) of 2147483647 bytes "
     "runs past the end of the data (1 bytes remain)"},
    {"HugeUtf8String", "14 FF FF FF FF", [](auto& r) { r.ReadString(); },
     "Stream read error at byte offset 1: a string (tag 6, 12, 18 or 20) of 4294967295 bytes "
     "runs past the end of the data (0 bytes remain)"},
    // Two bytes per UTF-16 unit: 2 units need 4 bytes, only 3 are there.
    {"WideStringPastEnd", "12 02 00 00 00 41 00 42", [](auto& r) { r.ReadString(); },
     "Stream read error at byte offset 1: a string (tag 6, 12, 18 or 20) of 4 bytes runs past "
     "the end of the data (3 bytes remain)"},
    {"TruncatedLength", "14 01 00", [](auto& r) { r.ReadString(); },
     "Stream read error at byte offset 1: expected a string (tag 6, 12, 18 or 20), found the end "
     "of the data"},
    {"UnendedSet", "0B 06 66 73 42 6F 6C 64", [](auto& r) { r.ReadSet(); },
     "Stream read error at byte offset 8: expected a set member name, found the end of the data"},
    {"UnknownTag", "01 02 07 0A 00", [](auto& r) { r.SkipValue(); },
     "Stream read error at byte offset 3: expected a value, found tag 10"},
    {"UnendedList", "01 02 07", [](auto& r) { r.SkipValue(); },
     "Stream read error at byte offset 3: expected a value, found the end of the data"},
    {"CollectionItemWithoutList", "0E 02 00", [](auto& r) { r.SkipValue(); },
     "Stream read error at byte offset 1: expected a list (tag 1), found tag 2"},
    {"IdentForBoolean", "07 01 58", [](auto& r) { r.ReadBoolean(); },
     "Stream read error at byte offset 0: expected a boolean (tag 8 or 9), found tag 7"},
};

class ReaderMalformed : public testing::TestWithParam<MalformedCase>
{
};

// The whole message must match, offset included, so changing the wording of any reader error means
// updating this table.
TEST_P(ReaderMalformed, RaisesAReadErrorNamingOffsetAndExpectation)
{
    const MalformedCase& c = GetParam();
    EXPECT_EQ(ReadError(Hex(c.bytes), c.read), QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderMalformed, testing::ValuesIn(malformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentReader, NestingIsLimited)
{
    // Builds depth list tags followed by as many list ends, a well-formed nesting of depth levels.
    const auto nested = [](int depth) {
        return QByteArray(depth, '\x01') + QByteArray(depth, '\x00');
    };
    // Exactly MaxStreamNesting levels must skip without error.
    EXPECT_EQ(ReadError(nested(MaxStreamNesting), [](auto& r) { r.SkipValue(); }), QString());
    // The list that opens one level too deep is the one named.
    EXPECT_EQ(ReadError(nested(MaxStreamNesting + 1), [](auto& r) { r.SkipValue(); }),
              QStringLiteral("Stream read error at byte offset %1: lists and collections nest "
                             "deeper than %2 levels")
                  .arg(MaxStreamNesting)
                  .arg(MaxStreamNesting));
    // A million opening tags fail at the same point, without exhausting the stack.
    EXPECT_NE(ReadError(QByteArray(1'000'000, '\x01'), [](auto& r) { r.SkipValue(); }), QString());
}

// Writes twelve top-level values of every kind, counting the collection with its nested item and
// list as one, so twelve skips must reach the end exactly.
TEST(ComponentReader, SkipsEveryKindOfValue)
{
    TComponentWriter w;
    w.WriteInteger(70000);
    w.WriteReal(1.5);
    w.WriteString(QStringLiteral("维修"));
    w.WriteString(QStringLiteral("x"));
    w.WriteStringListEntry(QStringLiteral("维修"));
    w.WriteString(QString(300, u'y'));
    w.WriteIdent(QStringLiteral("A4"));
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteSet({QStringLiteral("fsBold")});
    w.WriteNil();
    w.WriteCollectionBegin();
    w.WriteListBegin();
    w.WriteName(QStringLiteral("Space"));
    w.WriteListBegin();
    w.WriteInteger(1);
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    TComponentReader reader(w.Bytes());
    for (int i = 0; i < 12; ++i)
        reader.SkipValue();
    EXPECT_TRUE(reader.AtEnd());
}
} // namespace
