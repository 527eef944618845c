/*
 * Assembles the demonstration form from components it owns. A connection feeds a query, the query
 * feeds a data source, the data source feeds a grid, and a grid source passes the grid on to each
 * demonstration report. The constructor wires that chain and defines the grid's columns from
 * DemoColumns. Connect later points the chain at a database and opens the fixed query. The first
 * report's detail handler colours some of its columns row by row.
 */
#include "demo/DemoForm.h"

#include "component/Column.h"
#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/VorletReport.h"
#include "demo/ConnectionSettings.h"
#include "demo/DemoColumns.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoReports.h"
#include "platform/controls/DBGrid.h"
#include "platform/controls/DBGridColumn.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

#include <algorithm>

namespace {

template <class T> T* MakeComponent(TComponent& owner, const QString& name)
{
    auto* component = new T(&owner); // the owner deletes it
    component->SetName(name);
    return component;
}

} // namespace

TDemoForm::TDemoForm(TComponent* owner) : TComponent(owner)
{
    SetName(QStringLiteral("Form1"));
    grid_ = MakeComponent<TDBGrid>(*this, QStringLiteral("DBGrid2"));
    connection_ = MakeComponent<TSqlConnection>(*this, QStringLiteral("SqlConnection1"));
    query_ = MakeComponent<TSqlQuery>(*this, QStringLiteral("SqlQuery1"));
    dataSource_ = MakeComponent<TDataSource>(*this, QStringLiteral("DataSource1"));
    gridSource_ = MakeComponent<TDBGridSource>(*this, QStringLiteral("DBGridSource1"));

    query_->SetConnection(connection_);
    dataSource_->SetDataSet(query_);
    grid_->SetDataSource(dataSource_);
    DefineGrid();
    gridSource_->SetDBGrid(grid_);

    // Reports are kept in DemoReports order, so reports_[0] is the first of them and the one given
    // the detail handler below.
    for (const TDemoReportInfo& info : DemoReports()) {
        auto* report = MakeComponent<TVorletReport>(*this, info.ComponentName);
        info.Define(*report);
        report->SetReportSource(gridSource_);
        reports_.push_back(report);
    }
    reports_[0]->SetOnPrintDetail([this](int rowCount, std::vector<QString>& cols, bool& canPrint) {
        VorletReport1PrintDetail(rowCount, cols, canPrint);
    });
}

TDemoForm::~TDemoForm() = default;

void TDemoForm::DefineGrid()
{
    TFont font = grid_->Font();
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    grid_->SetFont(font);
    for (const TDemoColumn& demo : DemoColumns()) {
        TDBGridColumn& column = grid_->Columns().Add();
        column.SetFieldName(demo.FieldName);
        // Columns whose GridSetsWidth is false keep the width the grid gives them.
        if (demo.GridSetsWidth)
            column.SetWidth(demo.WidthPx);
        // Left-aligned columns are left untouched; only other alignments are set.
        if (demo.Alignment != TAlignment::taLeftJustify)
            column.SetAlignment(demo.Alignment);
    }
}

void TDemoForm::Connect(const TConnectionSettings& database)
{
    // Query and connection are both closed first, because settings are applied only to a closed
    // connection.
    query_->Close();
    connection_->Close();
    database.ApplyTo(*connection_);
    // The demonstration only reads; opened read-only, a mistyped SQLite
    // path fails instead of leaving an empty database file behind.
    if (database.DriverName == QLatin1String("QSQLITE") &&
        !database.ConnectOptions.contains(QLatin1String("QSQLITE_OPEN_READONLY"))) {
        // Example: the options "x=1" become "x=1;QSQLITE_OPEN_READONLY", and empty options become
        // just the flag.
        QString options = database.ConnectOptions;
        if (!options.isEmpty())
            options += u';';
        connection_->SetConnectOptions(options + QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    connection_->Open();
    query_->SetSQL(DemoQueryText());
    query_->Open();
}

TVorletReport& TDemoForm::Report(int index) const
{
    // An index outside 0..size-1 throws EListError instead of reading past the vector.
    if (index < 0 || index >= static_cast<int>(reports_.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *reports_[static_cast<std::size_t>(index)];
}

void TDemoForm::VorletReport1PrintDetail(int /*rowCount*/, std::vector<QString>& cols,
                                         bool& /*canPrint*/)
{
    // The colouring applies only while selectedIndex_ is 0; otherwise the row prints unchanged.
    if (selectedIndex_ != 0)
        return;
    // A report edited down to fewer columns has fewer cells: a missing cell
    // counts as empty, and only the columns that exist are coloured.
    const auto cellEmpty = [&cols](std::size_t i) { return i >= cols.size() || cols[i].isEmpty(); };
    // A row is white when its first or seventh cell has text, and silver otherwise.
    const TColor color = !cellEmpty(0) || !cellEmpty(6) ? clWhite : clSilver;
    TColumns& columns = reports_[0]->Columns();
    // Columns 1 to 5 are coloured, or fewer when the report has fewer columns. With three columns,
    // only 1 and 2 are coloured.
    for (int i = 1; i <= std::min(5, columns.Count() - 1); ++i)
        columns[i].SetColor(color);
}
