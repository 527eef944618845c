#pragma once
// A data grid: shows the records of a dataset (through a data source) in
// columns, and highlights the dataset's current record. While the dataset's
// controls are disabled the grid does not follow the moving record; it shows
// the dataset afresh when they are enabled again.
//
// The grid works without a window; its widget is made on first use of
// Widget(). A window may take the widget as its child; the grid deletes the
// widget if it still exists when the grid goes.
#include "platform/core/Component.h"
#include "platform/controls/DBGridColumns.h"
#include "platform/graphics/Font.h"

#include <memory>

class QWidget;
class TDataSource;
enum class TDataEvent;

class TDBGrid : public TComponent
{
public:
    explicit TDBGrid(TComponent* owner = nullptr);
    ~TDBGrid() override;

    QString ClassName() const override { return QStringLiteral("TDBGrid"); }

    // Not owned; cleared when the data source is destroyed.
    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* dataSource);

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // The record the grid highlights, as it last heard from the dataset; -1
    // when it shows none.
    int CurrentRecord() const { return currentRecord_; }

    QWidget* Widget();

    // Called by the columns when their settings change.
    void ColumnsChanged();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void DataChanged(TDataEvent event);

    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    TDataSource* dataSource_ = nullptr;
    int dataSourceKey_ = 0;
    TDBGridColumns columns_{*this};
    TFont font_;
    int currentRecord_ = -1;
};
