#include "component/VorletReport.h"

#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/ReportSource.h"
#include "component/RowStore.h"

TVorletReport::TVorletReport(TComponent* owner)
    : TCustomVorletPrint(owner), rowStore_(std::make_unique<TRowStore>()),
      bands_(new TBands(*this)), columns_(new TColumns(*this)),
      detail_(std::make_unique<TDetail>()), colsTitle_(std::make_unique<TColsTitle>())
{
}

TVorletReport::~TVorletReport() = default;

TReportSource* TVorletReport::ReportSource() const
{
    return static_cast<TReportSource*>(reportSource_);
}

void TVorletReport::SetReportSource(TReportSource* source)
{
    TComponent* component = source;
    if (component == reportSource_)
        return;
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
    if (operation == TOperation::opRemove && component && component == reportSource_)
        reportSource_ = nullptr;
}
