#pragma once
// The item model behind the platform's string grid and list view: it reads
// the control's data live through callbacks and takes in changes in one
// reset, posted once however many changes come before the event loop runs.
#include <QAbstractTableModel>
#include <functional>

class TControlModel final : public QAbstractTableModel
{
public:
    struct TAccess
    {
        std::function<int()> rowCount;
        std::function<int()> columnCount;
        std::function<QVariant(int row, int column, int role)> data;
        std::function<QVariant(int section, int role)> header;
    };

    TControlModel(TAccess access, QObject* parent);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes in every change now.
    void Refresh();
    // Takes in changes when the event loop next runs.
    void ScheduleRefresh();

private:
    TAccess access_;
    int rows_ = 0; // as of the last refresh: the view's idea of the shape
    int columns_ = 0;
    bool pending_ = false;
};
