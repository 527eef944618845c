/*
 * Resolves each grid column setting with a fallback chain: the value set, then the field of the
 * grid's open dataset, then a fixed default. The title resolves its caption the same way through
 * its column. Setters store their value and call Changed, through SettingsChanged for the title,
 * which reaches the columns collection's Update and then the grid. Field looks the field up again
 * on every call, so the fallbacks follow the dataset as it opens and closes.
 */
#include "platform/controls/DBGridColumn.h"

#include "platform/controls/DBGrid.h"
#include "platform/controls/DBGridColumns.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

QString TColumnTitle::Caption() const
{
    // A caption that has been set wins over the field's display name, even when it is empty.
    if (caption_)
        return *caption_;
    if (const TField* field = column_->Field())
        return field->DisplayName();
    return column_->FieldName();
}

void TColumnTitle::SetCaption(const QString& caption)
{
    caption_ = caption;
    column_->SettingsChanged();
}

void TColumnTitle::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    column_->SettingsChanged();
}

// Copies without calling SettingsChanged; Assign, its caller, calls Changed once after every
// setting is copied.
void TColumnTitle::CopyFrom(const TColumnTitle& other)
{
    caption_ = other.caption_;
    alignment_ = other.alignment_;
}

TDBGridColumn::TDBGridColumn(TDBGridColumns& columns) : TCollectionItem(&columns), title_(*this) {}

QString TDBGridColumn::GetDisplayName() const
{
    return fieldName_.isEmpty() ? ClassName() : fieldName_;
}

void TDBGridColumn::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TDBGridColumn*>(&source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    fieldName_ = other->fieldName_;
    widthPx_ = other->widthPx_;
    alignment_ = other->alignment_;
    title_.CopyFrom(other->title_);
    Changed();
}

void TDBGridColumn::SetFieldName(const QString& fieldName)
{
    fieldName_ = fieldName;
    Changed();
}

TField* TDBGridColumn::Field() const
{
    if (fieldName_.isEmpty())
        return nullptr;
    // The constructor only takes a TDBGridColumns as its collection, which is what makes this cast
    // hold.
    const auto* columns = static_cast<const TDBGridColumns*>(Collection());
    const TDataSource* source = columns->Grid().DataSource();
    const TDataSet* dataSet = source ? source->DataSet() : nullptr;
    return dataSet && dataSet->Active() ? dataSet->FindField(fieldName_) : nullptr;
}

int TDBGridColumn::Width() const
{
    if (widthPx_)
        return *widthPx_;
    if (const TField* field = Field())
        return field->DisplayWidth() * DigitWidthPx + CellPaddingPx;
    return DefaultWidthPx;
}

void TDBGridColumn::SetWidth(int widthPx)
{
    widthPx_ = widthPx;
    Changed();
}

TAlignment TDBGridColumn::Alignment() const
{
    if (alignment_)
        return *alignment_;
    if (const TField* field = Field())
        return field->Alignment();
    return TAlignment::taLeftJustify;
}

void TDBGridColumn::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Changed();
}
