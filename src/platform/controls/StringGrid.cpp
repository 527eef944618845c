/*
 * Stores a grid of strings as rows of equal length plus one width per column. A lazily made
 * QTableView shows them through a TControlModel that reads rows_ directly. Cell and count changes
 * schedule a model refresh, while width changes go to the view at once and are applied again after
 * each model reset. Cell or column indices outside ColCount × RowCount raise EListError.
 */
#include "platform/controls/StringGrid.h"

#include "platform/controls/ControlModel_p.h"
#include "platform/core/Exceptions.h"

#include <QPointer>
#include <QTableView>

struct TStringGrid::TImpl
{
    QPointer<QTableView> view;
    TControlModel* model = nullptr; // child of view
};

TStringGrid::TStringGrid(TComponent* owner) : TComponent(owner), impl_(std::make_unique<TImpl>()) {}

TStringGrid::~TStringGrid()
{
    delete impl_->view.data();
}

void TStringGrid::SetColCount(int count)
{
    // Negative counts become 0. Every row is resized, so all rows keep colCount_ entries, which
    // Cells relies on. New columns get DefaultColWidthPx; e.g. going from 5 to 7 columns adds two
    // widths of 64.
    count = std::max(count, 0);
    colCount_ = count;
    for (auto& row : rows_)
        row.resize(static_cast<std::size_t>(count));
    colWidthsPx_.resize(static_cast<std::size_t>(count), DefaultColWidthPx);
    Changed();
}

void TStringGrid::SetRowCount(int count)
{
    // New rows are made with colCount_ empty cells, so every row keeps the column count. Shrinking
    // drops rows from the end.
    rows_.resize(static_cast<std::size_t>(std::max(count, 0)),
                 std::vector<QString>(static_cast<std::size_t>(colCount_)));
    Changed();
}

void TStringGrid::CheckCell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount())
        throw EListError(QStringLiteral("Grid index out of range"));
}

const QString& TStringGrid::Cells(int col, int row) const
{
    CheckCell(col, row);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    CheckCell(col, row);
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    Changed();
}

int TStringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= colCount_)
        throw EListError(QStringLiteral("Grid index out of range"));
    return colWidthsPx_[static_cast<std::size_t>(col)];
}

// Width changes do not go through Changed; they need no model refresh, only the view's column
// width.
void TStringGrid::SetColWidths(int col, int widthPx)
{
    if (col < 0 || col >= colCount_)
        throw EListError(QStringLiteral("Grid index out of range"));
    colWidthsPx_[static_cast<std::size_t>(col)] = widthPx;
    if (impl_->view)
        impl_->view->setColumnWidth(col, widthPx);
}

void TStringGrid::Changed()
{
    if (impl_->view) // the model goes with its view
        impl_->model->ScheduleRefresh();
}

QWidget* TStringGrid::Widget()
{
    if (impl_->view)
        return impl_->view;
    auto* view = new QTableView;
    impl_->view = view;
    TControlModel::TAccess access;
    access.rowCount = [this] { return RowCount(); };
    access.columnCount = [this] { return ColCount(); };
    access.data = [this](int row, int col, int role) -> QVariant {
        if (role != Qt::DisplayRole)
            return {};
        return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    };
    impl_->model = new TControlModel(std::move(access), view);
    view->setModel(impl_->model);
    QObject::connect(impl_->model, &QAbstractItemModel::modelReset, view, [this] {
        for (int c = 0; c < colCount_; ++c)
            impl_->view->setColumnWidth(c, colWidthsPx_[static_cast<std::size_t>(c)]);
    });
    // Widths set before the widget existed are applied here.
    for (int c = 0; c < colCount_; ++c)
        view->setColumnWidth(c, colWidthsPx_[static_cast<std::size_t>(c)]);
    return view;
}
