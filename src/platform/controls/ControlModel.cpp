/*
 * Shows a control's data to Qt views through callbacks. Cell and header values are read live,
 * while the row and column counts the view sees are fixed at each Refresh. ScheduleRefresh posts
 * one queued Refresh however often it is called, and a direct Refresh in between clears pending_,
 * so the posted call does nothing.
 */
#include "platform/controls/ControlModel_p.h"

#include <QMetaObject>

TControlModel::TControlModel(TAccess access, QObject* parent)
    : QAbstractTableModel(parent), access_(std::move(access))
{
    Refresh();
}

int TControlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TControlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant TControlModel::data(const QModelIndex& index, int role) const
{
    // The control may have shrunk since the last refresh.
    if (!index.isValid() || index.row() >= access_.rowCount() ||
        index.column() >= access_.columnCount())
        return {};
    return access_.data(index.row(), index.column(), role);
}

QVariant TControlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The header callback is optional; without it there is no header text.
    if (orientation != Qt::Horizontal || section >= access_.columnCount() || !access_.header)
        return {};
    return access_.header(section, role);
}

void TControlModel::Refresh()
{
    pending_ = false;
    beginResetModel();
    rows_ = access_.rowCount();
    columns_ = access_.columnCount();
    endResetModel();
}

void TControlModel::ScheduleRefresh()
{
    if (pending_)
        return;
    pending_ = true;
    // With this as the context, the queued call is dropped if the model is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (pending_)
                Refresh();
        },
        Qt::QueuedConnection);
}
