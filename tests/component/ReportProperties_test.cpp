/*
 * Checks the property tables that describe what a report stores and edits by name. Each table
 * lists its property names in record order, and each enumeration table maps names to the ordinals
 * of its C++ enum. ResolveProperty walks a dotted path from the report table through nested
 * objects and returns the object that owns the last property, together with that property's
 * TPropertyInfo. The tests use the resolved info to read and write values through the objects' own
 * setters, decide which values count as stored defaults, reach collection items through the item
 * table, set a component reference, and expect EConvertError when the info is misused.
 */
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/ReportProperties.h"
#include "component/ReportSource.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"

#include <gtest/gtest.h>

namespace {

// A concrete TReportSource that adds nothing to its base, so the reference test has a real source
// to assign.
class TestSource final : public TReportSource
{
public:
    explicit TestSource(TComponent* owner = nullptr) : TReportSource(owner) {}
};

// Turns a space-separated list into the expected QStringList, so "Enabled Pagination" gives two
// items; Latin-1 is enough because every name listed here is ASCII.
QStringList Split(const char* names)
{
    return QString::fromLatin1(names).split(u' ');
}

TEST(PropertyTables, ListNamesInDeclarationOrder)
{
    struct Row
    {
        const TPropertyTable& table;
        const char* names;
    };
    // The order in which report files hold the records.
    const Row rows[] = {
        {ReportProperties(), "Tag Page ReportSource Detail Bands ColsTitle Columns"},
        {PageProperties(),
         "LeftMargin RightMargin TopMargin BottomMargin PageSize Height Width Orientation"},
        {DetailProperties(), "Arrange Rowspace Font Top Frame ColsLine RowsLine"},
        {BandProperties(), "Text Font Alignment Space BandType"},
        {ColsTitleProperties(),
         "Font TitleArray Print Rowspace EveryPage EveryRow Frame ColsLine RowsLine"},
        {ColumnProperties(),
         "Autoreturn Font Color Width Title FieldName Format Alignment MasterOption"},
        {TitleProperties(), "Color Text Font Alignment"},
        {AutoReturnProperties(), "Enabled Pagination"},
        {MasterOptionProperties(), "Master SingleRow Expression"},
        {FrameProperties(), "Shape pen"},
        {FontProperties(), "Charset Color Height Name Pitch Style"},
        {PenProperties(), "Color Mode Style Width"},
    };
    // Comparing the whole list checks membership and order at once, and the trace names the table
    // so a failing row can be identified.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.table.ClassName().toStdString());
        EXPECT_EQ(row.table.Names(), Split(row.names));
    }
}

TEST(PropertyTables, EnumerationNamesByOrdinal)
{
    struct Row
    {
        const TEnumNames& names;
        const char* values;
    };
    // The position of a name in each list is its ordinal, so "Vertical" is 1 for Arrange and
    // "pmCopy" is 4 for PenMode.
    const Row rows[] = {
        {PageSizeNames(), "A3 A4 A5 B4 B5 CSheet Custom Default Executive Letter"},
        {ArrangeNames(), "Horizontal Vertical"},
        {ShapeNames(), "FBox FBottomLine FLeftLine FRightLine FTopLine"},
        {BandTypeNames(), "ReportTitle DetailHeader DetailFooter PageHeader PageFooter"},
        {AlignmentNames(), "taLeftJustify taRightJustify taCenter"},
        {PrinterOrientationNames(), "poPortrait poLandscape"},
        {PenStyleNames(), "psSolid psDash psDot psDashDot psDashDotDot psClear psInsideFrame"},
        {PenModeNames(), "pmBlack pmWhite pmNop pmNot pmCopy pmNotCopy pmMergePenNot "
                         "pmMaskPenNot pmMergeNotPen pmMaskNotPen pmMerge pmNotMerge pmMask "
                         "pmNotMask pmXor pmNotXor"},
        {FontPitchNames(), "fpDefault fpVariable fpFixed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.names.TypeName().toStdString());
        EXPECT_EQ(QStringList(row.names.Names().begin(), row.names.Names().end()),
                  Split(row.values));
    }
    // Ordinals match the C++ enumerations.
    EXPECT_EQ(PageSizeNames().ValueOf(u"letter"), int(TPageSize::Letter));
    EXPECT_EQ(PenModeNames().ValueOf(u"pmCopy"), int(TPenMode::pmCopy));
    EXPECT_EQ(PenStyleNames().ValueOf(u"psClear"), int(TPenStyle::psClear));
    EXPECT_EQ(BandTypeNames().NameOf(int(TBandType::PageFooter)), QStringLiteral("PageFooter"));
    // Lookups outside the table give nullopt rather than throwing: ordinal 5 is one past the five
    // shapes, and "Diagonal" is no Arrange name.
    EXPECT_EQ(ShapeNames().NameOf(5), std::nullopt);
    EXPECT_EQ(ArrangeNames().ValueOf(u"Diagonal"), std::nullopt);
}

TEST(ResolveProperty, FollowsNestedObjectsAndUsesTheSetters)
{
    TVorletReport report;
    // The path is split on dots and each segment is looked up in the table of the object reached
    // so far, so the result holds the detail's font object, not the report.
    const auto name = ResolveProperty(ReportProperties(), report, u"Detail.Font.Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Object, &report.Detail().Font());
    EXPECT_EQ(name->Property->Kind(), TPropertyKind::String);
    // The write goes through the font's own setter, which is why the change is then visible
    // through report.Detail().Font().
    name->Property->SetString(*name->Object, QStringLiteral("宋体"));
    EXPECT_EQ(report.Detail().Font().Name(), QStringLiteral("宋体"));

    // Page lengths go through the page's setters: ignored until Custom.
    const auto width = ResolveProperty(ReportProperties(), report, u"Page.Width");
    // The lower-case path resolves as well, so segment names are matched without regard to case.
    const auto size = ResolveProperty(ReportProperties(), report, u"page.pagesize");
    ASSERT_TRUE(width && size);
    // The page's Width setter ignores the value while the size is not Custom, so the width stays
    // at 210. Once PageSize is switched to Custom, the same write of 100 takes effect.
    width->Property->SetReal(*width->Object, 100);
    EXPECT_EQ(report.Page().Width(), 210);
    // ValueOfIdent returns an optional ordinal for the identifier, and it is dereferenced here
    // because "Custom" is known to exist.
    size->Property->SetOrdinal(*size->Object, *size->Property->ValueOfIdent(u"Custom"));
    width->Property->SetReal(*width->Object, 100);
    EXPECT_EQ(report.Page().Width(), 100);

    // "pen" is the Frame table's own lower-case name, and the pen width is an ordinal-kind
    // property, so it is written with SetOrdinal.
    const auto pen = ResolveProperty(ReportProperties(), report, u"ColsTitle.Frame.pen.Width");
    ASSERT_TRUE(pen);
    pen->Property->SetOrdinal(*pen->Object, 3);
    EXPECT_EQ(report.ColsTitle().Frame().Pen().Width(), 3);
}

TEST(ResolveProperty, UnknownPathsAreNotFound)
{
    TVorletReport report;
    // The cases are a missing name, a path that continues past a plain value, an empty path, a
    // trailing dot, a leading dot, a collection entered without an item, and an unknown top-level
    // name. Each must give an empty result.
    for (const char16_t* path : {u"Detail.Nothing", u"Detail.Rowspace.X", u"", u"Detail.",
                                 u".Detail", u"Columns.Width", u"Nothing"}) {
        SCOPED_TRACE(QString::fromUtf16(path).toStdString());
        EXPECT_FALSE(ResolveProperty(ReportProperties(), report, path));
    }
}

TEST(PropertyInfo, IdentifiersOfOrdinalKinds)
{
    const TPropertyInfo& color = *TitleProperties().Find(u"Color");
    EXPECT_EQ(color.Kind(), TPropertyKind::Color);
    EXPECT_EQ(color.IdentOf(clWhite), QStringLiteral("clWhite"));
    // With no identifier for this colour, a writer has to fall back to the number.
    EXPECT_EQ(color.IdentOf(0x123456), std::nullopt); // written as a number
    EXPECT_EQ(color.ValueOfIdent(u"clNavy"), clNavy);

    const TPropertyInfo& charset = *FontProperties().Find(u"Charset");
    EXPECT_EQ(charset.IdentOf(GB2312_CHARSET), QStringLiteral("GB2312_CHARSET"));
    EXPECT_EQ(charset.ValueOfIdent(u"DEFAULT_CHARSET"), DEFAULT_CHARSET);

    const TPropertyInfo& print = *ColsTitleProperties().Find(u"Print");
    EXPECT_EQ(print.IdentOf(1), QStringLiteral("True"));
    // Boolean properties use the identifiers True and False, and lower-case "false" still reads as
    // 0.
    EXPECT_EQ(print.ValueOfIdent(u"false"), 0);

    const TPropertyInfo& style = *FontProperties().Find(u"Style");
    const long long boldUnderline = TFontStyle::fsBold | TFontStyle::fsUnderline;
    // Set properties come back as element names in declaration order, whatever order they were
    // given in. An empty set gives an empty list, and one unknown element makes the whole
    // conversion nullopt.
    EXPECT_EQ(style.SetElementNames(boldUnderline),
              (QStringList{QStringLiteral("fsBold"), QStringLiteral("fsUnderline")}));
    EXPECT_EQ(style.SetFromElementNames({QStringLiteral("fsUnderline"), QStringLiteral("fsBold")}),
              boldUnderline);
    EXPECT_EQ(style.SetElementNames(0), QStringList());
    EXPECT_EQ(style.SetFromElementNames({QStringLiteral("fsHeavy")}), std::nullopt);
}

TEST(PropertyInfo, StoredDefaultsAreLeftOut)
{
    TVorletReport report;
    struct Row
    {
        const char16_t* path;
        bool leftOut;
    };
    // leftOut is true where IsStoredDefault reports that the current value is the default a writer
    // skips; the comments give the default each path holds.
    const Row rows[] = {
        {u"Tag", true},                    // 0
        {u"ReportSource", true},           // none
        {u"Detail.Top", true},             // a real of 0
        {u"Detail.Rowspace", false},       // 5
        {u"Detail.Arrange", false},        // enumerations are always written ...
        {u"Detail.Frame.Shape", false},    // ... FBox included
        {u"Detail.Frame.pen.Color", true}, // clBlack
        {u"Detail.ColsLine.Mode", true},   // pmCopy
        {u"Detail.ColsLine.Style", true},  // psSolid
        {u"Detail.RowsLine.Width", true},  // 1
        {u"Detail.Font.Pitch", true},      // fpDefault
        {u"Detail.Font.Height", false},    // always written
        {u"Detail.Font.Style", false},     // an empty set is written
        {u"ColsTitle.TitleArray", true},   // no lines
        {u"ColsTitle.EveryRow", false},    // False is written
        {u"Page.PageSize", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.path).toStdString());
        const auto target = ResolveProperty(ReportProperties(), report, row.path);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->Property->IsStoredDefault(*target->Object), row.leftOut);
    }
    // Raising the width from its default of 1 to 2 makes the same property count as stored.
    report.Detail().RowsLine().SetWidth(2);
    const auto width = ResolveProperty(ReportProperties(), report, u"Detail.RowsLine.Width");
    EXPECT_FALSE(width->Property->IsStoredDefault(*width->Object));
}

TEST(PropertyInfo, CollectionItemsHaveTheirOwnTable)
{
    TVorletReport report;
    const TPropertyInfo& columnsProperty = *ReportProperties().Find(u"Columns");
    ASSERT_EQ(columnsProperty.Kind(), TPropertyKind::Collection);
    // A collection property points to the table of its items, so paths inside a column resolve
    // against ColumnProperties.
    ASSERT_EQ(columnsProperty.Table(), &ColumnProperties());
    // Collection() returns the report's live column list, which is why AddItem shows up in
    // report.Columns().
    TCollection& columns = columnsProperty.Collection(report);
    TCollectionItem& item = columns.AddItem();
    EXPECT_EQ(report.Columns().Count(), 1);

    // The FieldName setter fills the empty title, as it does for code.
    const auto field = ResolveProperty(ColumnProperties(), item, u"FieldName");
    field->Property->SetString(*field->Object, QStringLiteral("JE"));
    EXPECT_EQ(report.Columns()[0].Title().Text(), TStrings{QStringLiteral("JE")});

    const auto text = ResolveProperty(ColumnProperties(), item, u"Title.Text");
    ASSERT_EQ(text->Property->Kind(), TPropertyKind::StringList);
    // A StringList property is replaced as a whole TStrings, and reading it back through Strings()
    // returns the lines in the order they were given.
    text->Property->SetStrings(*text->Object,
                               TStrings{QStringLiteral("金额"), QStringLiteral("元")});
    EXPECT_EQ(report.Columns()[0].Title().Text().Count(), 2);
    EXPECT_EQ(text->Property->Strings(*text->Object).Strings(0), QStringLiteral("金额"));
}

TEST(PropertyInfo, ReportSourceIsAReference)
{
    TVorletReport report;
    TestSource source;
    const TPropertyInfo& reference = *ReportProperties().Find(u"ReportSource");
    reference.SetReference(report, &source);
    EXPECT_EQ(report.ReportSource(), &source);
    EXPECT_EQ(reference.Reference(report), &source);

    TComponent notASource;
    // A component that is not a TReportSource is refused with EConvertError, and the earlier
    // reference stays in place. Passing nullptr then clears the reference.
    EXPECT_THROW(reference.SetReference(report, &notASource), EConvertError);
    EXPECT_EQ(report.ReportSource(), &source);
    reference.SetReference(report, nullptr);
    EXPECT_EQ(report.ReportSource(), nullptr);
}

TEST(PropertyInfo, MisuseIsAClearError)
{
    TVorletReport report;
    const TPropertyInfo& tag = *ReportProperties().Find(u"Tag");
    // Tag is not a real, and the report table's Tag is then applied to the Detail object; both
    // misuses throw rather than reading the wrong data.
    EXPECT_THROW(tag.Real(report), EConvertError);             // wrong kind
    EXPECT_THROW(tag.Ordinal(report.Detail()), EConvertError); // wrong class
}

} // namespace
