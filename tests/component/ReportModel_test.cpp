/*
 * Tests a report model with GoogleTest, covering its defaults, the columns and bands it owns, and
 * the fonts a new column takes from it. It also checks what each Assign copies or keeps, the link
 * to a report source that must clear itself, and event handlers stored as callables. Each test
 * builds its own reports on the stack or heap, so no state carries from one test to the next.
 * Fonts are compared by value throughout, so the tests can tell a copied font from a shared one or
 * a default.
 */
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/ReportSource.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A minimal concrete subclass that only forwards the optional owner, so tests can make sources
// that either stand alone or belong to a parent component.
class TestSource final : public TReportSource
{
public:
    explicit TestSource(TComponent* owner = nullptr) : TReportSource(owner) {}
};

// Builds a font that differs from a default TFont in name, height and colour, so an equality check
// shows which font a target really received.
TFont MakeFont(const QString& name, int height, TColor color)
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetColor(color);
    return font;
}

// Pens and fonts are compared with default-constructed objects rather than spelled-out values, so
// the test holds whatever those defaults are.
TEST(NewReport, StartsWithTheDefinedDefaults)
{
    const TVorletReport report;
    EXPECT_EQ(report.Page().PageSize(), TPageSize::A4);
    EXPECT_EQ(report.Page().Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(report.Page().LeftMargin(), 10);
    EXPECT_EQ(report.Page().BottomMargin(), 10);

    const TDetail& detail = report.Detail();
    EXPECT_EQ(detail.Arrange(), TArrange::Horizontal);
    EXPECT_EQ(detail.Rowspace(), 5);
    EXPECT_EQ(detail.Top(), 0);
    EXPECT_EQ(detail.Frame().Shape(), TShape::FBox);
    EXPECT_EQ(detail.Frame().Pen(), TPen());
    EXPECT_EQ(detail.ColsLine(), TPen());
    EXPECT_EQ(detail.RowsLine(), TPen());
    EXPECT_EQ(detail.Font(), TFont());

    const TColsTitle& titles = report.ColsTitle();
    EXPECT_TRUE(titles.Print());
    EXPECT_EQ(titles.Rowspace(), 5);
    EXPECT_FALSE(titles.EveryPage());
    EXPECT_FALSE(titles.EveryRow());
    EXPECT_EQ(titles.Frame().Shape(), TShape::FBox);
    EXPECT_TRUE(titles.TitleArray().IsEmpty());
    EXPECT_EQ(titles.Font(), TFont());

    EXPECT_EQ(report.Columns().Count(), 0);
    EXPECT_EQ(report.Bands().Count(), 0);
    EXPECT_TRUE(report.RowStore().IsEmpty());
    EXPECT_EQ(report.ReportSource(), nullptr);
    EXPECT_FALSE(report.OnPrintDetail());
    EXPECT_FALSE(report.BeforePrint());
    EXPECT_FALSE(report.AfterPrint());
}

// Both collections report the report itself as owner, and Columns also reaches back to the report
// through Report(), which columns need in order to read the report's fonts.
TEST(NewReport, CollectionsBelongToTheReport)
{
    TVorletReport report;
    EXPECT_EQ(report.Columns().GetOwner(), &report);
    EXPECT_EQ(report.Bands().GetOwner(), &report);
    EXPECT_EQ(&report.Columns().Report(), &report);
}

TEST(Band, NewBandDefaultsAndDisplayName)
{
    TVorletReport report;
    TBand& band = report.Bands().Add();
    EXPECT_EQ(band.Alignment(), TAlignment::taCenter);
    EXPECT_EQ(band.Space(), 2);
    EXPECT_EQ(band.BandType(), TBandType::ReportTitle);
    EXPECT_TRUE(band.Text().isEmpty());
    EXPECT_EQ(band.Font(), TFont());
    // With empty text the display name falls back to "Item"; once text is set, the text itself is
    // shown.
    EXPECT_EQ(band.GetDisplayName(), QStringLiteral("Item"));
    band.SetText(QStringLiteral("第|#|页"));
    EXPECT_EQ(band.GetDisplayName(), QStringLiteral("第|#|页"));
}

TEST(Column, NewColumnDefaultsAndDisplayName)
{
    TVorletReport report;
    TColumn& column = report.Columns().Add();
    EXPECT_EQ(column.Width(), 64);
    EXPECT_EQ(column.Color(), clWhite);
    EXPECT_EQ(column.Title().Color(), clWhite);
    EXPECT_EQ(column.Alignment(), TAlignment::taCenter);
    EXPECT_EQ(column.Title().Alignment(), TAlignment::taCenter);
    EXPECT_TRUE(column.Title().Text().IsEmpty());
    EXPECT_TRUE(column.FieldName().isEmpty());
    EXPECT_TRUE(column.Format().isEmpty());
    EXPECT_FALSE(column.Autoreturn().Enabled());
    EXPECT_FALSE(column.Autoreturn().Pagination());
    EXPECT_FALSE(column.MasterOption().Master());
    EXPECT_FALSE(column.MasterOption().SingleRow());
    EXPECT_TRUE(column.MasterOption().Expression().isEmpty());
    EXPECT_EQ(column.GetDisplayName(), QStringLiteral("Item"));
    // Index follows insertion order: the first Add gives 0 and the next gives 1.
    EXPECT_EQ(column.Index(), 0);
    EXPECT_EQ(report.Columns().Add().Index(), 1);
}

// The fonts are copied when Add runs, not referenced: changing the report's fonts afterwards
// through the non-const Font() accessors leaves the column's fonts equal to the fonts captured
// earlier.
TEST(Column, NewColumnCopiesTheReportsFontsAtThatMoment)
{
    TVorletReport report;
    const TFont detailFont = MakeFont(QStringLiteral("宋体"), -15, clNavy);
    const TFont titleFont = MakeFont(QStringLiteral("隶书"), -20, clRed);
    report.Detail().SetFont(detailFont);
    report.ColsTitle().SetFont(titleFont);

    TColumn& column = report.Columns().Add();
    EXPECT_EQ(column.Font(), detailFont);
    EXPECT_EQ(column.Title().Font(), titleFont);

    // Later changes of the report's fonts do not reach the column.
    report.Detail().Font().SetName(QStringLiteral("Arial"));
    report.ColsTitle().Font().SetHeight(-30);
    EXPECT_EQ(column.Font(), detailFont);
    EXPECT_EQ(column.Title().Font(), titleFont);
}

// Trace: the title starts empty, so SetFieldName("A") sets it to {"A"}; SetFieldName("B") then
// changes only the field name, because the title is no longer empty.
TEST(Column, FieldNameFillsOnlyAnEmptyTitle)
{
    TVorletReport report;
    TColumn& column = report.Columns().Add();
    column.SetFieldName(QStringLiteral("A"));
    EXPECT_EQ(column.Title().Text(), TStrings{QStringLiteral("A")});
    EXPECT_EQ(column.GetDisplayName(), QStringLiteral("A"));
    column.SetFieldName(QStringLiteral("B"));
    EXPECT_EQ(column.FieldName(), QStringLiteral("B"));
    EXPECT_EQ(column.Title().Text(), TStrings{QStringLiteral("A")});

    // A title set before the field name is never overwritten by it.
    TColumn& titled = report.Columns().Add();
    titled.Title().SetText(TStrings{QStringLiteral("金额")});
    titled.SetFieldName(QStringLiteral("JE"));
    EXPECT_EQ(titled.Title().Text(), TStrings{QStringLiteral("金额")});
}

// Setters store copies: editing the local font or list after the call does not change the report,
// so the report keeps two title lines, not three.
TEST(Setters, OwnedObjectsCopyAndStayTheReports)
{
    TVorletReport report;
    TFont font = MakeFont(QStringLiteral("宋体"), -12, clBlue);
    report.Detail().SetFont(font);
    font.SetName(QStringLiteral("Arial"));
    EXPECT_EQ(report.Detail().Font().Name(), QStringLiteral("宋体"));

    TStrings lines{QStringLiteral("a"), QStringLiteral("b")};
    report.ColsTitle().SetTitleArray(lines);
    lines.Add(QStringLiteral("c"));
    EXPECT_EQ(report.ColsTitle().TitleArray().Count(), 2);
}

// Fills a column with settings that differ from a new column's.
void Customise(TColumn& column, const QString& field)
{
    column.SetFieldName(field);
    // The first title line is derived from the field name, so the two customised columns in the
    // assign test have different titles ("A!" and "B!").
    column.Title().SetText(TStrings{field + QStringLiteral("!"), QStringLiteral("2nd")});
    column.Title().SetColor(clYellow);
    column.Title().SetAlignment(TAlignment::taLeftJustify);
    column.Title().SetFont(MakeFont(QStringLiteral("黑体"), -13, clGreen));
    column.SetColor(clAqua);
    column.SetWidth(120);
    column.SetFormat(QStringLiteral("￥0.00"));
    column.SetAlignment(TAlignment::taRightJustify);
    column.Autoreturn().SetEnabled(true);
    column.Autoreturn().SetPagination(true);
    column.MasterOption().SetMaster(true);
    column.MasterOption().SetSingleRow(true);
    column.MasterOption().SetExpression(QStringLiteral("SUM(B)"));
    column.SetFont(MakeFont(QStringLiteral("Courier"), -9, clMaroon));
}

// Columns copied into another report take every setting from the source except the column font,
// which becomes the target report's detail font.
TEST(ColumnsAssign, CopiesEverySettingButKeepsTheTargetReportsFont)
{
    TVorletReport source;
    Customise(source.Columns().Add(), QStringLiteral("A"));
    Customise(source.Columns().Add(), QStringLiteral("B"));

    TVorletReport target;
    const TFont targetFont = MakeFont(QStringLiteral("宋体"), -15, clNavy);
    target.Detail().SetFont(targetFont);
    // Three existing target columns against two source columns show that SetColumns replaces the
    // collection: the count ends at 2, not 5 or 3.
    for (int i = 0; i < 3; ++i)
        target.Columns().Add();

    target.SetColumns(source.Columns());
    ASSERT_EQ(target.Columns().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TColumn& from = source.Columns()[i];
        const TColumn& to = target.Columns()[i];
        EXPECT_EQ(to.FieldName(), from.FieldName());
        EXPECT_EQ(to.Title().Text(), from.Title().Text());
        EXPECT_EQ(to.Title().Color(), clYellow);
        EXPECT_EQ(to.Title().Alignment(), TAlignment::taLeftJustify);
        EXPECT_EQ(to.Title().Font(), from.Title().Font()); // the title's font is copied
        EXPECT_EQ(to.Color(), clAqua);
        EXPECT_EQ(to.Width(), 120);
        EXPECT_EQ(to.Format(), QStringLiteral("￥0.00"));
        EXPECT_EQ(to.Alignment(), TAlignment::taRightJustify);
        EXPECT_TRUE(to.Autoreturn().Enabled());
        EXPECT_TRUE(to.Autoreturn().Pagination());
        EXPECT_TRUE(to.MasterOption().Master());
        EXPECT_TRUE(to.MasterOption().SingleRow());
        EXPECT_EQ(to.MasterOption().Expression(), QStringLiteral("SUM(B)"));
        EXPECT_EQ(to.Font(), targetFont); // not the source column's
    }
}

TEST(ColumnsAssign, ColumnAssignLeavesFontAndTitleWins)
{
    TVorletReport report;
    TColumn& source = report.Columns().Add();
    source.SetFieldName(QStringLiteral("A"));
    source.Title().Text().Clear(); // a field name with an empty title
    TColumn& target = report.Columns().Add();
    const TFont targetFont = MakeFont(QStringLiteral("Arial"), -8, clBlack);
    // Setting the target's own font first lets the test show that Assign between columns leaves
    // the column font alone, even within the same report.
    target.SetFont(targetFont);

    target.Assign(source);
    EXPECT_EQ(target.FieldName(), QStringLiteral("A"));
    // The field name fills the empty title first; the title then copied over
    // it is the source's, which is empty.
    EXPECT_TRUE(target.Title().Text().IsEmpty());
    EXPECT_EQ(target.Font(), targetFont);
}

// Two bands already in the target are discarded, and the single source band is rebuilt with every
// field, including a fractional space of 4.5.
TEST(BandsAssign, RebuildsTheBandsWithEverySetting)
{
    TVorletReport source;
    TBand& band = source.Bands().Add();
    band.SetText(QStringLiteral("报表"));
    band.SetFont(MakeFont(QStringLiteral("华文中宋"), -24, clRed));
    band.SetAlignment(TAlignment::taRightJustify);
    band.SetSpace(4.5);
    band.SetBandType(TBandType::PageFooter);

    TVorletReport target;
    target.Bands().Add();
    target.Bands().Add();
    target.SetBands(source.Bands());
    ASSERT_EQ(target.Bands().Count(), 1);
    const TBand& copy = target.Bands()[0];
    EXPECT_EQ(copy.Text(), QStringLiteral("报表"));
    EXPECT_EQ(copy.Font(), band.Font());
    EXPECT_EQ(copy.Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(copy.Space(), 4.5);
    EXPECT_EQ(copy.BandType(), TBandType::PageFooter);
}

// ColsTitle::Assign copies the title lines, flags, row spacing, frame and both line pens, but the
// target keeps its own font, here still the default.
TEST(SettingsAssign, ColsTitleCopiesAllButFont)
{
    TColsTitle source;
    source.SetFont(MakeFont(QStringLiteral("隶书"), -20, clRed));
    source.SetTitleArray(TStrings{QStringLiteral("一|二")});
    source.SetPrint(false);
    source.SetRowspace(3);
    source.SetEveryPage(true);
    source.SetEveryRow(true);
    source.Frame().SetShape(TShape::FTopLine);
    source.Frame().Pen().SetWidth(3);
    source.ColsLine().SetStyle(TPenStyle::psClear);
    source.RowsLine().SetColor(clRed);

    TColsTitle target;
    target.Assign(source);
    EXPECT_EQ(target.Font(), TFont());
    EXPECT_EQ(target.TitleArray(), source.TitleArray());
    EXPECT_FALSE(target.Print());
    EXPECT_EQ(target.Rowspace(), 3);
    EXPECT_TRUE(target.EveryPage());
    EXPECT_TRUE(target.EveryRow());
    EXPECT_EQ(target.Frame().Shape(), TShape::FTopLine);
    EXPECT_EQ(target.Frame().Pen().Width(), 3);
    EXPECT_EQ(target.ColsLine().Style(), TPenStyle::psClear);
    EXPECT_EQ(target.RowsLine().Color(), clRed);
}

// Unlike ColsTitle, Detail::Assign copies the font as well as the arrangement, spacing, top, frame
// and line pens.
TEST(SettingsAssign, DetailCopiesEverything)
{
    TDetail source;
    source.SetArrange(TArrange::Vertical);
    source.SetRowspace(1.5);
    source.SetFont(MakeFont(QStringLiteral("宋体"), -9, clGray));
    source.SetTop(12);
    source.Frame().SetShape(TShape::FLeftLine);
    source.ColsLine().SetWidth(2);
    source.RowsLine().SetMode(TPenMode::pmXor);

    TDetail target;
    target.Assign(source);
    EXPECT_EQ(target.Arrange(), TArrange::Vertical);
    EXPECT_EQ(target.Rowspace(), 1.5);
    EXPECT_EQ(target.Font(), source.Font());
    EXPECT_EQ(target.Top(), 12);
    EXPECT_EQ(target.Frame().Shape(), TShape::FLeftLine);
    EXPECT_EQ(target.ColsLine().Width(), 2);
    EXPECT_EQ(target.RowsLine().Mode(), TPenMode::pmXor);
}

// Each row pairs an Assign call with the exact EConvertError message expected, in the form "Cannot
// assign a <source class> to a <target class>". This covers the settings classes, items of
// different collections and the collections themselves.
TEST(SettingsAssign, UnrelatedSourcesAreRefusedWithTheirClassNames)
{
    TVorletReport report;
    TDetail detail;
    TColsTitle colsTitle;
    TTitle title;
    TColumn& column = report.Columns().Add();
    TBand& band = report.Bands().Add();
    const TFont font;
    // The lambdas capture the objects by reference, so each call acts on the objects declared
    // above instead of on copies.
    struct Row
    {
        std::function<void()> assign;
        const char* message;
    };
    const Row rows[] = {
        {[&] { detail.Assign(font); }, "Cannot assign a TFont to a TDetail"},
        {[&] { colsTitle.Assign(detail); }, "Cannot assign a TDetail to a TColsTitle"},
        {[&] { title.Assign(font); }, "Cannot assign a TFont to a TTitle"},
        {[&] { column.Assign(band); }, "Cannot assign a TBand to a TColumn"},
        {[&] { band.Assign(column); }, "Cannot assign a TColumn to a TBand"},
        {[&] { report.Columns().Assign(report.Bands()); }, "Cannot assign a TBands to a TColumns"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        try {
            row.assign();
            // Reached only when the call returns normally; any exception type other than
            // EConvertError escapes the loop and fails the test through GoogleTest.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(row.message));
        }
    }
}

// These smaller settings objects neither throw on an unrelated source nor change their values,
// unlike the classes in the test above.
TEST(SettingsAssign, SmallSettingsIgnoreUnrelatedSources)
{
    const TFont font;
    TAutoReturn autoreturn;
    autoreturn.SetEnabled(true);
    EXPECT_NO_THROW(autoreturn.Assign(font));
    EXPECT_TRUE(autoreturn.Enabled());

    TFrame frame;
    frame.SetShape(TShape::FRightLine);
    EXPECT_NO_THROW(frame.Assign(font));
    EXPECT_EQ(frame.Shape(), TShape::FRightLine);

    TMasterOption option;
    option.SetExpression(QStringLiteral("A+B"));
    EXPECT_NO_THROW(option.Assign(font));
    EXPECT_EQ(option.Expression(), QStringLiteral("A+B"));
}

// Deleting the source must clear the report's pointer; otherwise ReportSource() would return a
// dangling pointer.
TEST(ReportSource, DestroyingTheSourceLeavesTheReportWithout)
{
    TVorletReport report;
    auto* source = new TestSource;
    report.SetReportSource(source);
    EXPECT_EQ(report.ReportSource(), source);
    delete source;
    EXPECT_EQ(report.ReportSource(), nullptr);
}

// Same as above, but the report and the source share a parent component, and the source is deleted
// directly rather than by that parent.
TEST(ReportSource, SiblingSourceDestroyedByItsOwner)
{
    TComponent window;
    auto* report = new TVorletReport(&window);
    auto* source = new TestSource(&window);
    report->SetReportSource(source);
    delete source;
    EXPECT_EQ(report->ReportSource(), nullptr);
}

// After a replacement, deleting the first source must not clear the link to the second one, which
// the report still uses.
TEST(ReportSource, ReplacedSourceNoLongerConcernsTheReport)
{
    TVorletReport report;
    auto* first = new TestSource;
    TestSource second;
    report.SetReportSource(first);
    report.SetReportSource(&second);
    delete first;
    EXPECT_EQ(report.ReportSource(), &second);
}

TEST(ReportSource, SourceOutlivingTheReportIsUnharmed)
{
    TestSource source;
    {
        TVorletReport report;
        report.SetReportSource(&source);
    }
    SUCCEED(); // the source forgets the destroyed report (checked by the sanitizers)
}

// The detail handler receives the row count by value but the cells and canPrint by reference, so
// it can rewrite cells and suppress a row. Here row count 7 turns cell "x" into "7", and canPrint
// comes back false.
TEST(Events, HandlersAreCallables)
{
    TVorletReport report;
    std::vector<QString> seen;
    report.SetOnPrintDetail([&](int rowCount, std::vector<QString>& cols, bool& canPrint) {
        seen.push_back(cols.at(0));
        cols[0] = QString::number(rowCount);
        canPrint = false;
    });
    std::vector<QString> cells{QStringLiteral("x")};
    bool canPrint = true;
    // The stored handler is invoked directly, without printing anything, to check the signature
    // and that arguments passed by reference come back changed.
    report.OnPrintDetail()(7, cells, canPrint);
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("x")});
    EXPECT_EQ(cells[0], QStringLiteral("7"));
    EXPECT_FALSE(canPrint);

    // BeforePrint hands its handler the sender as a TComponent reference; passing the report
    // itself makes the captured pointer equal &report.
    TComponent* sender = nullptr;
    report.SetBeforePrint([&](TComponent& s) { sender = &s; });
    report.BeforePrint()(report);
    EXPECT_EQ(sender, &report);
}

} // namespace
