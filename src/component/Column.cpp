#include "component/Column.h"

#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/VorletReport.h"

TColumn::TColumn(TColumns& columns) : TCollectionItem(&columns)
{
    // Later changes of the report's fonts do not reach existing columns.
    const TVorletReport& report = columns.Report();
    font_.Assign(report.Detail().Font());
    title_.SetFont(report.ColsTitle().Font());
}

TColumn::~TColumn() = default;

void TColumn::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TColumn*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Font stays: a column keeps the font its own report gave it.
    color_ = other->color_;
    SetFieldName(other->fieldName_);
    title_.Assign(other->title_);
    alignment_ = other->alignment_;
    format_ = other->format_;
    masterOption_.Assign(other->masterOption_);
    width_ = other->width_;
    autoreturn_.Assign(other->autoreturn_);
}

QString TColumn::GetDisplayName() const
{
    return fieldName_.isEmpty() ? QStringLiteral("Item") : fieldName_;
}

void TColumn::SetFieldName(const QString& fieldName)
{
    fieldName_ = fieldName;
    if (title_.Text().IsEmpty())
        title_.Text().SetText(fieldName);
}
