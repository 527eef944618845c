// Printing through a real CUPS queue: the private cupsd the servers.cups
// fixture starts, with the cups-pdf queue VorletPDF as its default printer.
// The queue re-renders the glyphs, so its text cannot be read back: its
// pages are compared as images with the same report's pages composed at the
// queue's resolution and drawn as the PDF printer draws them. (Rows are
// measured in printer pixels, so the 1200 dpi queue fits a row more on some
// pages than the 600 dpi PDF printer; the reference is composed at 1200.)
#include "PdfFiles.h"
#include "ServerSettings.h"
#include "VorletPrintProcess.h"

#include "component/Page.h"
#include "component/VorletReport.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoForm.h"
#include "platform/graphics/PageImage.h"
#include "platform/printing/MetafilePrinter.h"
#include "platform/printing/Printer.h"
#include "platform/printing/SystemPrinter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTransform>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int CompareDpi = 30;
// The queue's Ghostscript draws glyphs a shade lighter and hairlines
// fainter: up to a tenth of the ink of a page finds no match. A blank page,
// another paper or a page turned the wrong way does not come near.
constexpr double LooksAlike = 0.15;

const QSizeF A4(595.3, 841.9);
const QSizeF A5(419.5, 595.3);

class Cups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TServerSettings::Load(u"cups"_qs, u"The CUPS test server"_qs);
        ASSERT_TRUE(server.Ready()) << server.Error().toStdString();
        // For this process's printers and for the tool's.
        qputenv("CUPS_SERVER", server.Value(u"CUPS_SERVER"_qs).toLocal8Bit());
        environment = {{u"CUPS_SERVER"_qs, server.Value(u"CUPS_SERVER"_qs)}};
        before = QueuePdfs();
    }

    QString Queue() const { return server.Value(u"CUPS_QUEUE"_qs); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QStringList QueuePdfs() const
    {
        return QDir(server.Value(u"CUPS_PDF_OUT"_qs)).entryList({u"*.pdf"_qs}, QDir::Files);
    }

    static bool QueueIdle()
    {
        QProcess lpstat;
        lpstat.start(u"lpstat"_qs, {u"-o"_qs});
        return lpstat.waitForFinished(30000) && lpstat.exitCode() == 0 &&
               lpstat.readAllStandardOutput().trimmed().isEmpty();
    }

    // The PDF the queue wrote for the job just sent, once the job is done;
    // empty (and the test failed, with cupsd's log) when none came.
    QString WaitForQueuePdf()
    {
        const QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            QStringList fresh = QueuePdfs();
            for (const QString& old : before)
                fresh.removeAll(old);
            if (!fresh.isEmpty() && QueueIdle()) {
                EXPECT_EQ(fresh.size(), 1) << fresh.join(u", "_qs).toStdString();
                before = QueuePdfs();
                return QDir(server.Value(u"CUPS_PDF_OUT"_qs)).filePath(fresh.first());
            }
            QThread::msleep(100);
        }
        ADD_FAILURE() << "the queue wrote no PDF within two minutes; cupsd's log: "
                      << Tail(server.Value(u"CUPS_LOG"_qs)).toStdString();
        return {};
    }

    static QString Tail(const QString& file)
    {
        QFile log(file);
        if (!log.open(QIODevice::ReadOnly))
            return u"(cannot read "_qs + file + u')';
        return QString::fromUtf8(log.readAll().right(2000));
    }

    // The queue's resolution, as the component's system printer sees it.
    static int QueueDpi() { return TSystemPrinter().DeviceCaps(LOGPIXELSX); }

    // report's pages composed at dpi, as grey images at CompareDpi.
    static std::vector<QImage> ReferencePages(TVorletReport& report, int dpi)
    {
        auto printer = std::make_unique<TMetafilePrinter>(dpi);
        const TMetafilePrinter& recorded = *printer;
        std::unique_ptr<TPrinter> previous = SetPrinter(std::move(printer));
        report.Print();
        std::vector<QImage> images;
        for (const TMetafile& page : recorded.Pages())
            images.push_back(RenderPageImage(page, double(CompareDpi) / dpi)
                                 .convertToFormat(QImage::Format_Grayscale8));
        SetPrinter(std::move(previous));
        return images;
    }

    // The queue's sheets against the reference pages: as many, on paper of
    // sheet size (portrait, as it comes out of a printer), and the first and
    // last alike; a landscape page lies on the sheet turned a quarter
    // counter-clockwise.
    static void ExpectSamePages(const QString& queuePdf, const std::vector<QImage>& reference,
                                QSizeF sheet, bool landscape)
    {
        const int pages = int(reference.size());
        ASSERT_GT(pages, 1);
        EXPECT_EQ(PdfFiles::PageCount(queuePdf), pages);
        const QSizeF queueSize = PdfFiles::PageSize(queuePdf);
        EXPECT_NEAR(queueSize.width(), sheet.width(), 2.0);
        EXPECT_NEAR(queueSize.height(), sheet.height(), 2.0);
        const auto queuePage = [&](int page) {
            const QImage image = PdfFiles::Raster(queuePdf, page, CompareDpi);
            return landscape ? image.transformed(QTransform().rotate(90)) : image;
        };
        for (int page : {1, pages}) {
            SCOPED_TRACE(page);
            EXPECT_LT(PdfFiles::InkMismatch(queuePage(page), reference[page - 1]), LooksAlike);
        }
        // Page 2 looks far more like its own reference than like page 1.
        const QImage second = queuePage(2);
        EXPECT_LT(2 * PdfFiles::InkMismatch(second, reference[1]),
                  PdfFiles::InkMismatch(second, reference[0]));
    }

    TServerSettings server;
    QMap<QString, QString> environment;
    QStringList before;
    QTemporaryDir dir;
};

// --printer NAME sends each demonstration report through the queue.
TEST_F(Cups, PrinterOptionPrintsTheReportPages)
{
    const int dpi = QueueDpi();
    TDemoForm form;
    form.Connect(EmbeddedDatabaseSettings(QStringLiteral(VORLET_BINARY_DIR)));
    for (int demo = 1; demo <= 5; ++demo) {
        SCOPED_TRACE(demo);
        const TVorletPrintRun run = RunVorletPrint(
            {u"--demo"_qs, QString::number(demo), u"--printer"_qs, Queue()}, environment);
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains(u"on "_qs + Queue())) << run.Out.toStdString();

        form.SetSelectedIndex(demo - 1);
        const std::vector<QImage> reference = ReferencePages(form.Report(demo - 1), dpi);
        const QString queuePdf = WaitForQueuePdf();
        ASSERT_FALSE(queuePdf.isEmpty());
        ExpectSamePages(queuePdf, reference, A4, false);
    }
}

TEST_F(Cups, UnknownPrinterNamesThePrintersThatExist)
{
    const TVorletPrintRun run =
        RunVorletPrint({u"--demo"_qs, u"2"_qs, u"--printer"_qs, u"NoSuchQueue"_qs}, environment);
    EXPECT_EQ(run.ExitCode, 1);
    const QStringList lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1) << run.Err.toStdString();
    EXPECT_TRUE(lines[0].contains(u"NoSuchQueue"_qs)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(Queue())) << lines[0].toStdString();
    EXPECT_EQ(QueuePdfs(), before);
}

// The component's Print on the current printer, which is the print
// service's default printer: the queue. A landscape A5 report shows that
// paper and orientation reach the queue.
TEST_F(Cups, ReportPrintsOnTheCurrentPrinter)
{
    ASSERT_TRUE(TSystemPrinter::Available()) << "the print service shows no printer";
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), Queue());

    TDemoForm form;
    form.Connect(EmbeddedDatabaseSettings(QStringLiteral(VORLET_BINARY_DIR)));
    form.SetSelectedIndex(1);
    TVorletReport& report = form.Report(1);
    report.Page().SetPageSize(TPageSize::A5);
    report.Page().SetOrientation(TPrinterOrientation::poLandscape);

    std::unique_ptr<TPrinter> previous = SetPrinter(nullptr);
    EXPECT_EQ(Printer().Name(), Queue());
    const int dpi = Printer().DeviceCaps(LOGPIXELSX);
    report.Print();
    SetPrinter(std::move(previous));
    const int pages = report.PageCountQuery();

    const std::vector<QImage> reference = ReferencePages(report, dpi);
    EXPECT_EQ(report.PageCountQuery(), pages);
    const QString queuePdf = WaitForQueuePdf();
    ASSERT_FALSE(queuePdf.isEmpty());
    ExpectSamePages(queuePdf, reference, A5, true);
}

} // namespace
