/*
 * Holds the settings of one column, which the list view's model reads for header text, cell
 * alignment and column width. Each setter goes through the owning TListColumns, so the list view
 * hears of the change.
 */
#pragma once
// One column of a report-style list view: caption, width in pixels, alignment.
#include "platform/core/Alignment.h"
#include "platform/core/Collection.h"

#include <QString>

class TListColumns;

class TListColumn : public TCollectionItem
{
public:
    // Width in pixels of a new column until SetWidth changes it.
    static constexpr int DefaultWidthPx = 50;

    explicit TListColumn(TListColumns& columns);

    QString ClassName() const override { return QStringLiteral("TListColumn"); }
    QString GetDisplayName() const override;
    void Assign(const TPersistent& source) override;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int Width() const { return widthPx_; }
    void SetWidth(int widthPx);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

private:
    QString caption_;
    int widthPx_ = DefaultWidthPx;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};
