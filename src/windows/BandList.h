#pragma once
// The band list of the report settings dialog: one row per band of the
// report, in collection order, so row i always stands for band i. Its
// pop-up menu (and a double-click) edits, adds and deletes bands through
// the band dialog; rows and bands change only together.
#include <QTreeWidget>

class QMenu;
class TBands;
class TVorletReport;

// What a row shows of its band.
struct TBandRow
{
    QString Title;
    QString TypeText;
    QString AlignmentText;
    QString SpaceText;
    bool operator==(const TBandRow&) const = default;
};

class TBandList : public QTreeWidget
{
    Q_OBJECT

public:
    TBandList(TVorletReport& report, QWidget* parent = nullptr);

    // One row per band, replacing the rows there are.
    void Fill();
    TBandRow Row(int index) const;
    void SetRow(int index, const TBandRow& row);
    // Appends a row; returns its index.
    int AppendRow(const TBandRow& row);
    // The selected row, or -1.
    int SelectedRow() const;

    // What the pop-up menu items do.
    void EditSelected();
    void AddBand();
    void DeleteSelected();

    QMenu& PopupMenu() const { return *popupMenu_; }

private:
    void OpenBandDialog(int index);

    TVorletReport& report_;
    QMenu* popupMenu_;
};
