#pragma once
// One column of a data grid: the field it shows, its width in pixels, its
// alignment and its title. Settings not given take their value from the
// field while the dataset is open.
#include "platform/core/Alignment.h"
#include "platform/core/Collection.h"
#include "platform/controls/ColumnTitle.h"

#include <QString>
#include <optional>

class TDBGridColumns;
class TField;

class TDBGridColumn : public TCollectionItem
{
public:
    // Default width: the field's DisplayWidth × 6 + 4 pixels (6 is the digit
    // width of the grid's 8-point font, 4 the cell padding); 64 without a field.
    static constexpr int DigitWidthPx = 6;
    static constexpr int CellPaddingPx = 4;
    static constexpr int DefaultWidthPx = 64;

    explicit TDBGridColumn(TDBGridColumns& columns);

    QString ClassName() const override { return QStringLiteral("TDBGridColumn"); }
    QString GetDisplayName() const override;
    // Copies another grid column's settings, the title's included.
    void Assign(const TPersistent& source) override;

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& fieldName);
    // The field of the grid's open dataset named FieldName; nullptr otherwise.
    TField* Field() const;

    int Width() const;
    void SetWidth(int widthPx);
    // The alignment set, else the field's, else left.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);

    TColumnTitle& Title() { return title_; }
    const TColumnTitle& Title() const { return title_; }

    // Tells the grid that a setting changed (the title calls it too).
    void SettingsChanged() { Changed(); }

private:
    QString fieldName_;
    std::optional<int> widthPx_;
    std::optional<TAlignment> alignment_;
    TColumnTitle title_;
};
