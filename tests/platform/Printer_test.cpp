// Printers: page size from paper code, custom size and orientation; the job
// calls and their misuse; PDF files; recorded pages.
#include "platform/graphics/Canvas.h"
#include "platform/core/Exceptions.h"
#include "platform/printing/MetafilePrinter.h"
#include "platform/graphics/PageImage.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/printing/Printer.h"
#include "platform/graphics/TextMetrics.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every printer in this file gets the same TTestTextMetrics object. The function-local static is
// built on the first call, so each call hands out one more shared owner of that single instance.
std::shared_ptr<const TTextMetrics> TestMetrics()
{
    static const auto metrics = std::make_shared<const TTestTextMetrics>();
    return metrics;
}

// Each known paper code must give its width and height in millimetres to within 1e-9, and codes 0
// and 999 must make PaperSizeMm return false.
TEST(PaperSize, KnownCodesAndUnknown)
{
    struct TCase
    {
        int Code;
        double WidthMm, HeightMm;
    };
    const TCase cases[] = {
        {DMPAPER_LETTER, 215.9, 279.4}, {DMPAPER_EXECUTIVE, 184.15, 266.7},
        {DMPAPER_A3, 297, 420},         {DMPAPER_A4, 210, 297},
        {DMPAPER_A5, 148, 210},         {DMPAPER_B4, 257, 364},
        {DMPAPER_B5, 182, 257},         {DMPAPER_CSHEET, 431.8, 558.8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        double w = 0, h = 0;
        // ASSERT rather than EXPECT, so an unknown code stops before w and h, still 0, are
        // compared.
        ASSERT_TRUE(PaperSizeMm(c.Code, w, h));
        EXPECT_NEAR(w, c.WidthMm, 1e-9);
        EXPECT_NEAR(h, c.HeightMm, 1e-9);
    }
    // For the unknown codes only the return value is checked; w and h are not read afterwards.
    double w = -1, h = -1;
    EXPECT_FALSE(PaperSizeMm(0, w, h));
    EXPECT_FALSE(PaperSizeMm(999, w, h));
}

// Pixels are mm / 25.4 × dpi, and ties go to the even integer: 2.5 gives 2, not 3. A value that is
// not a tie, such as 4960.63, rounds to the nearest integer.
TEST(PaperSize, PixelsRoundHalfToEven)
{
    // 12.7 mm is half an inch exactly.
    EXPECT_EQ(MmToDevicePixels(12.7, 1), 0);     // 0.5
    EXPECT_EQ(MmToDevicePixels(12.7, 3), 2);     // 1.5
    EXPECT_EQ(MmToDevicePixels(12.7, 5), 2);     // 2.5
    EXPECT_EQ(MmToDevicePixels(210, 600), 4961); // 4960.63
}

// The PDF printer's page size in 600 dpi pixels comes from the device mode's flags, paper code and
// custom lengths, and the orientation swaps width and height.
TEST(PdfPrinter, PageSizeFollowsTheDeviceMode)
{
    struct TCase
    {
        const char* Name;
        TDeviceMode Mode;
        TPrinterOrientation Orientation;
        int Width, Height; // mm / 25.4 × 600, rounded
    };
    // A custom size needs all three flags. The "custom without flags" case sets only DM_PAPERSIZE
    // with code 0 and falls back to A4. In the custom cases, 1275 comes out as the 127.5 mm height
    // and 1225 as the 122.5 mm width.
    const std::uint32_t custom = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    const TCase cases[] = {
        {"A4", {DM_PAPERSIZE, DMPAPER_A4}, TPrinterOrientation::poPortrait, 4961, 7016},
        {"A4 landscape", {DM_PAPERSIZE, DMPAPER_A4}, TPrinterOrientation::poLandscape, 7016, 4961},
        {"A3", {DM_PAPERSIZE, DMPAPER_A3}, TPrinterOrientation::poPortrait, 7016, 9921},
        {"A5", {DM_PAPERSIZE, DMPAPER_A5}, TPrinterOrientation::poPortrait, 3496, 4961},
        {"B4", {DM_PAPERSIZE, DMPAPER_B4}, TPrinterOrientation::poPortrait, 6071, 8598},
        {"B5", {DM_PAPERSIZE, DMPAPER_B5}, TPrinterOrientation::poPortrait, 4299, 6071},
        // Inch sizes come out whole: 8.5 × 600, 7.25 × 600, 17 × 600 ...
        {"Letter", {DM_PAPERSIZE, DMPAPER_LETTER}, TPrinterOrientation::poPortrait, 5100, 6600},
        {"Executive",
         {DM_PAPERSIZE, DMPAPER_EXECUTIVE},
         TPrinterOrientation::poPortrait,
         4350,
         6300},
        {"C sheet", {DM_PAPERSIZE, DMPAPER_CSHEET}, TPrinterOrientation::poPortrait, 10200, 13200},
        // 122.5 mm -> 2893.7, 127.5 mm -> 3011.8.
        {"custom", {custom, 0, 1275, 1225}, TPrinterOrientation::poPortrait, 2894, 3012},
        {"custom landscape", {custom, 0, 1275, 1225}, TPrinterOrientation::poLandscape, 3012, 2894},
        // A paper code wins over custom lengths left from before.
        {"code after custom",
         {custom, DMPAPER_A5, 1275, 1225},
         TPrinterOrientation::poPortrait,
         3496,
         4961},
        // Custom lengths count only with their flags.
        {"custom without flags",
         {DM_PAPERSIZE, 0, 1275, 1225},
         TPrinterOrientation::poPortrait,
         4961,
         7016},
        {"unknown code", {DM_PAPERSIZE, 999}, TPrinterOrientation::poPortrait, 4961, 7016},
    };
    // One printer serves every case. Each case assigns the whole device mode and the orientation
    // before the size is read.
    TPdfPrinter printer(TestMetrics());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        *printer.DeviceMode() = c.Mode;
        printer.SetOrientation(c.Orientation);
        EXPECT_EQ(printer.PageWidth(), c.Width);
        EXPECT_EQ(printer.PageHeight(), c.Height);
    }
    // The reported resolution is 600 on both axes, the dpi used for every expected size above.
    EXPECT_EQ(printer.DeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(printer.DeviceCaps(LOGPIXELSY), 600);
}

// Every printer refuses the job calls out of order in the same way.
class PrinterJobState : public ::testing::TestWithParam<const char*>
{
protected:
    // The "pdf" parameter needs an output file before a job can start, so its path points into
    // this fixture's temporary folder. Any other parameter gets a 600 dpi metafile printer.
    void SetUp() override
    {
        if (std::string(GetParam()) == "pdf") {
            auto pdf = std::make_unique<TPdfPrinter>(TestMetrics());
            pdf->SetOutputFileName(dir_.filePath("job.pdf"));
            printer_ = std::move(pdf);
        } else {
            printer_ = std::make_unique<TMetafilePrinter>(600, TestMetrics());
        }
    }
    // dir_ is declared before printer_, so printer_ is destroyed first and the folder its output
    // path points into is removed after it.
    QTemporaryDir dir_;
    std::unique_ptr<TPrinter> printer_;
};

TEST_P(PrinterJobState, CallsOutsideAJobRaisePrinterErrors)
{
    TPrinter& p = *printer_;
    EXPECT_FALSE(p.Printing());
    EXPECT_THROW(p.NewPage(), EPrinterError);
    EXPECT_THROW(p.EndDoc(), EPrinterError);
    EXPECT_THROW(p.Canvas().TextOut(0, 0, "x"), EPrinterError);
    EXPECT_THROW(p.Canvas().FillRect({0, 0, 1, 1}), EPrinterError);
    EXPECT_NO_THROW(p.Abort());
    // Measuring needs no job: 8 pt at 600 ppi is 67 px.
    p.Canvas().SetFont(TFont(96));
    // The height belongs to the font, not the text: the string is empty yet the result is 67 (8 ×
    // 600 / 72 = 66.7, rounded).
    EXPECT_EQ(p.Canvas().TextHeight(u""), 67);

    p.BeginDoc();
    EXPECT_TRUE(p.Printing());
    // Once a job is running, a second BeginDoc and a change of printer are both refused.
    EXPECT_THROW(p.BeginDoc(), EPrinterError);
    EXPECT_THROW(p.SetPrinterIndex(0), EPrinterError);
    EXPECT_NO_THROW(p.Canvas().TextOut(0, 0, "x"));
    p.EndDoc();
    // EndDoc returns the printer to the idle state, so the same calls as before the job throw
    // again.
    EXPECT_FALSE(p.Printing());
    EXPECT_THROW(p.EndDoc(), EPrinterError);
    EXPECT_THROW(p.Canvas().TextOut(0, 0, "x"), EPrinterError);
}

// Index -1 is accepted and reads back as 0. Any index past the single printer throws.
TEST_P(PrinterJobState, IndexSelectsTheOnlyPrinter)
{
    EXPECT_NO_THROW(printer_->SetPrinterIndex(0));
    EXPECT_NO_THROW(printer_->SetPrinterIndex(-1));
    EXPECT_EQ(printer_->PrinterIndex(), 0);
    EXPECT_THROW(printer_->SetPrinterIndex(1), EPrinterError);
}

// Each TEST_P runs once per string, and SetUp builds the matching printer.
INSTANTIATE_TEST_SUITE_P(Printers, PrinterJobState, ::testing::Values("pdf", "metafile"));

// pdfinfo's report on file, or empty when pdfinfo is not installed.
QString PdfInfo(const QString& file)
{
    // An empty result makes the callers skip their pdfinfo checks instead of failing.
    const QString tool = QStandardPaths::findExecutable("pdfinfo");
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {file});
    // With no argument, waitForFinished waits at most 30 seconds. The output is read only after
    // that.
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads at most five bytes, enough for the "%PDF-" signature. A file that cannot be opened gives
// an empty array, so the comparison fails rather than reading nothing.
QByteArray FileStart(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
}

TEST(PdfPrinter, WritesOnePdfPagePerPrinterPage)
{
    QTemporaryDir dir;
    TPdfPrinter printer(TestMetrics());
    const QString fileName = dir.filePath("two.pdf");
    printer.SetOutputFileName(fileName);
    // The non-Latin title is read back from pdfinfo's report further down.
    printer.SetTitle("VorletPrint--测试");
    printer.BeginDoc();
    printer.Canvas().TextOut(600, 600, "第一页");
    // Nothing is in place before the job ends.
    EXPECT_FALSE(QFile::exists(fileName));
    printer.NewPage();
    printer.Canvas().Polyline({600, 600}, {4000, 600});
    printer.EndDoc();

    // The signature is checked before pdfinfo, so this part runs even where the rest is skipped.
    EXPECT_EQ(FileStart(fileName), "%PDF-");
    const QString info = PdfInfo(fileName);
    if (info.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    // The newline right after 2 keeps a count like 20 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains("VorletPrint--测试")) << info.toStdString();
}

TEST(PdfPrinter, LandscapePagesAreWide)
{
    QTemporaryDir dir;
    TPdfPrinter printer(TestMetrics());
    printer.SetOutputFileName(dir.filePath("wide.pdf"));
    printer.SetOrientation(TPrinterOrientation::poLandscape);
    printer.BeginDoc();
    printer.EndDoc();
    const QString info = PdfInfo(printer.OutputFileName());
    if (info.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    // A4 turned: about 842 x 595 points.
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // A4 is 210 × 297 mm. At 72 points per inch, 297 mm is 841.89 and 210 mm is 595.28, and
    // landscape puts the long side first. One point of tolerance is allowed.
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 1);
}

TEST(PdfPrinter, AbortLeavesAnEarlierFileUntouched)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("keep.pdf");
    {
        // The inner scope closes the QFile, so the earlier content is on disk before the printer
        // starts.
        QFile earlier(fileName);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    TPdfPrinter printer(TestMetrics());
    printer.SetOutputFileName(fileName);
    printer.BeginDoc();
    printer.Canvas().TextOut(0, 0, "discarded");
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
    // "earli" is the first five bytes of the earlier content, so the aborted job wrote nothing
    // over it.
    EXPECT_EQ(FileStart(fileName), "earli");
    // No partial or temporary file is left beside the kept one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.pdf"});
}

TEST(PdfPrinter, UnwritableFolderIsAPrinterError)
{
    TPdfPrinter printer(TestMetrics());
    printer.SetOutputFileName("/nonexistent-folder/x.pdf");
    // The folder cannot be written, yet BeginDoc already fails, even though no file appears before
    // EndDoc. The printer then stays out of a job.
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
    EXPECT_FALSE(printer.Printing());
}

TEST(MetafilePrinter, RecordsEachPageAtThePrinterResolution)
{
    TMetafilePrinter printer(300, TestMetrics());
    printer.DeviceMode()->PaperSize = DMPAPER_A5;
    printer.SetTitle("job");
    printer.BeginDoc();
    printer.Canvas().TextOut(10, 20, "一");
    // Two NewPage calls with nothing between them leave an empty middle page, making three pages.
    printer.NewPage();
    printer.NewPage();
    printer.Canvas().TextOut(30, 40, "三");
    printer.EndDoc();

    ASSERT_EQ(printer.Pages().size(), 3u);
    EXPECT_EQ(printer.JobCount(), 1);
    EXPECT_EQ(printer.JobTitle(), "job");
    const TMetafile& first = printer.Pages()[0];
    EXPECT_EQ(first.PixelsPerInch(), 300);
    // A5 at 300 dpi: 148 mm -> 1748.0, 210 mm -> 2480.3.
    EXPECT_EQ(first.Width(), 1748);
    EXPECT_EQ(first.Height(), 2480);
    EXPECT_EQ(first.Records().back().Text, "一");
    EXPECT_TRUE(printer.Pages()[1].IsEmpty());
    // The record keeps the point exactly as passed to TextOut, at the printer's own resolution.
    EXPECT_EQ(printer.Pages()[2].Records().back().At, (TPoint{30, 40}));

    // The next job starts with no pages; an aborted one keeps none.
    printer.BeginDoc();
    // BeginDoc opens the first page at once, so a new job starts with one page, not zero.
    EXPECT_EQ(printer.Pages().size(), 1u);
    printer.Abort();
    EXPECT_TRUE(printer.Pages().empty());
}

TEST(MetafilePrinter, WithoutDeviceModeOrPrinter)
{
    TMetafilePrinter printer(600, TestMetrics());
    printer.SetHasDeviceMode(false);
    // With no device mode, DeviceMode returns null, yet the page size is still answered: 4961 is
    // A4's width at 600 dpi.
    EXPECT_EQ(printer.DeviceMode(), nullptr);
    // The paper stays the printer's own: A4.
    EXPECT_EQ(printer.PageWidth(), 4961);

    // With the printer unavailable, both selecting it and starting a job throw, and the printer is
    // left idle.
    printer.SetAvailable(false);
    EXPECT_THROW(printer.SetPrinterIndex(0), EPrinterError);
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
    EXPECT_FALSE(printer.Printing());
}

TEST(CurrentPrinter, SetPrinterReplacesAndReturnsThePrevious)
{
    auto mine = std::make_unique<TMetafilePrinter>(600, TestMetrics());
    // The raw pointer is kept because mine is empty after the move.
    TMetafilePrinter* raw = mine.get();
    std::unique_ptr<TPrinter> previous = SetPrinter(std::move(mine));
    EXPECT_EQ(&Printer(), raw);
    // Handing back the previous printer restores the global state for later tests and returns the
    // one installed here.
    std::unique_ptr<TPrinter> back = SetPrinter(std::move(previous));
    EXPECT_EQ(back.get(), raw);
}

TEST(CurrentPrinter, DefaultsToASystemOrThePdfPrinter)
{
    // Clearing the current printer makes Printer() supply a default. Only its resolution and page
    // width are checked, since which printer it is can differ between machines.
    std::unique_ptr<TPrinter> previous = SetPrinter(nullptr);
    TPrinter& chosen = Printer();
    EXPECT_GT(chosen.DeviceCaps(LOGPIXELSX), 0);
    EXPECT_GT(chosen.PageWidth(), 0);
    SetPrinter(std::move(previous));
}

TEST(ScreenResolution, DefaultsTo96AndCanBeSet)
{
    const int before = ScreenPixelsPerInch();
    SetScreenPixelsPerInch(120);
    EXPECT_EQ(ScreenPixelsPerInch(), 120);
    SetScreenPixelsPerInch(0); // ignored
    EXPECT_EQ(ScreenPixelsPerInch(), 120);
    // Restoring the earlier value keeps later tests independent of this one.
    SetScreenPixelsPerInch(before);
}

TEST(PageImage, WritesRecordedPagesToPdf)
{
    TMetafilePrinter printer(600, TestMetrics());
    printer.BeginDoc();
    printer.Canvas().FillRect({0, 0, 100, 100});
    // Nothing is drawn after NewPage, so the second page is empty but is still written as a page.
    printer.NewPage();
    printer.EndDoc();
    QTemporaryDir dir;
    const QString fileName = dir.filePath("pages.pdf");
    WritePagesPdf(printer.Pages(), fileName, "Pages");
    EXPECT_EQ(FileStart(fileName), "%PDF-");
    const QString info = PdfInfo(fileName);
    if (info.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    // Writing recorded pages reports an unwritable path as EFileError, not as the EPrinterError
    // the printers throw.
    EXPECT_THROW(WritePagesPdf(printer.Pages(), "/nonexistent-folder/x.pdf"), EFileError);
}

} // namespace
