// Writing and reading published properties through their tables, on a small
// sample class that has one property of every kind.
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/core/Properties.h"
#include "platform/streaming/PropertyRecords.h"
#include "platform/streaming/PropertyWriter.h"
#include "platform/core/Strings.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace streambytes;

namespace {
// A collection item whose table, ItemTable, gives it a real and a nested object property, so
// collection records carry their own property records inside them.
class TSampleItem : public TCollectionItem
{
public:
    explicit TSampleItem(TCollection* collection) : TCollectionItem(collection) {}
    // Not 0, so that an item read without a Space record shows its default.
    double space = 2;
    TPen pen;
};

class TSampleItems : public TOwnedCollection<TSampleItem>
{
protected:
    // Each item the collection makes comes from here with its member defaults, which is why a read
    // item that has no Space record ends with space 2 and not with the value of an item it
    // replaced.
    std::unique_ptr<TCollectionItem> CreateItem() override
    {
        return std::make_unique<TSampleItem>(this);
    }
};

// Has one property of each kind listed in SampleTable; Tag is not a member here but comes from
// TComponent through Tag and SetTag.
class TSample : public TComponent
{
public:
    using TComponent::TComponent;
    double lengthMm = 0;
    bool visible = true;
    QString text;
    TStrings lines;
    TFont font;
    TSampleItems items;
    // Not owned. It is written as a component name path, and a read never sets it, so it stays
    // null after ApplyTo.
    TComponent* source = nullptr;
};

// The function-local static is built on the first call and shared by every later call, so
// SampleTable's Items property and this table's users all see one table.
const TPropertyTable& ItemTable()
{
    static const TPropertyTable table(
        QStringLiteral("TSampleItem"),
        {RealProperty<TSampleItem>(
             QStringLiteral("Space"), [](const TSampleItem& i) { return i.space; },
             [](TSampleItem& i, double v) { i.space = v; }),
         ObjectProperty<TSampleItem>(QStringLiteral("Pen"), PenProperties(),
                                     [](TSampleItem& i) -> TPersistent& { return i.pen; })});
    return table;
}

const TPropertyTable& SampleTable()
{
    // Records are written in the order of this list: EveryKindOfValue expects Tag, Length,
    // Visible, Text, Lines, Font, Items and then Source.
    static const TPropertyTable table(
        QStringLiteral("TSample"),
        {IntegerProperty<TSample>(QStringLiteral("Tag"), &TSample::Tag, &TSample::SetTag, 0),
         RealProperty<TSample>(
             QStringLiteral("Length"), [](const TSample& s) { return s.lengthMm; },
             [](TSample& s, double v) { s.lengthMm = v; }),
         BooleanProperty<TSample>(
             QStringLiteral("Visible"), [](const TSample& s) { return s.visible; },
             [](TSample& s, bool v) { s.visible = v; }),
         StringProperty<TSample>(
             QStringLiteral("Text"), [](const TSample& s) { return s.text; },
             [](TSample& s, const QString& v) { s.text = v; }),
         StringListProperty<TSample>(
             QStringLiteral("Lines"), [](const TSample& s) -> const TStrings& { return s.lines; },
             [](TSample& s, const TStrings& v) { s.lines = v; }),
         ObjectProperty<TSample>(QStringLiteral("Font"), FontProperties(),
                                 [](TSample& s) -> TPersistent& { return s.font; }),
         CollectionProperty<TSample>(QStringLiteral("Items"), ItemTable(),
                                     [](TSample& s) -> TCollection& { return s.items; }),
         ReferenceProperty<TSample>(
             QStringLiteral("Source"), [](const TSample& s) { return s.source; },
             [](TSample& s, TComponent* c) { s.source = c; })});
    return table;
}

// Writes the sample's records and then the list end that closes every expected stream. ReadRecords
// checks that the reader is at its end, so without that list end nothing written here could be
// read back.
QByteArray Records(const TSample& sample)
{
    TComponentWriter writer;
    WritePropertyRecords(writer, SampleTable(), sample, sample);
    writer.WriteListEnd();
    return writer.Bytes();
}

// Records of a default TFont under "Font.": every property but the pitch at
// its default; the empty style is a set with only its terminator.
const QByteArray defaultFontRecords = Cat({
    S("Font.Charset"), H("07"), S("DEFAULT_CHARSET"), //
    S("Font.Color"), H("07"), S("clWindowText"),      //
    S("Font.Height"), H("02 F5"),                     // -11
    S("Font.Name"), H("06"), S("MS Sans Serif"),      //
    S("Font.Style"), H("0B 00"),                      //
});

TEST(PropertyWriter, DefaultsLeftOutObjectsAsPathsCollectionsAlways)
{
    const TSample sample;
    // Tag 0, Length 0, an empty text and list and no source are left out;
    // Visible has no stored default, so it is written even when True; the
    // empty collection is written too.
    const QByteArray expected = Cat({S("Visible"), H("09"), defaultFontRecords, //
                                     S("Items"), H("0E 00"),                    //
                                     H("00")});
    // The Hex forms are compared rather than the raw bytes, so a mismatch is printed as readable
    // hex.
    EXPECT_EQ(Hex(Records(sample)), Hex(expected));
}

TEST(PropertyWriter, EveryKindOfValue)
{
    TComponent form;
    form.SetName(QStringLiteral("Form1"));
    // The source is owned by form, not by the sample. Its reference is therefore written with the
    // owner's name in front, as Form1.Grid1.
    TComponent source(&form);
    source.SetName(QStringLiteral("Grid1"));
    TSample sample;
    sample.SetTag(-300);
    sample.lengthMm = 10;
    sample.visible = false;
    sample.text = QStringLiteral("维修");
    sample.lines = {QStringLiteral("a"), QStringLiteral("维")};
    sample.font.SetCharset(GB2312_CHARSET);
    sample.font.SetColor(RGBColor(1, 2, 3)); // no name: a number
    sample.font.SetPitch(TFontPitch::fpFixed);
    sample.font.SetStyle(TFontStyle::fsBold | TFontStyle::fsItalic);
    // Add returns a reference to the new item, and the item's properties are set through that
    // reference.
    TSampleItem& item = sample.items.Add();
    item.space = 0; // left out
    item.pen.SetStyle(TPenStyle::psClear);
    sample.source = &source;

    // The parts are concatenated in table order. Inside Items, each item's records are followed by
    // their own list end, and the collection is then closed.
    const QByteArray expected = Cat({
        S("Tag"),
        H("03 D4 FE"), // -300 needs 2 bytes
        S("Length"),
        H("05 00 00 00 00 00 00 00 A0 02 40"), // 10
        S("Visible"),
        H("08"), //
        S("Text"),
        H("12 02 00 00 00 F4 7E EE 4F"), // Chinese: UTF-16
        S("Lines.Strings"),
        H("01 06 01 61 14 03 00 00 00 E7 BB B4 00"), // ASCII, UTF-8
        S("Font.Charset"),
        H("07"),
        S("GB2312_CHARSET"), //
        S("Font.Color"),
        H("04 01 02 03 00"), // 0x030201
        S("Font.Height"),
        H("02 F5"), //
        S("Font.Name"),
        H("06"),
        S("MS Sans Serif"), //
        S("Font.Pitch"),
        H("07"),
        S("fpFixed"), //
        S("Font.Style"),
        H("0B"),
        S("fsBold"),
        S("fsItalic"),
        H("00"), //
        S("Items"),
        H("0E 01"),
        S("Pen.Style"),
        H("07"),
        S("psClear"),
        H("00 00"), //
        S("Source"),
        H("07"),
        S("Form1.Grid1"), // owner-qualified
        H("00"),
    });
    EXPECT_EQ(Hex(Records(sample)), Hex(expected));
}

TEST(PropertyWriter, ReferenceToAComponentOfTheRootIsItsBareName)
{
    TSample sample;
    // Here the sample owns the source, so the reference needs no owner prefix.
    TComponent source(&sample);
    source.SetName(QStringLiteral("Grid1"));
    sample.source = &source;
    EXPECT_TRUE(Records(sample).contains(Cat({S("Source"), H("07"), S("Grid1")})));
    // A component without a name could not be found again: no record.
    source.SetName(QString());
    // Checking that the word "Source" is absent anywhere in the bytes shows that neither the name
    // nor a value for it was written.
    EXPECT_FALSE(Records(sample).contains("Source"));
}

// Each test builds its expected state from these records. The AtEnd check fails the test if any
// bytes, including the final list end, were left unread.
TPropertyRecords ReadRecords(const QByteArray& bytes)
{
    TComponentReader reader(bytes);
    TPropertyRecords records =
        TPropertyRecords::Read(reader, SampleTable(), TRecordScope::Component);
    EXPECT_TRUE(reader.AtEnd());
    return records;
}

TEST(PropertyRecords, RoundTripThroughTheSetters)
{
    TComponent form;
    TComponent source(&form);
    source.SetName(QStringLiteral("Grid1"));
    TSample written;
    written.SetTag(70000);
    written.lengthMm = 12.5;
    written.visible = false;
    // A string outside ASCII, which checks that Text keeps its characters through the string
    // encoding used on write.
    written.text = QStringLiteral("￥0.00");
    // The empty middle entry must survive as its own entry. If it were dropped, the lists would
    // differ in length.
    written.lines = {QStringLiteral("一"), QString(), QStringLiteral("three")};
    written.font.SetColor(clNavy);
    written.font.SetHeight(-16);
    written.font.SetName(QStringLiteral("宋体"));
    written.font.SetStyle(TFontStyle::fsUnderline | TFontStyle::fsStrikeOut);
    // Only the pen width is set on the first item, so its Space record is left out and the read
    // item keeps the default of 2. The second item's space of 7 is written and restored.
    written.items.Add().pen.SetWidth(3);
    written.items.Add().space = 7;
    written.source = &source;

    TSample read;
    // Reads a fresh copy into a default sample, so every checked value has to come from the
    // records and not from the target's state.
    ReadRecords(Records(written)).ApplyTo(read);
    EXPECT_EQ(read.Tag(), 70000);
    EXPECT_EQ(read.lengthMm, 12.5);
    EXPECT_FALSE(read.visible);
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.lines, written.lines);
    EXPECT_TRUE(read.font == written.font);
    ASSERT_EQ(read.items.Count(), 2);
    EXPECT_EQ(read.items[0].pen.Width(), 3);
    EXPECT_EQ(read.items[1].space, 7);
    // References are not resolved: the stream's owner is not there to ask.
    EXPECT_EQ(read.source, nullptr);
}

TEST(PropertyRecords, LeftOutValuesKeepTheTargetsAndEmptyCollectionsItsItems)
{
    TSample target;
    target.lengthMm = 4;
    target.text = QStringLiteral("kept");
    target.items.Add().space = 9;
    // The empty sample's records leave out Length and Text, and its collection is written with no
    // items. None of these change the target.
    const TSample empty;
    ReadRecords(Records(empty)).ApplyTo(target);
    EXPECT_EQ(target.lengthMm, 4);
    EXPECT_EQ(target.text, QStringLiteral("kept"));
    ASSERT_EQ(target.items.Count(), 1);
    EXPECT_EQ(target.items[0].space, 9);
}

// A collection that has items replaces the target's items: the target's two items become one. The
// new item is made by CreateItem, so it has space 2, not the 9 of the item it replaced.
TEST(PropertyRecords, CollectionItemsStartFromTheirDefaults)
{
    TSample written;
    written.items.Add().space = 0; // left out: the new item keeps its own 2
    TSample target;
    target.items.Add().space = 9;
    // A second target item, so the test shows that surplus items are removed and not only
    // overwritten.
    target.items.Add();
    ReadRecords(Records(written)).ApplyTo(target);
    ASSERT_EQ(target.items.Count(), 1);
    EXPECT_EQ(target.items[0].space, 2);
}

TEST(PropertyRecords, AcceptsOtherTagsAndSpellings)
{
    // A real stored as an integer, a colour by number, names in other case,
    // a string list entry as UTF-16, the design position of a component.
    const QByteArray bytes = Cat({
        S("length"),
        H("02 05"), //
        S("FONT.COLOR"),
        H("04 01 02 03 00"), //
        S("Font.Pitch"),
        H("07"),
        S("FPFIXED"), //
        S("Lines.Strings"),
        H("01 12 01 00 00 00 00 4E 00"), // "一"
        S("Left"),
        H("03 10 27"), //
        S("Top"),
        H("02 08"), //
        H("00"),
    });
    TSample read;
    // The bytes hold six records but only four are counted. Left and Top are accepted in component
    // scope and then dropped, so they set nothing on the sample.
    EXPECT_EQ(ReadRecords(bytes).Count(), 4);
    // The bytes are parsed a second time because Count and ApplyTo each use their own freshly read
    // records.
    ReadRecords(bytes).ApplyTo(read);
    EXPECT_EQ(read.lengthMm, 5);
    EXPECT_EQ(read.font.Color(), RGBColor(1, 2, 3));
    EXPECT_EQ(read.font.Pitch(), TFontPitch::fpFixed);
    EXPECT_EQ(read.lines, TStrings{QStringLiteral("一")});
}

// One malformed stream with the exact message its read must raise. The name becomes the gtest
// parameter name, so it must stay made of letters and digits.
struct BadRecordCase
{
    const char* name;
    QByteArray bytes;
    const char* message;
};

// Records whose name cannot be resolved, or whose property cannot take a value, report offset 0,
// the start of the record. Bad values report a later offset, past the name.
const BadRecordCase badRecordCases[] = {
    {"UnknownProperty", Cat({S("Foo"), H("02 01 00")}),
     "Stream read error at byte offset 0: property \"Foo\" does not exist in TSample"},
    {"UnknownNestedProperty", Cat({S("Font.Foo"), H("02 01 00")}),
     "Stream read error at byte offset 0: property \"Font.Foo\" does not exist in TSample"},
    {"PathThroughAValue", Cat({S("Length.Foo"), H("02 01 00")}),
     "Stream read error at byte offset 0: property \"Length.Foo\" does not exist in TSample"},
    {"EmptySegment", Cat({S("Font..Name"), H("02 01 00")}),
     "Stream read error at byte offset 0: property \"Font..Name\" does not exist in TSample"},
    {"ObjectWithAValue", Cat({S("Font"), H("02 01 00")}),
     "Stream read error at byte offset 0: \"Font\" is an object and has no value of its own "
     "(property \"Font\")"},
    {"ListWithoutStrings", Cat({S("Lines"), H("01 00 00")}),
     "Stream read error at byte offset 0: string list \"Lines\" is stored as \"Lines.Strings\" "
     "(property \"Lines\")"},
    {"WrongKind", Cat({S("Length"), H("06"), S("x"), H("00")}),
     "Stream read error at byte offset 7: expected a real (tag 2, 3, 4 or 5), found tag 6 "
     "(property \"Length\")"},
    {"InfiniteReal", Cat({S("Length"), H("05 00 00 00 00 00 00 00 80 FF 7F 00")}),
     "Stream read error at byte offset 7: expected a finite real (property \"Length\")"},
    {"UnknownEnumValue", Cat({S("Font.Pitch"), H("07"), S("fp"), H("00")}),
     "Stream read error at byte offset 11: \"fp\" is not a value of TFontPitch (property "
     "\"Font.Pitch\")"},
    {"EnumNumberOutOfRange", Cat({S("Font.Pitch"), H("02 03 00")}),
     "Stream read error at byte offset 11: 3 is not a value of TFontPitch (property "
     "\"Font.Pitch\")"},
    {"CharsetOutOfRange", Cat({S("Font.Charset"), H("03 00 01 00")}),
     "Stream read error at byte offset 13: 256 is not a value of TFontCharset (property "
     "\"Font.Charset\")"},
    {"UnknownColor", Cat({S("Font.Color"), H("07"), S("clFoo"), H("00")}),
     "Stream read error at byte offset 11: \"clFoo\" is not a value of TColor (property "
     "\"Font.Color\")"},
    {"UnknownStyle", Cat({S("Font.Style"), H("0B"), S("fsFoo"), H("00 00")}),
     "Stream read error at byte offset 11: [fsFoo] is not a set of TFontStyle (property "
     "\"Font.Style\")"},
    {"ItemWithUnknownProperty", Cat({S("Items"), H("0E 01"), S("Foo"), H("02 01 00 00 00")}),
     "Stream read error at byte offset 8: property \"Foo\" does not exist in TSampleItem "
     "(property \"Items\")"},
    // "Left" and "Top" belong to the component, not to its items.
    {"DesignPositionInAnItem", Cat({S("Items"), H("0E 01"), S("Left"), H("02 01 00 00 00")}),
     "Stream read error at byte offset 8: property \"Left\" does not exist in TSampleItem "
     "(property \"Items\")"},
    {"NestedListInAStringList", Cat({S("Lines.Strings"), H("01 01 00 00 00")}),
     "Stream read error at byte offset 15: expected a string (tag 6, 12, 18 or 20), found tag 1 "
     "(property \"Lines.Strings\")"},
    {"MissingEnd", Cat({S("Tag"), H("02 01")}),
     "Stream read error at byte offset 6: expected a value, found the end of the data"},
};

class PropertyRecordsBad : public testing::TestWithParam<BadRecordCase>
{
};

// Only EReadError is caught, so any other exception fails the test through gtest. The message is
// compared in full, including the offset and the property path.
TEST_P(PropertyRecordsBad, RaisesAReadError)
{
    TComponentReader reader(GetParam().bytes);
    try {
        TPropertyRecords::Read(reader, SampleTable(), TRecordScope::Component);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        // fromUtf8 decodes the expected text the same way for every case, so the comparison is on
        // the message text itself.
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().message));
    }
}

// The lambda names each instance after its case, as in
// Cases/PropertyRecordsBad.RaisesAReadError/UnknownProperty.
INSTANTIATE_TEST_SUITE_P(Cases, PropertyRecordsBad, testing::ValuesIn(badRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
