#pragma once
// A list view in report style: columns with captions, and items whose
// caption fills column 0 and whose sub-items fill the columns after it.
//
// The list view works without a window; its widget is made on first use of
// Widget(). A window may take the widget as its child; the list view deletes
// the widget if it still exists when the list view goes.
#include "platform/core/Component.h"
#include "platform/graphics/Font.h"
#include "platform/controls/ListColumns.h"
#include "platform/controls/ListItems.h"

#include <memory>

class QWidget;

class TListView : public TComponent
{
public:
    explicit TListView(TComponent* owner = nullptr);
    ~TListView() override;

    QString ClassName() const override { return QStringLiteral("TListView"); }

    TListColumns& Columns() { return columns_; }
    const TListColumns& Columns() const { return columns_; }
    TListItems& Items() { return items_; }
    const TListItems& Items() const { return items_; }

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    QWidget* Widget();

    // Called by the columns and items when they change.
    void ContentChanged();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    TListColumns columns_{*this};
    TListItems items_{*this};
    TFont font_;
};
