/*
 * Writes each print job as a PDF, with QPdfWriter writing onto a QSaveFile. Both are held in a
 * TJob that exists only while a job runs, so Printing() is simply whether job_ is set. The
 * printer's TPrinterCanvas measures at ResolutionDpi at all times, and between BeginDoc and EndDoc
 * or Abort it draws on the job's TPainterCanvas. EndDoc commits the save file, which puts the PDF
 * at the output name; Abort, also run by the destructor, cancels it.
 */
#include "platform/printing/PdfPrinter.h"

#include "platform/core/Exceptions.h"
#include "platform/graphics/PainterCanvas.h"
#include "platform/printing/PrinterCanvas_p.h"
#include "platform/printing/PrinterPageLayout_p.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

// QPdfWriter writes while the job runs; the save file keeps that in a
// temporary file until the job ends, so an aborted job leaves nothing.
struct TPdfPrinter::TJob
{
    // Declared before writer, so it is destroyed after it and the writer never outlives the device
    // it writes to.
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<TPainterCanvas> page;

    explicit TJob(const QString& fileName) : file(fileName) {}
};

TPdfPrinter::TPdfPrinter(std::shared_ptr<const TTextMetrics> metrics)
    : canvas_(std::make_unique<TPrinterCanvas>(ResolutionDpi, std::move(metrics))),
      outputFileName_(QDir::temp().filePath(QStringLiteral("vorlet-print.pdf")))
{
}

TPdfPrinter::~TPdfPrinter()
{
    Abort();
}

QString TPdfPrinter::Name() const
{
    return QStringLiteral("Vorlet PDF");
}

int TPdfPrinter::DeviceCaps(int index) const
{
    return index == LOGPIXELSX || index == LOGPIXELSY ? ResolutionDpi : 0;
}

TCanvas& TPdfPrinter::Canvas()
{
    return *canvas_;
}

bool TPdfPrinter::Printing() const
{
    return job_ != nullptr;
}

void TPdfPrinter::BeginDoc()
{
    RequireIdle(QStringLiteral("Cannot start a print job"));
    // The job is built in a local pointer, so if any step below throws, it is destroyed, job_
    // stays empty and the printer is not left printing.
    auto job = std::make_unique<TJob>(outputFileName_);
    if (!job->file.open(QIODevice::WriteOnly))
        throw EPrinterError(QStringLiteral("Cannot create the PDF file \"%1\": %2")
                                .arg(outputFileName_, job->file.errorString()));
    job->writer = std::make_unique<QPdfWriter>(&job->file);
    job->writer->setResolution(ResolutionDpi);
    job->writer->setPageLayout(PrinterPageLayout(*this));
    job->writer->setTitle(Title());
    job->writer->setCreator(QStringLiteral("Vorlet"));
    job->page = std::make_unique<TPainterCanvas>(*job->writer, ResolutionDpi);
    // Cell backgrounds go ahead of the texts beside them: the page writes
    // fewer pen changes, and looks the same.
    job->page->SetDrawOrder(TDrawOrder::FillsFirst);
    if (!job->page->Active()) {
        job->file.cancelWriting();
        throw EPrinterError(
            QStringLiteral("Cannot start printing to the PDF file \"%1\"").arg(outputFileName_));
    }
    job_ = std::move(job);
    canvas_->SetTarget(job_->page.get());
}

void TPdfPrinter::NewPage()
{
    RequirePrinting(QStringLiteral("Cannot start a new page"));
    // Drawing that is still pending goes out before the page break, so it lands on the page being
    // ended.
    job_->page->Flush();
    if (!job_->writer->newPage())
        throw EPrinterError(
            QStringLiteral("Cannot start a new page in \"%1\"").arg(outputFileName_));
}

void TPdfPrinter::EndDoc()
{
    RequirePrinting(QStringLiteral("Cannot end the print job"));
    canvas_->SetTarget(nullptr);
    // job_ is emptied first, so a commit that fails still leaves the printer idle.
    std::unique_ptr<TJob> job = std::move(job_);
    job->page->End();
    job->page.reset();
    // The page and the writer go before commit, so nothing is still writing to the file once it is
    // put in place.
    job->writer.reset();
    if (!job->file.commit())
        throw EPrinterError(QStringLiteral("Cannot write the PDF file \"%1\": %2")
                                .arg(outputFileName_, job->file.errorString()));
}

void TPdfPrinter::Abort()
{
    if (!job_)
        return;
    canvas_->SetTarget(nullptr);
    job_->page.reset();
    job_->writer.reset();
    job_->file.cancelWriting();
    job_.reset();
}
