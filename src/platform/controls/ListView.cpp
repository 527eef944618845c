/*
 * Builds the QTreeView lazily and feeds it through a TControlModel whose callbacks read the items
 * and columns at the time they are asked. ContentChanged only asks the model for a refresh, and
 * the column widths are set again after each model reset.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ControlModel_p.h"
#include "platform/graphics/FontMapping.h"
#include "platform/controls/WidgetSupport_p.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeView>

struct TListView::TImpl
{
    QPointer<QTreeView> view;
    // The view is this model's Qt parent, so the model is only valid while view is non-null; that
    // is why every use of model checks view first.
    TControlModel* model = nullptr; // child of view

    void ShowColumns(const TListColumns& columns)
    {
        for (int c = 0; c < columns.Count(); ++c)
            view->setColumnWidth(c, columns[c].Width());
    }
};

TListView::TListView(TComponent* owner) : TComponent(owner), impl_(std::make_unique<TImpl>()) {}

TListView::~TListView()
{
    // The QPointer is null once a parent window has deleted the widget, and deleting null does
    // nothing.
    delete impl_->view.data();
}

void TListView::SetFont(const TFont& font)
{
    font_.Assign(font);
    if (impl_->view)
        impl_->view->setFont(ToQFont(font_));
}

void TListView::ContentChanged()
{
    if (impl_->view) // the model goes with its view
        impl_->model->ScheduleRefresh();
}

QWidget* TListView::Widget()
{
    if (impl_->view)
        return impl_->view;
    auto* view = new QTreeView;
    impl_->view = view;
    TControlModel::TAccess access;
    access.rowCount = [this] { return items_.Count(); };
    access.columnCount = [this] { return columns_.Count(); };
    access.data = [this](int row, int col, int role) -> QVariant {
        if (role == Qt::TextAlignmentRole)
            return QtAlignment(columns_[col].Alignment());
        if (role != Qt::DisplayRole)
            return {};
        const TListItem& item = items_[row];
        // Column 0 is the caption; column 2, for example, shows sub-item 1.
        if (col == 0)
            return item.Caption();
        // An item may have fewer sub-items than there are columns.
        return col - 1 < item.SubItems().Count() ? item.SubItems()[col - 1] : QString();
    };
    access.header = [this](int section, int role) -> QVariant {
        if (role == Qt::DisplayRole)
            return columns_[section].Caption();
        if (role == Qt::TextAlignmentRole)
            return QtAlignment(columns_[section].Alignment());
        return {};
    };
    impl_->model = new TControlModel(std::move(access), view);
    view->setModel(impl_->model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setFont(ToQFont(font_));
    view->header()->setStretchLastSection(false);
    // The widths from the column settings are applied again after each model reset, so they still
    // hold after a refresh.
    QObject::connect(impl_->model, &QAbstractItemModel::modelReset, view,
                     [this] { impl_->ShowColumns(columns_); });
    impl_->ShowColumns(columns_);
    return view;
}
