#pragma once
// The demonstration's form without its window: the component "Form1" that
// owns the database connection and query, the data source, the data grid
// DBGrid2 showing the query, the report source DBGridSource1 bound to the
// grid, and the five reports VorletReport1 ... VorletReport5 reading it.
// The demonstration window and the command-line tool both build on it.
#include "platform/core/Component.h"

#include <QString>
#include <vector>

class TDBGrid;
class TDBGridSource;
class TDataSource;
class TSqlConnection;
class TSqlQuery;
class TVorletReport;
struct TConnectionSettings;

class TDemoForm : public TComponent
{
public:
    // Every component and report as defined, not yet connected.
    explicit TDemoForm(TComponent* owner = nullptr);
    ~TDemoForm() override;

    QString ClassName() const override { return QStringLiteral("TDemoForm"); }

    // What the form does when it is created: connects to database and opens
    // the fixed query, so the grid and the reports see the table (SQLite
    // files read-only). Raises EDatabaseError when the database or the table
    // cannot be opened.
    void Connect(const TConnectionSettings& database);

    TSqlConnection& Connection() const { return *connection_; }
    TSqlQuery& Query() const { return *query_; }
    TDataSource& DataSource1() const { return *dataSource_; }
    TDBGrid& DBGrid2() const { return *grid_; }
    TDBGridSource& DBGridSource1() const { return *gridSource_; }
    // The report of a drop-down index, 0 (VorletReport1) to 4
    // (VorletReport5); EListError for any other index.
    TVorletReport& Report(int index) const;

    // The drop-down's selected index: which report the user chose.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }

    // VorletReport1's OnPrintDetail. While the master/detail report is the
    // one chosen, group header lines (cell 0, the enterprise name) and
    // group-total lines (cell 6, the asset total) are drawn on white in
    // columns 1 to 5, and the detail lines between them on silver.
    void VorletReport1PrintDetail(int rowCount, std::vector<QString>& cols, bool& canPrint);

private:
    void DefineGrid();

    TSqlConnection* connection_;
    TSqlQuery* query_;
    TDataSource* dataSource_;
    TDBGrid* grid_;
    TDBGridSource* gridSource_;
    std::vector<TVorletReport*> reports_;
    int selectedIndex_ = 0;
};
