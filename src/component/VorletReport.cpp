/*
 * Implements the report component by handing each preview, print, export and file operation to a
 * free function that receives the report and, for rendering, its render state, so results such as
 * the page count stay in renderState_ between calls. The source is held as a plain component
 * pointer under free notification: SetReportSource registers it, and Notification clears it when
 * that component is removed. The Set methods for detail, bands, column title and columns copy
 * through Assign into the objects the constructor created, so those objects keep their identity.
 */
#include "component/VorletReport.h"

#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/PreviewWindowError.h"
#include "component/PreviewWindowProvider.h"
#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/ReportFile.h"
#include "component/ReportOutput.h"
#include "component/ReportSource.h"
#include "component/RowStore.h"
#include "component/export/CsvExport.h"
#include "component/export/XlsxExport.h"

TVorletReport::TVorletReport(TComponent* owner)
    : TCustomVorletPrint(owner), rowStore_(std::make_unique<TRowStore>()),
      bands_(new TBands(*this)), columns_(new TColumns(*this)),
      detail_(std::make_unique<TDetail>()), colsTitle_(std::make_unique<TColsTitle>()),
      renderState_(std::make_unique<TRenderState>())
{
}

TVorletReport::~TVorletReport() = default;

void TVorletReport::Preview()
{
    // Without a registered provider there is no window to show pages in, so the call fails before
    // any rows are loaded.
    TPreviewWindowProvider* provider = PreviewWindowProvider();
    if (!provider)
        throw EPreviewWindowError(QStringLiteral(
            "No preview window is available: the program must register the window library "
            "(RegisterVorletWindows) before calling Preview()"));
    // The window is passed as a factory rather than opened here, so PreviewReport decides when to
    // open it.
    PreviewReport(
        *this, *renderState_, [this, provider] { return &provider->OpenPreviewWindow(*this); },
        CurrentRenderContext());
}

void TVorletReport::Preview(TPreviewSurface* surface)
{
    Preview(surface, CurrentRenderContext());
}

void TVorletReport::Preview(TPreviewSurface* surface, const TRenderContext& context)
{
    PreviewReport(*this, *renderState_, surface, context);
}

void TVorletReport::Print()
{
    Print(CurrentRenderContext());
}

void TVorletReport::Print(const TRenderContext& context)
{
    PrintReport(*this, *renderState_, context);
}

int TVorletReport::ShowPage(TPreviewImage& image, int n)
{
    return ::ShowPage(*renderState_, image, n);
}

int TVorletReport::PageCountQuery() const
{
    return ::PageCountQuery(*renderState_);
}

void TVorletReport::ExportToXlsx(const QString& path)
{
    ExportReportToXlsx(*this, path);
}

void TVorletReport::ExportToCsv(const QString& path, const TCsvOptions& options)
{
    ExportReportToCsv(*this, path, options);
}

void TVorletReport::SaveToFile(const QString& fileName)
{
    SaveReportToFile(*this, fileName);
}

void TVorletReport::SaveToStream(QIODevice& stream)
{
    SaveReportToStream(*this, stream);
}

void TVorletReport::LoadFromFile(const QString& fileName)
{
    LoadReportFromFile(*this, fileName);
}

void TVorletReport::LoadFromStream(QIODevice& stream)
{
    LoadReportFromStream(*this, stream);
}

TReportSource* TVorletReport::ReportSource() const
{
    // In this file reportSource_ is set only from a TReportSource pointer or to nullptr, so the
    // downcast gives back the type it was stored with.
    return static_cast<TReportSource*>(reportSource_);
}

void TVorletReport::SetReportSource(TReportSource* source)
{
    TComponent* component = source;
    // Setting the same source again does nothing, so its notification registration is neither
    // doubled nor dropped.
    if (component == reportSource_)
        return;
    // The previous source is released from free notification before the new one is registered.
    if (reportSource_)
        RemoveFreeNotification(reportSource_);
    reportSource_ = component;
    if (reportSource_)
        FreeNotification(reportSource_);
}

void TVorletReport::SetDetail(const TDetail& detail)
{
    detail_->Assign(detail);
}

void TVorletReport::SetBands(const TBands& bands)
{
    bands_->Assign(bands);
}

void TVorletReport::SetColsTitle(const TColsTitle& colsTitle)
{
    colsTitle_->Assign(colsTitle);
}

void TVorletReport::SetColumns(const TColumns& columns)
{
    columns_->Assign(columns);
}

void TVorletReport::Notification(TComponent* component, TOperation operation)
{
    TCustomVorletPrint::Notification(component, operation);
    // The base class sees the notification first. Only the removal of the current source clears
    // the pointer, after which ReportSource returns nullptr.
    if (operation == TOperation::opRemove && component && component == reportSource_)
        reportSource_ = nullptr;
}
