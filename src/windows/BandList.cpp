/*
 * Shows the report's bands as a flat four-column list, where row i always stands for band i, and
 * routes the pop-up menu and double-clicks to editing, adding and deleting bands. Fill rebuilds
 * every row from the bands. Row, SetRow and AppendRow read and write one row's four texts by
 * index. Editing and adding both open a modal band dialog that is given the report and this list.
 * Deleting removes the band and the row at the same index.
 */
#include "windows/BandList.h"

#include "component/Bands.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "windows/BandDialog.h"
#include "windows/BandTexts.h"

#include <QHeaderView>
#include <QMenu>

namespace {

// Positions of a row's texts. They must follow the order of the header labels set in the
// constructor.
enum TBandColumn
{
    TitleColumn,
    TypeColumn,
    AlignmentColumn,
    SpaceColumn
};

} // namespace

TBandList::TBandList(TVorletReport& report, QWidget* parent)
    : QTreeWidget(parent), report_(report), popupMenu_(new QMenu(this))
{
    setObjectName(QStringLiteral("bandList"));
    setColumnCount(4);
    setHeaderLabels({QStringLiteral("标题"), QStringLiteral("标题类型"), QStringLiteral("对齐方式"),
                     QStringLiteral("间距")});
    // No width is set for the spacing column because the stretched last section takes what is
    // left.
    setColumnWidth(TitleColumn, 350);
    setColumnWidth(TypeColumn, 80);
    setColumnWidth(AlignmentColumn, 80);
    // The spacing column takes the width that is left.
    header()->setMinimumSectionSize(20);
    header()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double-click edits the row instead of expanding it.
    setExpandsOnDoubleClick(false);

    popupMenu_->addAction(QStringLiteral("编辑"), this, &TBandList::EditSelected);
    popupMenu_->addAction(QStringLiteral("新增"), this, &TBandList::AddBand);
    popupMenu_->addAction(QStringLiteral("删除"), this, &TBandList::DeleteSelected);
    // Right-clicks emit customContextMenuRequested with a position in viewport coordinates, which
    // is mapped to the screen before the menu opens there.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popupMenu_->exec(viewport()->mapToGlobal(pos)); });
    // The clicked item is ignored: EditSelected acts on whatever row is selected, and does nothing
    // if no row is.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
}

void TBandList::Fill()
{
    clear();
    const TBands& bands = report_.Bands();
    for (int i = 0; i < bands.Count(); ++i) {
        const TBand& band = bands.Items(i);
        // Type and alignment go through the BandTexts lookups, so a value with no table entry
        // shows as empty text.
        AppendRow({band.Text(), BandTypeText(band.BandType()), AlignmentText(band.Alignment()),
                   FloatToStr(band.Space())});
    }
}

TBandRow TBandList::Row(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    // An index with no row gives a row whose four texts are all empty.
    if (!item)
        return {};
    return {item->text(TitleColumn), item->text(TypeColumn), item->text(AlignmentColumn),
            item->text(SpaceColumn)};
}

void TBandList::SetRow(int index, const TBandRow& row)
{
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item)
        return;
    item->setText(TitleColumn, row.Title);
    item->setText(TypeColumn, row.TypeText);
    item->setText(AlignmentColumn, row.AlignmentText);
    item->setText(SpaceColumn, row.SpaceText);
}

int TBandList::AppendRow(const TBandRow& row)
{
    // The new item goes at the end, so its index is the count minus one. For example, with 3 rows
    // the new row is 3.
    addTopLevelItem(new QTreeWidgetItem);
    const int index = topLevelItemCount() - 1;
    SetRow(index, row);
    return index;
}

int TBandList::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // With single selection, the first selected item is the only one. An empty selection gives -1.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void TBandList::EditSelected()
{
    const int row = SelectedRow();
    if (row >= 0)
        OpenBandDialog(row);
}

void TBandList::AddBand()
{
    OpenBandDialog(TBandDialog::NewBand);
}

void TBandList::DeleteSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The band and the row go at the same index, which keeps row i standing for band i.
    // takeTopLevelItem hands the item back unowned, so it must be deleted here.
    report_.Bands().Delete(row);
    delete takeTopLevelItem(row);
}

void TBandList::OpenBandDialog(int index)
{
    // The dialog lives on the stack and is parented to the top-level window. exec blocks until the
    // dialog closes, and any changes are written by the dialog itself.
    TBandDialog dialog(report_, *this, index, window());
    dialog.exec();
}
