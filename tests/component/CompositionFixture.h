#pragma once
// A report composed with the deterministic test metrics on a recording
// printer, and helpers that read the recorded pages back.
//
// The printer and the screen both run at 254 pixels per inch, so one
// millimetre is exactly 10 pixels and a preview draws at printer scale:
// A4 is 2100 x 2970 pixels, the default 10 mm margins are 100 pixels, and
// the page body is 1900 x 2770 pixels from (100, 100). A font of p points
// is round(p x 254 / 72) pixels high there; the default 8-point font is 28.
// With the test metrics a Chinese character is as wide as the font is high
// and any other character half as wide (14 pixels at 8 points).
#include "component/Band.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/HeadlessPreviewSurface.h"
#include "component/Page.h"
#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/ReportOutput.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/printing/MetafilePrinter.h"
#include "platform/printing/Printer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

class CompositionFixture : public ::testing::Test
{
protected:
    static constexpr int Dpi = 254;

    explicit CompositionFixture(int printerDpi = Dpi, int screenDpi = Dpi)
        : Printer_(std::make_unique<TMetafilePrinter>(printerDpi, TestMetrics())),
          Context{Printer_.get(), screenDpi, TestMetrics()}
    {
    }

    static std::shared_ptr<const TTextMetrics> TestMetrics()
    {
        static const auto metrics = std::make_shared<const TTestTextMetrics>();
        return metrics;
    }

    TColumn& AddColumn(int width, const QString& title = QString())
    {
        TColumn& column = Report.Columns().Add();
        column.SetWidth(width);
        if (!title.isEmpty())
            column.Title().Text().Add(title);
        return column;
    }
    TBand& AddBand(TBandType type, const QString& text)
    {
        TBand& band = Report.Bands().Add();
        band.SetBandType(type);
        band.SetText(text);
        return band;
    }
    void AddRow(std::vector<QString> cells) { Report.RowStore().AddRow(cells); }
    // A custom sheet, pushed to the printer as a preview or print would.
    void SetPageMm(double widthMm, double heightMm)
    {
        Report.Page().SetPageSize(TPageSize::Custom);
        Report.Page().SetWidth(widthMm);
        Report.Page().SetHeight(heightMm);
        ApplyPage();
    }
    void ApplyPage()
    {
        const TPage& page = Report.Page();
        Report.ApplyPrinterSetup(*Printer_, page.PageSize(), page.Width(), page.Height(),
                                 page.Orientation());
    }
    void Preview() { RenderPages(Report, State, TRenderTarget::rtPreview, Context, &Surface); }
    void Print() { RenderPages(Report, State, TRenderTarget::rtPrinter, Context); }

    // Records of a page of the last preview run (index from 0).
    std::vector<TMetafile::TRecord> Records(int page) const
    {
        return State.Pages.at(page).Records();
    }
    // The first text drawn as text on a page (TextOut or TextRect).
    static std::optional<TMetafile::TRecord>
    FindText(const std::vector<TMetafile::TRecord>& records, const QString& text)
    {
        for (const auto& r : records)
            if ((r.Op == TMetafile::TOp::TextOut || r.Op == TMetafile::TOp::TextRect) &&
                r.Text == text)
                return r;
        return std::nullopt;
    }
    static std::vector<TMetafile::TRecord> OfKind(const std::vector<TMetafile::TRecord>& records,
                                                  TMetafile::TOp op)
    {
        std::vector<TMetafile::TRecord> found;
        for (const auto& r : records)
            if (r.Op == op)
                found.push_back(r);
        return found;
    }
    // Texts drawn one character at a time (wrapping cells), joined in order.
    static QString TextOutChars(const std::vector<TMetafile::TRecord>& records, int minX = 0,
                                int maxX = 1 << 30)
    {
        QString text;
        for (const auto& r : records)
            if (r.Op == TMetafile::TOp::TextOut && r.Text.size() == 1 && r.At.X >= minX &&
                r.At.X < maxX)
                text += r.Text;
        return text;
    }
    // Horizontal lines (y equal at both ends) on a page, as their y.
    static std::vector<int> HorizontalLineYs(const std::vector<TMetafile::TRecord>& records)
    {
        std::vector<int> ys;
        for (const auto& r : records)
            if (r.Op == TMetafile::TOp::Polyline && r.Rect.Top == r.Rect.Bottom)
                ys.push_back(r.Rect.Top);
        return ys;
    }

    // What the runs render with: a recording printer, the screen and the
    // deterministic test metrics; the process-wide settings stay untouched.
    std::unique_ptr<TMetafilePrinter> Printer_;
    TRenderContext Context;
    TVorletReport Report;
    TRenderState State;
    THeadlessPreviewSurface Surface;
};
