/*
 * Tests the report file format. Saving writes a property stream: a signature, the class name and
 * the report's name, then a record per stored setting, collections as lists of items, and two
 * closing zero bytes. The report's rows follow as GBK text lines. Expected streams are built from
 * small byte helpers and compared in hex. Round trips check that a loaded report saves back byte
 * for byte. Files from other writers must load. ReportFileRefuse checks that each refused file
 * leaves the report's name, settings, rows and source as they were.
 */
#include "component/Band.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/ReportFile.h"
#include "component/ReportSource.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Font.h"
#include "platform/printing/Printer.h"
#include "platform/streaming/Gbk.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace streambytes;

namespace {
// The least concrete report source, so a test can name a source, give it an owner and attach it to
// a report.
class TestSource final : public TReportSource
{
public:
    explicit TestSource(TComponent* owner = nullptr) : TReportSource(owner) {}
};

// Saves into an in-memory buffer and returns what was written.
QByteArray Save(TVorletReport& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveReportToStream(report, buffer);
    return bytes;
}

void Load(TVorletReport& report, const QByteArray& bytes)
{
    // QBuffer needs a non-const array, so it reads a local copy of the bytes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    LoadReportFromStream(report, buffer);
}

void AddRow(TVorletReport& report, std::initializer_list<QString> cells)
{
    const std::vector<QString> row(cells);
    report.RowStore().AddRow(row);
}

// 80-bit reals of the figures used below: value = mantissa × 2^(exponent − 16383 − 63).
const QByteArray real2 = H("05 00 00 00 00 00 00 00 80 00 40");   // 1.0 × 2^1
const QByteArray real5 = H("05 00 00 00 00 00 00 00 A0 01 40");   // 1.25 × 2^2
const QByteArray real10 = H("05 00 00 00 00 00 00 00 A0 02 40");  // 1.25 × 2^3
const QByteArray real80 = H("05 00 00 00 00 00 00 00 A0 05 40");  // 1.25 × 2^6
const QByteArray real100 = H("05 00 00 00 00 00 00 00 C8 05 40"); // 1.5625 × 2^6
const QByteArray real210 = H("05 00 00 00 00 00 00 00 D2 06 40"); // 1.640625 × 2^7
const QByteArray real297 = H("05 00 00 00 00 00 00 80 94 07 40"); // 1.16015625 × 2^8

// Enum-like values such as A4, taCenter or clWindowText are written as identifiers, which is how
// the expected streams spell them.
QByteArray Ident(const char* name)
{
    return H("07") + S(name);
}

// A default font: charset and colour by name, Height -11, the name, no style.
QByteArray DefaultFont(const QString& path, const QByteArray& style = H("0B 00"))
{
    return Cat({S(path + "Charset"), Ident("DEFAULT_CHARSET"), //
                S(path + "Color"), Ident("clWindowText"),      //
                S(path + "Height"), H("02 F5"),                //
                S(path + "Name"), H("06"), S("MS Sans Serif"), //
                S(path + "Style"), style});
}

// The head of every report stream, and its two closing zero bytes.
QByteArray Stream(const char* name, const QByteArray& records)
{
    return Cat({QByteArray("TPF0"), S("TVorletReport"), S(name), records, H("00 00")});
}

QByteArray PageRecords(const QByteArray& sizeRecords)
{
    // Each margin is 10, then the size records the test passes, then the orientation, in the order
    // the writer uses.
    return Cat({S("Page.LeftMargin"), real10, S("Page.RightMargin"), real10, //
                S("Page.TopMargin"), real10, S("Page.BottomMargin"), real10, //
                sizeRecords, S("Page.Orientation"), Ident("poPortrait")});
}

const QByteArray detailRecords = Cat({
    S("Detail.Arrange"),
    Ident("Horizontal"),
    S("Detail.Rowspace"),
    real5,
    DefaultFont("Detail.Font."),
    // Top 0 and the default pens are left out; the frame shape is always written.
    S("Detail.Frame.Shape"),
    Ident("FBox"),
});

// Two booleans differ in their byte here, Print against EveryPage and EveryRow, which Customise
// later turns over.
const QByteArray colsTitleRecords = Cat({
    DefaultFont("ColsTitle.Font."),
    S("ColsTitle.Print"),
    H("09"),
    S("ColsTitle.Rowspace"),
    real5, //
    S("ColsTitle.EveryPage"),
    H("08"),
    S("ColsTitle.EveryRow"),
    H("08"),
    S("ColsTitle.Frame.Shape"),
    Ident("FBox"),
});

// ---- Writing ----------------------------------------------------------------

TEST(ReportFileWrite, DefaultReport)
{
    TVorletReport report;
    report.SetName(QStringLiteral("VorletReport1"));
    // A4 portrait, 10 mm margins; Tag 0 and no source are left out; the empty
    // collections are written; no rows follow.
    const QByteArray expected = Stream(
        "VorletReport1",
        Cat({PageRecords(Cat({S("Page.PageSize"), Ident("A4"), S("Page.Height"), real297,
                              S("Page.Width"), real210})),
             detailRecords, S("Bands"), H("0E 00"), colsTitleRecords, S("Columns"), H("0E 00")}));
    // Compared in hex so a mismatch shows which bytes differ.
    EXPECT_EQ(Hex(Save(report)), Hex(expected));
}

TEST(ReportFileWrite, StartsWithSignatureClassNameAndTheFirstMargin)
{
    TVorletReport report;
    report.SetName(QStringLiteral("VorletReport2"));
    // The head is spelt out byte by byte instead of through the helpers, so a fault the helpers
    // share with the writer still shows.
    const QByteArray head =
        Cat({H("54 50 46 30"), H("0D"), QByteArray("TVorletReport"), H("0D"),
             QByteArray("VorletReport2"), H("0F"), QByteArray("Page.LeftMargin"),
             H("05 00 00 00 00 00 00 00 A0 02 40")});
    EXPECT_EQ(Hex(Save(report).left(head.size())), Hex(head));
}

TEST(ReportFileWrite, ChineseTextsCustomPageBoldItalicFontAndRows)
{
    TVorletReport report;
    report.SetName(QStringLiteral("Report2"));
    report.Page().SetPageSize(TPageSize::Custom);
    report.Page().SetHeight(100);
    report.Page().SetWidth(80);
    TBand& band = report.Bands().Add();
    band.SetText(QStringLiteral("维修企业名称"));
    band.Font().SetStyle(TFontStyle::fsBold | TFontStyle::fsItalic);
    TColumn& column = report.Columns().Add();
    column.SetFieldName(QStringLiteral("Amount"));
    column.SetFormat(QStringLiteral("￥0.00"));
    column.SetWidth(100);
    AddRow(report, {QStringLiteral("维修"), QStringLiteral("12.5")});

    const QByteArray bandItem = Cat({
        // Six Chinese characters: 18 UTF-8 bytes is not less than 2 × 6, so UTF-16.
        S("Text"),
        H("12 06 00 00 00 F4 7E EE 4F 01 4F 1A 4E 0D 54 F0 79"),
        DefaultFont("Font.", Cat({H("0B"), S("fsBold"), S("fsItalic"), H("00")})),
        S("Alignment"),
        Ident("taCenter"),
        S("Space"),
        real2,
        S("BandType"),
        Ident("ReportTitle"),
    });
    const QByteArray columnItem = Cat({
        S("Autoreturn.Enabled"),
        H("08"),
        S("Autoreturn.Pagination"),
        H("08"),
        DefaultFont("Font."),
        S("Color"),
        Ident("clWhite"),
        S("Width"),
        H("02 64"),
        S("Title.Color"),
        Ident("clWhite"),
        // The field name filled the empty title; list lines are ASCII or UTF-8.
        S("Title.Text.Strings"),
        H("01 06"),
        S("Amount"),
        H("00"),
        DefaultFont("Title.Font."),
        S("Title.Alignment"),
        Ident("taCenter"),
        S("FieldName"),
        H("06"),
        S("Amount"),
        // "￥0.00": 7 UTF-8 bytes against 2 × 5, so UTF-8.
        S("Format"),
        H("14 07 00 00 00 EF BF A5 30 2E 30 30"), //
        S("Alignment"),
        Ident("taCenter"), //
        S("MasterOption.Master"),
        H("08"),
        S("MasterOption.SingleRow"),
        H("08"),
    });
    // Each collection ends its single item and the list with zero bytes, and the rows come after
    // the stream's own end.
    const QByteArray expected = Cat({
        Stream("Report2",
               Cat({PageRecords(Cat({S("Page.PageSize"), Ident("Custom"), S("Page.Height"), real100,
                                     S("Page.Width"), real80})),
                    detailRecords, S("Bands"), H("0E 01"), bandItem, H("00 00"), colsTitleRecords,
                    S("Columns"), H("0E 01"), columnItem, H("00 00")})),
        // "┆维修┆12.5" in GBK, then CR LF.
        H("A9 AA CE AC D0 DE A9 AA 31 32 2E 35 0D 0A"),
    });
    EXPECT_EQ(Hex(Save(report)), Hex(expected));
}

TEST(ReportFileWrite, SourceAsAReferenceName)
{
    TComponent form;
    form.SetName(QStringLiteral("Form1"));
    auto* source = new TestSource(&form);
    source->SetName(QStringLiteral("DBGridSource1"));
    auto* report = new TVorletReport(&form);
    report->SetReportSource(source);
    // Between Page and Detail, qualified by the owner that is not the report.
    const QByteArray reference = Cat({S("Page.Orientation"), Ident("poPortrait"), S("ReportSource"),
                                      Ident("Form1.DBGridSource1"), S("Detail.Arrange")});
    // The source is owned by the form, not the report, so its reference carries the owner's name.
    EXPECT_TRUE(ReportFileBytes(*report).contains(reference));

    TVorletReport owner;
    auto* own = new TestSource(&owner);
    own->SetName(QStringLiteral("Source1"));
    owner.SetReportSource(own);
    // A source the report owns is written by its name alone.
    EXPECT_TRUE(ReportFileBytes(owner).contains(Cat({S("ReportSource"), Ident("Source1")})));
}

TEST(ReportFileWrite, NoDesignPositionAndTagOnlyWhenSet)
{
    TVorletReport report;
    const QByteArray plain = Save(report);
    // "Left" is searched with the byte after it, because "Page.LeftMargin" also contains "Left".
    EXPECT_FALSE(plain.contains("Left\x02"));
    EXPECT_FALSE(plain.contains("Tag"));
    report.SetTag(7);
    // Tag is the first property declared: it follows the report's empty name.
    EXPECT_TRUE(Save(report).contains(Cat({S(""), S("Tag"), H("02 07"), S("Page.LeftMargin")})));
}

// The position the report had on its form closes its records, each only
// when not 0, and comes back on loading: such a file saves back byte for byte.
TEST(ReportFileRoundTrip, DesignPositionIsKeptAndWrittenLast)
{
    struct TCase
    {
        const char* Name;
        int Left;
        int Top;
        QByteArray Records; // before the two list ends
    };
    // Left is written only when not 0. With neither set, the stream ends with the Columns record
    // as usual.
    const TCase cases[] = {
        {"both", 40000, 300, Cat({S("Left"), H("04 40 9C 00 00"), S("Top"), H("03 2C 01")})},
        {"top only", 0, 8, Cat({S("Top"), H("02 08")})},
        {"neither", 0, 0, S("Columns") + H("0E 00")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVorletReport written;
        written.SetDesignLeft(c.Left);
        written.SetDesignTop(c.Top);
        const QByteArray bytes = ReportFileBytes(written);
        EXPECT_TRUE(bytes.endsWith(c.Records + H("00 00"))) << bytes.toHex(' ').toStdString();
        TVorletReport read;
        read.SetDesignLeft(5); // the file's position replaces the report's
        Load(read, bytes);
        // In the neither case the read report's 5 becomes 0: a file without a position clears the
        // one the report had.
        EXPECT_EQ(read.DesignLeft(), c.Left);
        EXPECT_EQ(read.DesignTop(), c.Top);
        EXPECT_EQ(ReportFileBytes(read), bytes);
    }
}

TEST(ReportFileWrite, AtTheStreamsPosition)
{
    TVorletReport report;
    QByteArray bytes("head");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    // Saving starts at the buffer's current position, so the four bytes before it stay in place.
    buffer.seek(4);
    SaveReportToStream(report, buffer);
    EXPECT_TRUE(bytes.startsWith("headTPF0"));
}

// ---- Round trips ------------------------------------------------------------

// A report with a value off its default in every kind of setting.
void Customise(TVorletReport& report)
{
    report.SetName(QStringLiteral("Report9"));
    // A negative tag and the later width of 100000 make values that need more than one byte.
    report.SetTag(-40000);
    TPage& page = report.Page();
    page.SetLeftMargin(12.5);
    page.SetRightMargin(0.1);
    page.SetTopMargin(7);
    page.SetBottomMargin(33.25);
    page.SetPageSize(TPageSize::Custom);
    page.SetHeight(123.4);
    page.SetWidth(98.7);
    page.SetOrientation(TPrinterOrientation::poLandscape);
    TDetail& detail = report.Detail();
    detail.SetArrange(TArrange::Vertical);
    detail.SetRowspace(2.5);
    detail.Font().SetName(QStringLiteral("宋体"));
    detail.Font().SetCharset(GB2312_CHARSET);
    detail.Font().SetHeight(-15);
    detail.Font().SetColor(RGBColor(10, 20, 30));
    detail.Font().SetPitch(TFontPitch::fpFixed);
    detail.SetTop(4);
    detail.Frame().SetShape(TShape::FTopLine);
    detail.Frame().Pen().SetWidth(3);
    detail.ColsLine().SetStyle(TPenStyle::psDot);
    detail.RowsLine().SetMode(TPenMode::pmXor);
    detail.RowsLine().SetColor(clNavy);
    TColsTitle& titles = report.ColsTitle();
    titles.Font().SetStyle(TFontStyle::fsUnderline | TFontStyle::fsStrikeOut);
    // A title entry containing "|" checks that the title array keeps the character.
    titles.SetTitleArray(TStrings{QStringLiteral("维修|金额"), QStringLiteral("a")});
    titles.SetPrint(false);
    titles.SetRowspace(6);
    titles.SetEveryPage(true);
    titles.SetEveryRow(true);
    titles.Frame().SetShape(TShape::FLeftLine);
    titles.ColsLine().SetColor(clNone);
    titles.RowsLine().SetWidth(0);
    for (const TBandType type : {TBandType::PageHeader, TBandType::PageFooter}) {
        TBand& band = report.Bands().Add();
        band.SetText(QStringLiteral("第|#|页 of |RECORDCOUNT|"));
        band.SetAlignment(TAlignment::taRightJustify);
        band.SetSpace(3.5);
        band.SetBandType(type);
        band.Font().SetHeight(-20);
    }
    TColumn& name = report.Columns().Add();
    name.SetFieldName(QStringLiteral("名称"));
    name.Title().SetText(TStrings{QStringLiteral("名"), QStringLiteral("称")});
    name.MasterOption().SetMaster(true);
    name.MasterOption().SetSingleRow(true);
    name.Autoreturn().SetEnabled(true);
    name.Autoreturn().SetPagination(true);
    name.SetColor(clYellow);
    name.Title().SetColor(RGBColor(1, 2, 3));
    name.Title().SetAlignment(TAlignment::taLeftJustify);
    name.Title().Font().SetName(QStringLiteral("黑体"));
    TColumn& amount = report.Columns().Add();
    amount.SetFieldName(QStringLiteral("Amount"));
    amount.SetFormat(QStringLiteral("￥#,##0.00"));
    amount.SetAlignment(TAlignment::taRightJustify);
    amount.SetWidth(100000);
    amount.MasterOption().SetExpression(QStringLiteral("SUM(Amount)"));
    amount.Font().SetStyle(TFontStyles(TFontStyle::fsBold));
    AddRow(report, {QStringLiteral("甲"), QStringLiteral("1.5")});
    // A row whose cells are all empty must still come back with two cells.
    AddRow(report, {QString(), QString()});
    AddRow(report, {QStringLiteral("乙"), QStringLiteral("€2")}); // beyond GBK, kept by GB18030
}

TEST(ReportFileRoundTrip, EverySettingAndRowComesBack)
{
    TVorletReport written;
    Customise(written);
    const QByteArray bytes = Save(written);

    TVorletReport read;
    Load(read, bytes);
    // Writing the loaded report gives the same file: every stored setting and row is back.
    EXPECT_EQ(Hex(ReportFileBytes(read)), Hex(bytes));
    // And through the settings themselves.
    EXPECT_EQ(read.Name(), QStringLiteral("Report9"));
    EXPECT_EQ(read.Tag(), -40000);
    EXPECT_EQ(read.Page().PageSize(), TPageSize::Custom);
    EXPECT_EQ(read.Page().Height(), 123.4);
    EXPECT_EQ(read.Page().RightMargin(), 0.1);
    EXPECT_EQ(read.Detail().Font().Name(), QStringLiteral("宋体"));
    EXPECT_EQ(read.Detail().RowsLine().Mode(), TPenMode::pmXor);
    EXPECT_EQ(read.ColsTitle().TitleArray(), written.ColsTitle().TitleArray());
    EXPECT_EQ(read.ColsTitle().ColsLine().Color(), clNone);
    ASSERT_EQ(read.Bands().Count(), 2);
    EXPECT_EQ(read.Bands()[1].BandType(), TBandType::PageFooter);
    ASSERT_EQ(read.Columns().Count(), 2);
    EXPECT_EQ(read.Columns()[0].Title().Text(), written.Columns()[0].Title().Text());
    EXPECT_EQ(read.Columns()[1].Width(), 100000);
    EXPECT_EQ(read.Columns()[1].MasterOption().Expression(), QStringLiteral("SUM(Amount)"));
    ASSERT_EQ(read.RowStore().Count(), 3);
    EXPECT_EQ(read.RowStore().Cells(2),
              (std::vector<QString>{QStringLiteral("乙"), QStringLiteral("€2")}));
    EXPECT_EQ(read.RowStore().CellCount(1), 2);
}

TEST(ReportFileRoundTrip, LoadedReportSavedAgainWritesTheSameRows)
{
    TVorletReport written;
    Customise(written);
    TVorletReport read;
    Load(read, Save(written));
    // Without a source, saving keeps the loaded rows.
    EXPECT_EQ(Hex(Save(read)), Hex(Save(written)));
}

TEST(ReportFileRoundTrip, ValuesLeftOutKeepTheTargetsOrTheNewItemsDefaults)
{
    TVorletReport written;
    TBand& band = written.Bands().Add();
    // A Space of 0 and an empty title test how left-out or refilled values come back.
    band.SetSpace(0);
    TColumn& column = written.Columns().Add();
    column.SetFieldName(QStringLiteral("Amount"));
    column.Title().SetText(TStrings());
    written.Detail().SetTop(0);

    TVorletReport target;
    target.Detail().SetTop(3);
    Load(target, Save(written));
    // A new band's Space is 2; the field name setter fills the empty title;
    // the target's Top stays where the file has none.
    EXPECT_EQ(target.Bands()[0].Space(), 2);
    // The empty title in the file is filled by the field name setter, which the loader calls.
    EXPECT_EQ(target.Columns()[0].Title().Text(), TStrings{QStringLiteral("Amount")});
    EXPECT_EQ(target.Detail().Top(), 3);
}

TEST(ReportFileRoundTrip, EmptyCollectionsKeepTheTargetsItems)
{
    TVorletReport written;
    TVorletReport target;
    target.Bands().Add().SetText(QStringLiteral("kept"));
    target.Columns().Add().SetFieldName(QStringLiteral("Kept"));
    // The written report's empty collections leave the target's band and column in place.
    Load(target, Save(written));
    ASSERT_EQ(target.Bands().Count(), 1);
    EXPECT_EQ(target.Bands()[0].Text(), QStringLiteral("kept"));
    ASSERT_EQ(target.Columns().Count(), 1);
}

TEST(ReportFileRoundTrip, CollectionRecordsReplaceTheTargetsItems)
{
    TVorletReport written;
    written.Bands().Add().SetText(QStringLiteral("new"));
    TVorletReport target;
    target.Bands().Add().SetText(QStringLiteral("old 1"));
    target.Bands().Add().SetText(QStringLiteral("old 2"));
    target.Bands()[0].SetSpace(9);
    Load(target, Save(written));
    ASSERT_EQ(target.Bands().Count(), 1);
    EXPECT_EQ(target.Bands()[0].Text(), QStringLiteral("new"));
    // The single written item replaces both target bands, and it takes the new-item Space of 2,
    // not the 9 of the old first band.
    EXPECT_EQ(target.Bands()[0].Space(), 2);
}

TEST(ReportFileRoundTrip, CellTextsThatWouldBreakALineNeverShiftCells)
{
    // A line break inside a cell is written as a space, a "┆" as "|" (the row
    // store's line rule), so each row keeps its cell count.
    TVorletReport written;
    // The third cell has a lone CR and a lone LF, each becoming a space: c d e.
    AddRow(written, {QStringLiteral("a\r\nb"), QStringLiteral("x┆y"), QStringLiteral("c\rd\ne")});
    TVorletReport read;
    Load(read, Save(written));
    ASSERT_EQ(read.RowStore().Count(), 1);
    EXPECT_EQ(read.RowStore().Cells(0),
              (std::vector<QString>{QStringLiteral("a b"), QStringLiteral("x|y"),
                                    QStringLiteral("c d e")}));
}

TEST(ReportFileRoundTrip, LoadingLeavesNoSourceAndTakesTheName)
{
    TComponent form;
    auto* source = new TestSource(&form);
    source->SetName(QStringLiteral("Grid1"));
    auto* report = new TVorletReport(&form);
    report->SetName(QStringLiteral("Before"));
    report->SetReportSource(source);
    TVorletReport written;
    written.SetName(QStringLiteral("After"));
    written.SetReportSource(source);
    Load(*report, ReportFileBytes(written));
    // The file names a source, yet the loaded report has none; the file's name replaces Before.
    EXPECT_EQ(report->ReportSource(), nullptr);
    EXPECT_EQ(report->Name(), QStringLiteral("After"));
}

TEST(ReportFileRoundTrip, ThroughFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("报表.rep"));
    TVorletReport written;
    Customise(written);
    SaveReportToFile(written, path);
    // Saving again replaces the file.
    SaveReportToFile(written, path);
    TVorletReport read;
    LoadReportFromFile(read, path);
    EXPECT_EQ(Hex(ReportFileBytes(read)), Hex(ReportFileBytes(written)));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ReportFileBytes(written));
}

// ---- Reading what other writers may have written -----------------------------

TEST(ReportFileRead, StringsInEveryTagAndRealsAsIntegers)
{
    const QByteArray bytes =
        Stream("Other", Cat({
                            S("Page.LeftMargin"),
                            H("02 05"), // 5
                            S("Page.RightMargin"),
                            H("03 2C 01"), // 300
                            S("Page.TopMargin"),
                            H("04 A0 86 01 00"), // 100000
                            S("Bands"),
                            H("0E 01"),
                            S("Text"),
                            H("06 04 CE AC D0 DE"), // "维修" as GBK bytes
                            H("00 00"),             //
                            S("Columns"),
                            H("0E 01"),
                            S("FieldName"),
                            H("0C 04 00 00 00 CE AC D0 DE"), // GBK, long form
                            S("Format"),
                            H("12 05 00 00 00 E5 FF 30 00 2E 00 30 00 30 00"), // "￥0.00" UTF-16
                            S("MasterOption.Expression"),
                            H("14 08 00 00 00 E7 BB B4 E4 BF AE 2B 31"), // UTF-8
                            H("00 00"),                                  //
                            S("ColsTitle.TitleArray.Strings"),
                            H("01"), //
                            H("06"),
                            S("one"), //
                            H("0C 03 00 00 00"),
                            QByteArray("two"),            //
                            H("12 01 00 00 00 09 4E"),    // "三"
                            H("14 03 00 00 00 E5 9B 9B"), // "四"
                            H("00"),
                            // The design position of a component placed on a form.
                            S("Left"),
                            H("03 10 01"),
                            S("Top"),
                            H("02 20"),
                        }));
    TVorletReport report;
    Load(report, bytes);
    // Margins written with integer tags are accepted where reals are stored.
    EXPECT_EQ(report.Name(), QStringLiteral("Other"));
    EXPECT_EQ(report.Page().LeftMargin(), 5);
    EXPECT_EQ(report.DesignLeft(), 272);
    EXPECT_EQ(report.DesignTop(), 32);
    EXPECT_EQ(report.Page().RightMargin(), 300);
    EXPECT_EQ(report.Page().TopMargin(), 100000);
    // A plain string tag carrying GBK bytes is read as GBK, both in its short form and in its long
    // form.
    EXPECT_EQ(report.Bands()[0].Text(), QStringLiteral("维修"));
    EXPECT_EQ(report.Columns()[0].FieldName(), QStringLiteral("维修"));
    EXPECT_EQ(report.Columns()[0].Format(), QStringLiteral("￥0.00"));
    EXPECT_EQ(report.Columns()[0].MasterOption().Expression(), QStringLiteral("维修+1"));
    EXPECT_EQ(report.ColsTitle().TitleArray(),
              (TStrings{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("三"),
                        QStringLiteral("四")}));
}

// A file cut inside its rows still loads, with the signs of it: a last row
// without its line end, or a row with fewer cells than there are columns.
TEST(ReportFileRead, SignsOfAFileCutShort)
{
    struct TCase
    {
        const char* Name;
        QString Rows;
        bool LastRowUnended;
        std::optional<int> FirstShortRow;
        int RowCount;
    };
    // FirstShortRow counts rows from 1: the second row in "cut before the second cell", the first
    // in "a row short of cells".
    const TCase cases[] = {
        {"whole", u"┆a┆2019-2023\r\n┆b┆2020-2024\r\n"_qs, false, std::nullopt, 2},
        {"no rows", u""_qs, false, std::nullopt, 0},
        {"lines ending at LF", u"┆a┆2019-2023\n┆b┆2020-2024\n"_qs, false, std::nullopt, 2},
        {"cut inside the last row", u"┆a┆2019-2023\r\n┆b┆2020-20"_qs, true, std::nullopt, 2},
        {"cut before the second cell", u"┆a┆2019-2023\r\n┆b"_qs, true, 2, 2},
        {"no final line end", u"┆a┆2019-2023\r\n┆b┆2020-2024"_qs, true, std::nullopt, 2},
        {"a row short of cells", u"┆a\r\n┆b┆2020-2024\r\n"_qs, false, 1, 2},
    };
    TVorletReport written;
    written.Columns().Add().SetFieldName(u"name"_qs);
    written.Columns().Add().SetFieldName(u"years"_qs);
    // Two columns in the settings, so any row with one cell counts as short.
    const QByteArray settings = ReportFileBytes(written);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVorletReport read;
        const TReportFileLoad load = LoadReportFromBytes(read, settings + ToGbk(c.Rows));
        EXPECT_EQ(load.LastRowUnended, c.LastRowUnended);
        EXPECT_EQ(load.FirstShortRow, c.FirstShortRow);
        // MayBeCutShort is true exactly when either sign is present.
        EXPECT_EQ(load.MayBeCutShort(), c.LastRowUnended || c.FirstShortRow);
        EXPECT_EQ(read.RowStore().Count(), c.RowCount);
    }
}

TEST(ReportFileRead, RowsEndAtCrLfLoneCrOrLoneLf)
{
    // GBK "┆甲" is A9 AA BC D7.
    const QByteArray rows = H("A9 AA BC D7 0D 0A A9 AA 31 0D A9 AA 32 0A 0D 0A A9 AA 33");
    TVorletReport report;
    Load(report, Stream("R", QByteArray()) + rows);
    // The empty line between LF and CR LF is a row without cells; the last
    // line needs no line end, and a final line end adds no row.
    ASSERT_EQ(report.RowStore().Count(), 5);
    EXPECT_EQ(report.RowStore().Line(0), QStringLiteral("┆甲"));
    EXPECT_EQ(report.RowStore().Line(1), QStringLiteral("┆1"));
    EXPECT_EQ(report.RowStore().Line(2), QStringLiteral("┆2"));
    EXPECT_EQ(report.RowStore().CellCount(3), 0);
    EXPECT_EQ(report.RowStore().Line(4), QStringLiteral("┆3"));

    // Loading replaces the previous five rows, and a final CR LF adds no empty row.
    Load(report, Stream("R", QByteArray()) + H("A9 AA 31 0D 0A"));
    EXPECT_EQ(report.RowStore().Count(), 1);
    // No rows after the definition: none in the report either.
    Load(report, Stream("R", QByteArray()));
    EXPECT_EQ(report.RowStore().Count(), 0);
}

TEST(ReportFileRead, FromPositionZeroWhereverTheStreamIs)
{
    TVorletReport written;
    written.SetName(QStringLiteral("Zero"));
    QByteArray bytes = Save(written);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(bytes.size());
    TVorletReport read;
    // Reading starts at position 0 even though the buffer was left at its end.
    LoadReportFromStream(read, buffer);
    EXPECT_EQ(read.Name(), QStringLiteral("Zero"));
}

// ---- Refusing bad files, with nothing changed --------------------------------

// Everything a failed load must leave as it was.
struct TReportState
{
    // The report's state as StateOf records it: its name, its saved settings and rows, and its
    // source pointer, compared as a whole after each refused load.
    QString name;
    QByteArray settingsAndRows;
    TReportSource* source;
    bool operator==(const TReportState&) const = default;
};

TReportState StateOf(const TVorletReport& report)
{
    return {report.Name(), ReportFileBytes(report), report.ReportSource()};
}

class ReportFileRefuse : public testing::Test
{
protected:
    // Both reports belong to form_, so a file naming "Taken" clashes with other_. The source is
    // set after Customise, so before_ records it too.
    ReportFileRefuse()
    {
        source_ = new TestSource(&form_);
        source_->SetName(QStringLiteral("Grid1"));
        report_ = new TVorletReport(&form_);
        Customise(*report_);
        report_->SetReportSource(source_);
        other_ = new TVorletReport(&form_);
        other_->SetName(QStringLiteral("Taken"));
        before_ = StateOf(*report_);
    }

    // Loads the bytes, expects an exception of the given type, and checks the report is unchanged.
    // It returns the message, or an empty string if nothing was thrown.
    template <class Error> QString Refused(const QByteArray& bytes)
    {
        QString message;
        try {
            Load(*report_, bytes);
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            message = e.Message();
        }
        EXPECT_TRUE(StateOf(*report_) == before_);
        return message;
    }

    TComponent form_;
    TestSource* source_;
    TVorletReport* report_;
    TVorletReport* other_;
    TReportState before_;
};

TEST_F(ReportFileRefuse, WrongSignature)
{
    TVorletReport good;
    QByteArray bytes = Save(good);
    // Changes the signature's last byte; empty and three-byte streams are too short to hold one.
    bytes[3] = '1';
    EXPECT_EQ(Refused<EReadError>(bytes), QStringLiteral("Invalid stream format"));
    EXPECT_EQ(Refused<EReadError>(QByteArray()), QStringLiteral("Invalid stream format"));
    EXPECT_EQ(Refused<EReadError>("TPF"), QStringLiteral("Invalid stream format"));
}

TEST_F(ReportFileRefuse, TruncatedAnywhereInTheDefinition)
{
    TVorletReport good;
    Customise(good);
    // The rows are cleared so the bytes end at the definition's closing zeros.
    good.RowStore().Clear();
    const QByteArray definition = ReportFileBytes(good);
    // Every shorter prefix lacks at least the closing zero bytes.
    for (qsizetype length = 0; length < definition.size(); ++length) {
        SCOPED_TRACE(length);
        Refused<EReadError>(definition.left(length));
    }
}

TEST_F(ReportFileRefuse, MalformedRecords)
{
    const struct
    {
        const char* name;
        QByteArray records;
        int offset; // of the fault, from the start of these records
        const char* problem;
    } cases[] = {
        // The 4-byte length follows the 17-byte name and the tag.
        {"HugeLength", Cat({S("Detail.Font.Name"), H("0C FF FF FF 7F 41")}), 18,
         "a string (tag 6, 12, 18 or 20) of 2147483647 bytes runs past the end of the data (1 "
         "bytes remain) (property \"Detail.Font.Name\")"},
        {"UnknownTag", Cat({S("Page.LeftMargin"), H("0A 00")}), 16,
         "expected a real (tag 2, 3, 4 or 5), found tag 10 (property \"Page.LeftMargin\")"},
        {"UnknownPath", Cat({S("Page.Foo"), H("02 01")}), 0,
         "property \"Page.Foo\" does not exist in TVorletReport"},
        {"UnknownItemPath", Cat({S("Bands"), H("0E 01"), S("Foo"), H("02 01 00 00")}), 8,
         "property \"Foo\" does not exist in TBand (property \"Bands\")"},
        {"WrongKind", Cat({S("ColsTitle.Print"), H("02 01")}), 16,
         "expected a boolean (tag 8 or 9), found tag 2 (property \"ColsTitle.Print\")"},
        {"UnknownEnumName", Cat({S("Page.PageSize"), Ident("A9")}), 14,
         "\"A9\" is not a value of TPageSize (property \"Page.PageSize\")"},
        // A string list holds strings, not lists: nesting ends at the first level.
        {"DeepNesting", Cat({S("ColsTitle.TitleArray.Strings"), QByteArray(100000, '\x01')}), 30,
         "expected a string (tag 6, 12, 18 or 20), found tag 1 (property "
         "\"ColsTitle.TitleArray.Strings\")"},
    };
    // The header "TPF0", the class name and "Report9" take 26 bytes, the good
    // record before the bad one 18.
    const int recordsOffset = 26 + 18;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good record first: it must not stay assigned either.
        const QByteArray records = Cat({S("Page.LeftMargin"), H("02 01"), c.records});
        // The closing zeros are dropped, so the bad record is the last thing in the stream.
        const QString message = Refused<EReadError>(Stream("Report9", records).chopped(2));
        EXPECT_EQ(message, QStringLiteral("Stream read error at byte offset %1: %2")
                               .arg(recordsOffset + c.offset)
                               .arg(QString::fromUtf8(c.problem)));
    }
}

TEST_F(ReportFileRefuse, OwnedComponents)
{
    // Something other than the zero byte after the properties: a report owns
    // no components.
    const QByteArray bytes = Stream("Report9", Cat({S("Page.LeftMargin"), H("02 01")})).chopped(1) +
                             Cat({S("TButton"), S("Button1"), H("00 00 00")});
    EXPECT_EQ(Refused<EReadError>(bytes),
              QStringLiteral("Stream read error at byte offset 45: expected the end of the owned "
                             "components (tag 0): a report owns no components"));
}

TEST_F(ReportFileRefuse, NameThatAnotherComponentOfTheOwnerHas)
{
    TVorletReport written;
    Customise(written);
    written.SetName(QStringLiteral("Taken"));
    // A margin of 99 would change the settings, so an unchanged state also shows no record was
    // applied before the name was refused.
    written.Page().SetLeftMargin(99);
    Refused<EComponentNameError>(Save(written));
}

TEST_F(ReportFileRefuse, FilesThatCannotBeOpened)
{
    QTemporaryDir dir;
    EXPECT_THROW(LoadReportFromFile(*report_, dir.filePath(QStringLiteral("missing.rep"))),
                 EFileError);
    EXPECT_TRUE(StateOf(*report_) == before_);
    // A directory that does not exist makes saving fail with a file error as well.
    EXPECT_THROW(SaveReportToFile(*report_, dir.filePath(QStringLiteral("no/such/dir.rep"))),
                 EFileError);
}
} // namespace
