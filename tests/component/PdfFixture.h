#pragma once
// End to end with real fonts: a report printed through the built-in PDF
// printer into the build folder (test-output/), where the PDF and any PNGs
// made of its pages stay for a person to look at, and the poppler tools that
// read it back when they are installed.
#include "component/Band.h"
#include "component/Bands.h"
#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/VorletReport.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/printing/Printer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

class PdfFixture : public ::testing::Test
{
protected:
    // pdfName: the file's name in test-output/.
    explicit PdfFixture(const QString& pdfName)
        : Printer_(std::make_unique<TPdfPrinter>(RealTextMetrics())), Context{Printer_.get(), 96,
                                                                              RealTextMetrics()}
    {
        OutputDir = QStringLiteral(VORLET_BINARY_DIR "/test-output");
        QDir().mkpath(OutputDir);
        PdfFile = OutputDir + u'/' + pdfName;
        QFile::remove(PdfFile);
        Printer_->SetOutputFileName(PdfFile);
    }

    TBand& AddBand(TBandType type, const QString& text)
    {
        TBand& band = Report.Bands().Add();
        band.SetBandType(type);
        band.SetText(text);
        return band;
    }

    // pdfinfo and pdftotext, which the checks of the printed text need.
    static bool HasPopplerTools() { return HasTool("pdfinfo") && HasTool("pdftotext"); }
    static bool HasTool(const QString& program)
    {
        return !QStandardPaths::findExecutable(program).isEmpty();
    }
    // What the program writes to its standard output.
    static QString RunTool(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // What the runs render with: the PDF printer and the installed fonts;
    // the process-wide settings stay untouched.
    std::unique_ptr<TPdfPrinter> Printer_;
    TRenderContext Context;
    TVorletReport Report;
    TRenderState State;
    QString OutputDir;
    QString PdfFile;
};
