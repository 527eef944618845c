/*
 * Shows a data source's records in a QTableView that is made the first time Widget is called.
 * TDBGridModel presents the dataset's buffered records as rows and the grid's columns as columns,
 * reading text through per-column field indexes fixed at each Reset. Data events either rebuild
 * everything (a dataset change) or Sync the newly buffered rows, and then select the current
 * record. The selecting flag stops that selection from being sent back, while a row the user picks
 * moves the dataset to that record.
 */
#include "platform/controls/DBGrid.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/graphics/FontMapping.h"
#include "platform/controls/WidgetSupport_p.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <vector>

namespace {

// The grid's records as Qt sees them: the records the dataset has buffered,
// more fetched as the view scrolls toward the end.
class TDBGridModel final : public QAbstractTableModel
{
public:
    TDBGridModel(TDBGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(fieldIndex_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const TDataSet* dataSet = ActiveDataSet();
        // With no active dataset every cell is empty; a column without a field shows empty text.
        if (!dataSet || !index.isValid() || index.column() >= grid_->Columns().Count())
            return {};
        if (role == Qt::DisplayRole) {
            const int field = fieldIndex_[static_cast<std::size_t>(index.column())];
            return field < 0 ? QString() : dataSet->BufferedText(index.row(), field);
        }
        if (role == Qt::TextAlignmentRole)
            return QtAlignment(grid_->Columns()[index.column()].Alignment());
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section >= grid_->Columns().Count())
            return {};
        const TDBGridColumn& column = grid_->Columns()[section];
        if (role == Qt::DisplayRole)
            return column.Title().Caption();
        if (role == Qt::TextAlignmentRole)
            return QtAlignment(column.Title().Alignment());
        return {};
    }

    // The view asks this as it scrolls near the last row.
    bool canFetchMore(const QModelIndex& parent) const override
    {
        const TDataSet* dataSet = ActiveDataSet();
        return !parent.isValid() && dataSet && dataSet->CanFetchMore();
    }

    void fetchMore(const QModelIndex& parent) override
    {
        TDataSet* dataSet = ActiveDataSet();
        if (parent.isValid() || !dataSet)
            return;
        // Asks for FetchStep more records, then Sync turns the new buffered count into inserted
        // rows.
        dataSet->FetchMore(FetchStep);
        Sync();
    }

    // Everything afresh: columns, fields, records.
    void Reset()
    {
        beginResetModel();
        fieldIndex_.clear();
        const TDataSet* dataSet = ActiveDataSet();
        for (int i = 0; i < grid_->Columns().Count(); ++i) {
            const TField* field = grid_->Columns()[i].Field();
            fieldIndex_.push_back(field ? field->Index() : -1);
        }
        rows_ = dataSet ? dataSet->BufferedRecordCount() : 0;
        endResetModel();
    }

    // Records the dataset read since the last look.
    void Sync()
    {
        const TDataSet* dataSet = ActiveDataSet();
        const int rows = dataSet ? dataSet->BufferedRecordCount() : 0;
        // Fewer buffered records cannot be told to the view as an insertion, so the model resets.
        // More records are appended: 256 known and 512 buffered inserts rows 256 to 511.
        if (rows < rows_) {
            Reset();
        } else if (rows > rows_) {
            beginInsertRows(QModelIndex(), rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
    }

private:
    static constexpr int FetchStep = 256;

    // Returns null unless a data source with an active dataset is set, and each model method
    // treats that case as an empty grid.
    TDataSet* ActiveDataSet() const
    {
        const TDataSource* source = grid_->DataSource();
        TDataSet* dataSet = source ? source->DataSet() : nullptr;
        return dataSet && dataSet->Active() ? dataSet : nullptr;
    }

    TDBGrid* grid_;
    int rows_ = 0;
    std::vector<int> fieldIndex_; // per grid column, -1 without field
};

} // namespace

struct TDBGrid::TImpl
{
    static constexpr int RowPaddingPx = 4;

    // QPointer turns null once the view is deleted, whether by the destructor or by a parent
    // widget, so a null view means there is nothing to update.
    QPointer<QTableView> view;
    TDBGridModel* model = nullptr; // child of view
    bool selecting = false;        // the grid itself moves the selection

    // Rows one text line high with a little room, as grids of this kind
    // draw them (the style's default leaves room for a touch target).
    void ShowFont(const TFont& font)
    {
        view->setFont(ToQFont(font));
        // Row height is the font's line height plus RowPaddingPx, e.g. 16 + 4 = 20. The minimum is
        // set first because a default below it would be raised to it.
        const int rowHeightPx = view->fontMetrics().height() + RowPaddingPx;
        view->verticalHeader()->setMinimumSectionSize(rowHeightPx);
        view->verticalHeader()->setDefaultSectionSize(rowHeightPx);
    }

    void ShowColumns(const TDBGrid& grid)
    {
        for (int i = 0; i < grid.Columns().Count(); ++i)
            view->setColumnWidth(i, grid.Columns()[i].Width());
    }

    void ShowCurrent(int record)
    {
        selecting = true;
        // A record outside the model's rows, such as -1 for an inactive dataset, clears the
        // selection.
        if (record >= 0 && record < model->rowCount(QModelIndex()))
            view->selectRow(record);
        else
            view->clearSelection();
        selecting = false;
    }
};

TDBGrid::TDBGrid(TComponent* owner) : TComponent(owner), impl_(std::make_unique<TImpl>()) {}

TDBGrid::~TDBGrid()
{
    // Detaching first removes the event handler and the free notification, so the source cannot
    // call into a grid being destroyed; the view and its child model go next.
    SetDataSource(nullptr);
    delete impl_->view.data();
}

void TDBGrid::SetDataSource(TDataSource* dataSource)
{
    // Otherwise the old source's handler is removed before the new one is added. A dataset-change
    // pass follows even for null, so the columns are rebuilt and the view is emptied.
    if (dataSource == dataSource_)
        return;
    if (dataSource_) {
        dataSource_->RemoveDataEventHandler(dataSourceKey_);
        RemoveFreeNotification(dataSource_);
    }
    dataSource_ = dataSource;
    dataSourceKey_ = 0;
    if (dataSource_) {
        FreeNotification(dataSource_);
        dataSourceKey_ =
            dataSource_->AddDataEventHandler([this](TDataEvent event) { DataChanged(event); });
    }
    DataChanged(TDataEvent::deDataSetChange);
}

void TDBGrid::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // The data source is being destroyed, so it is dropped without unregistering from it, and the
    // grid refreshes as it does on a dataset change.
    if (operation == TOperation::opRemove && component == dataSource_ && dataSource_) {
        dataSource_ = nullptr;
        dataSourceKey_ = 0;
        DataChanged(TDataEvent::deDataSetChange);
    }
}

void TDBGrid::SetFont(const TFont& font)
{
    // Assign keeps the grid font's own resolution. The view gets the font now if it exists, or
    // else when Widget creates it.
    font_.Assign(font);
    if (impl_->view)
        impl_->ShowFont(font_);
}

void TDBGrid::DataChanged(TDataEvent event)
{
    const TDataSet* dataSet = dataSource_ ? dataSource_->DataSet() : nullptr;
    // The current record and the default columns are kept even without a view, so Widget can show
    // them later.
    currentRecord_ = dataSet && dataSet->Active() ? dataSet->RecordIndex() : -1;
    if (event == TDataEvent::deDataSetChange)
        columns_.RebuildDefaultColumns();
    if (!impl_->view)
        return;
    if (event == TDataEvent::deDataSetChange) {
        impl_->model->Reset();
        impl_->ShowColumns(*this);
    } else {
        impl_->model->Sync();
    }
    impl_->ShowCurrent(currentRecord_);
}

void TDBGrid::ColumnsChanged()
{
    // With no view there is nothing to update, because Widget does the same steps when it makes
    // the view.
    if (!impl_->view)
        return;
    impl_->model->Reset();
    impl_->ShowColumns(*this);
    impl_->ShowCurrent(currentRecord_);
}

QWidget* TDBGrid::Widget()
{
    if (impl_->view)
        return impl_->view;
    auto* view = new QTableView;
    impl_->view = view;
    impl_->model = new TDBGridModel(*this, view);
    view->setModel(impl_->model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    impl_->ShowFont(font_);
    // Choosing a row in the grid makes its record the dataset's current one.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [this](const QModelIndex& current, const QModelIndex&) {
                         TDataSet* dataSet = dataSource_ ? dataSource_->DataSet() : nullptr;
                         // Selections made by ShowCurrent are ignored, as are those made while the
                         // dataset is inactive or its controls are disabled, so only a user's
                         // choice moves the dataset.
                         if (impl_->selecting || !dataSet || !dataSet->Active() ||
                             !current.isValid() || dataSet->ControlsDisabled())
                             return;
                         // A buffered record is always there to move to.
                         if (current.row() < dataSet->BufferedRecordCount())
                             dataSet->MoveToRecord(current.row());
                     });
    impl_->model->Reset();
    impl_->ShowColumns(*this);
    impl_->ShowCurrent(currentRecord_);
    return view;
}
