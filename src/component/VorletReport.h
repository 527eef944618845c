#pragma once
// The report component. It owns its settings (page setup, detail area,
// column-title area, bands, columns) and the rows it last loaded, and refers
// to (never owns) the report source it reads rows from.
//
// Include the headers of the settings you use: Detail.h, ColsTitle.h,
// Bands.h, Columns.h, Page.h, RowStore.h, ReportSource.h.
#include "component/CustomVorletPrint.h"
#include "component/PreviewLayout.h"
#include "component/export/CsvOptions.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TBands;
class TColsTitle;
class TColumns;
class TDetail;
class TPreviewImage;
class TPreviewSurface;
class TReportSource;
struct TRenderContext;
struct TRenderState;
class TRowStore;

// Raised once per row about to be drawn: rowCount counts the rows so far,
// cols holds the row's cell texts (a handler may change them), and setting
// canPrint to false leaves the row out.
using TPrintDetail = std::function<void(int rowCount, std::vector<QString>& cols, bool& canPrint)>;

class TVorletReport : public TCustomVorletPrint
{
public:
    // A report with no source, no columns, no bands and no rows.
    explicit TVorletReport(TComponent* owner = nullptr);
    ~TVorletReport() override;

    QString ClassName() const override { return QStringLiteral("TVorletReport"); }

    // The source the rows come from; nullptr when none. The report hears of
    // the source's destruction and then has none.
    TReportSource* ReportSource() const;
    void SetReportSource(TReportSource* source);

    const TDetail& Detail() const { return *detail_; }
    TDetail& Detail() { return *detail_; }
    void SetDetail(const TDetail& detail);
    const TBands& Bands() const { return *bands_; }
    TBands& Bands() { return *bands_; }
    // Replaces the bands by copies of the given ones.
    void SetBands(const TBands& bands);
    const TColsTitle& ColsTitle() const { return *colsTitle_; }
    TColsTitle& ColsTitle() { return *colsTitle_; }
    void SetColsTitle(const TColsTitle& colsTitle);
    const TColumns& Columns() const { return *columns_; }
    TColumns& Columns() { return *columns_; }
    // Replaces the columns by copies of the given ones; each copy keeps the
    // font this report gives new columns.
    void SetColumns(const TColumns& columns);

    const TPrintDetail& OnPrintDetail() const { return onPrintDetail_; }
    void SetOnPrintDetail(TPrintDetail handler) { onPrintDetail_ = std::move(handler); }

    // Gives a report without columns one column per column of its source.
    void BuildDefaultColumns();
    // Replaces the rows by those of the source; a report without a source
    // keeps the rows it has.
    void LoadData();

    // Composes the pages and shows them in the preview window, opened after
    // the rows are loaded (or the open one, which then follows this report),
    // then AfterPrint. EPreviewWindowError when no window library is registered.
    void Preview();
    // Composes the pages and shows them on surface (a preview window, or a
    // headless surface; nullptr records the pages only), then AfterPrint.
    void Preview(TPreviewSurface* surface);
    // One print job on the current printer, from freshly loaded rows; no
    // printer dialog, no AfterPrint.
    void Print();
    // The same with what the run renders with given, not taken from the
    // current printer, screen and text metrics.
    void Preview(TPreviewSurface* surface, const TRenderContext& context);
    void Print(const TRenderContext& context);
    // How Preview lays pages out; Screen unless set. Not stored in files.
    TPreviewLayout PreviewLayout() const { return previewLayout_; }
    void SetPreviewLayout(TPreviewLayout layout) { previewLayout_ = layout; }
    // Draws page n of the last preview into image at its current zoom;
    // returns the page shown.
    int ShowPage(TPreviewImage& image, int n);
    // The number of pages the last run (preview or print) produced.
    int PageCountQuery() const;
    // What the last runs left: page count, recorded preview pages, scale.
    const TRenderState& RenderState() const { return *renderState_; }
    TRenderState& RenderState() { return *renderState_; }

    // Report files (".rep"): the settings and the rows. Saving first builds
    // default columns and loads the rows; loading is all or nothing and
    // leaves the report without a source, printing its stored rows.
    void SaveToFile(const QString& fileName);
    void SaveToStream(QIODevice& stream);
    void LoadFromFile(const QString& fileName);
    void LoadFromStream(QIODevice& stream);

    // The report as a spreadsheet workbook (.xlsx) or as CSV, from rows
    // loaded as Print loads them, each row passing OnPrintDetail (see
    // export/XlsxExport.h, export/CsvExport.h). The file at path appears
    // whole or not at all; a failure raises an Exception whose Message()
    // says what went wrong.
    void ExportToXlsx(const QString& path);
    void ExportToCsv(const QString& path, const TCsvOptions& options = {});

    // The rows last loaded (or read from a report file).
    const TRowStore& RowStore() const { return *rowStore_; }
    TRowStore& RowStore() { return *rowStore_; }
    // The cells of the row being loaded or drawn, one per column: what
    // OnPrintDetail receives.
    const std::vector<QString>& CurrentCells() const { return currentCells_; }
    std::vector<QString>& CurrentCells() { return currentCells_; }
    // Indices of the master columns that have an expression.
    const std::vector<int>& MasterColumns() const { return masterColumns_; }
    std::vector<int>& MasterColumns() { return masterColumns_; }

    // Opens the settings dialog on this report and returns when it is
    // closed; the dialog writes every change straight into the report.
    // Raises Exception when no window library has registered the dialog.
    void Design();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Held as a component: the report may hear of its removal while the
    // source is already half destroyed.
    TComponent* reportSource_ = nullptr;
    std::unique_ptr<TRowStore> rowStore_;
    std::unique_ptr<TBands> bands_;
    std::unique_ptr<TColumns> columns_;
    std::unique_ptr<TDetail> detail_;
    std::unique_ptr<TColsTitle> colsTitle_;
    std::unique_ptr<TRenderState> renderState_;
    TPrintDetail onPrintDetail_;
    TPreviewLayout previewLayout_ = TPreviewLayout::Screen;
    std::vector<QString> currentCells_;
    std::vector<int> masterColumns_;
};
