// Reading every row of a report's source into its row store, with group
// header lines and group-total lines for master columns.
//
// The rows are built in a fresh row store that replaces the report's only
// when reading ends well: a load that fails (a cell that is no number, a
// field that does not exist, an expression that cannot be read) leaves the
// report with the rows it had.
#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/Expression.h"
#include "component/ListViewSource.h"
#include "component/RowStore.h"
#include "component/SDataSource.h"
#include "component/StringGridSource.h"
#include "component/VorletReport.h"
#include "platform/controls/DBGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/StringGrid.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <optional>
#include <vector>

namespace {

// Walks a dataset with its controls suspended, and gives back its position
// and its controls however the walk ends.
class TDataSetWalk
{
public:
    explicit TDataSetWalk(TDataSet& dataSet) : dataSet_(dataSet)
    {
        dataSet_.DisableControls();
        bookmark_ = dataSet_.GetBookmark();
    }
    ~TDataSetWalk()
    {
        try {
            dataSet_.GotoBookmark(bookmark_);
        } catch (const Exception&) {
            // The remembered record is gone; the error that ended the walk,
            // if any, is the one to report.
        }
        dataSet_.EnableControls();
    }
    TDataSetWalk(const TDataSetWalk&) = delete;
    TDataSetWalk& operator=(const TDataSetWalk&) = delete;

private:
    TDataSet& dataSet_;
    TBookmark bookmark_;
};

enum class TFieldLookup
{
    ByPosition, // report column i reads field i
    ByName      // report column reads the field its FieldName names
};

class TRowLoader
{
public:
    // Reads the columns' settings and their expressions.
    explicit TRowLoader(TVorletReport& report);

    // Reads every row of the source; false when the bound control (or an
    // open dataset) is missing, which leaves no rows at all.
    bool Read(const TReportSource& source);
    // Closes the last group of every expression column.
    void FinishGroups();
    // Gives the report the new rows and the state they leave.
    void Commit();

private:
    struct TColumnPlan
    {
        QString FieldName;
        bool Master = false;
        bool SingleRow = false;
        bool HasExpression = false;
    };

    void ReadDataSet(TDataSet& dataSet, TFieldLookup lookup);
    void ReadStringGrid(const TStringGrid& grid);
    void ReadListView(const TListView& listView);
    void AddRow();
    void FinishGroup(std::size_t master);

    TVorletReport& report_;
    std::vector<TColumnPlan> plan_;
    std::vector<int> masterColumns_;       // columns with an expression
    std::vector<TExpression> expressions_; // one per entry of masterColumns_
    // Each column's value in the previous row; none before the first row,
    // so that the first row starts a group whatever its cells hold.
    std::vector<std::optional<QString>> lastValues_;
    std::vector<QString> cells_;      // the row being added
    std::vector<QString> blank_;      // empty texts standing in for hidden master cells
    std::vector<std::size_t> hidden_; // master cells the detail line leaves empty
    std::vector<QString> special_;    // group header and group-total lines, all empty but one
    TExpression::TCountsInRow countsInRow_;
    TRowStore store_;
};

TRowLoader::TRowLoader(TVorletReport& report) : report_(report)
{
    const TColumns& columns = report.Columns();
    const int n = columns.Count();
    std::vector<QString> fieldNames;
    for (int i = 0; i < n; ++i) {
        const TColumn& column = columns[i];
        TColumnPlan plan;
        plan.FieldName = column.FieldName();
        plan.Master = column.MasterOption().Master();
        plan.SingleRow = column.MasterOption().SingleRow();
        plan.HasExpression = plan.Master && !column.MasterOption().Expression().isEmpty();
        plan_.push_back(plan);
        fieldNames.push_back(column.FieldName());
    }
    for (int i = 0; i < n; ++i) {
        if (!plan_[static_cast<std::size_t>(i)].HasExpression)
            continue;
        masterColumns_.push_back(i);
        expressions_.push_back(
            TExpression::Parse(columns[i].MasterOption().Expression(), fieldNames));
    }
    const auto size = static_cast<std::size_t>(n);
    lastValues_.assign(size, std::nullopt);
    cells_.assign(size, QString());
    blank_.assign(size, QString());
    special_.assign(size, QString());
    // A reference counts unless its column is a master column whose group
    // goes on in this row.
    countsInRow_ = [this](int column) {
        const auto k = static_cast<std::size_t>(column);
        return !plan_[k].Master || lastValues_[k] != cells_[k];
    };
}

bool TRowLoader::Read(const TReportSource& source)
{
    if (const auto* s = dynamic_cast<const TSDataSource*>(&source)) {
        TDataSet* dataSet = s->DataSource() ? s->DataSource()->DataSet() : nullptr;
        if (!dataSet || !dataSet->Active())
            return false;
        ReadDataSet(*dataSet, TFieldLookup::ByPosition);
    } else if (const auto* s = dynamic_cast<const TDBGridSource*>(&source)) {
        const TDataSource* dataSource = s->DBGrid() ? s->DBGrid()->DataSource() : nullptr;
        TDataSet* dataSet = dataSource ? dataSource->DataSet() : nullptr;
        if (!dataSet || !dataSet->Active())
            return false;
        ReadDataSet(*dataSet, TFieldLookup::ByName);
    } else if (const auto* s = dynamic_cast<const TStringGridSource*>(&source)) {
        if (!s->StringGrid())
            return false;
        ReadStringGrid(*s->StringGrid());
    } else if (const auto* s = dynamic_cast<const TListViewSource*>(&source)) {
        if (!s->ListView())
            return false;
        ReadListView(*s->ListView());
    } else {
        return false;
    }
    return true;
}

void TRowLoader::ReadDataSet(TDataSet& dataSet, TFieldLookup lookup)
{
    TDataSetWalk walk(dataSet);
    const std::size_t n = plan_.size();
    std::vector<const TField*> fields(n, nullptr);
    if (lookup == TFieldLookup::ByPosition) {
        // A column beyond the last field has nothing to read: say so rather
        // than print a column of empty cells.
        if (static_cast<int>(n) > dataSet.FieldCount())
            throw EDatabaseError(
                QStringLiteral("The report has %1 columns but the dataset has only %2 fields")
                    .arg(n)
                    .arg(dataSet.FieldCount()));
        for (std::size_t i = 0; i < n; ++i)
            fields[i] = &dataSet.Fields(static_cast<int>(i));
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (!plan_[i].FieldName.isEmpty())
                fields[i] = &dataSet.FieldByName(plan_[i].FieldName);
    }
    dataSet.First();
    while (!dataSet.Eof()) {
        for (std::size_t i = 0; i < n; ++i)
            cells_[i] = fields[i] ? fields[i]->AsString() : QString();
        AddRow();
        dataSet.Next();
    }
}

void TRowLoader::ReadStringGrid(const TStringGrid& grid)
{
    const std::size_t n = plan_.size();
    std::vector<int> map(n, 0);
    if (grid.RowCount() > 0)
        for (std::size_t i = 0; i < n; ++i)
            for (int col = 0; col < grid.ColCount(); ++col)
                if (grid.Cells(col, 0) == plan_[i].FieldName)
                    map[i] = col; // the last equal grid column wins
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (std::size_t i = 0; i < n; ++i)
            cells_[i] = plan_[i].FieldName.isEmpty() ? QString() : grid.Cells(map[i], row);
        AddRow();
    }
}

void TRowLoader::ReadListView(const TListView& listView)
{
    const std::size_t n = plan_.size();
    std::vector<int> map(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (int col = 0; col < listView.Columns().Count(); ++col)
            if (listView.Columns()[col].Caption() == plan_[i].FieldName)
                map[i] = col; // the last equal list column wins
    const TListItems& items = listView.Items();
    for (int item = 0; item < items.Count(); ++item) {
        const TListItem& listItem = items[item];
        for (std::size_t i = 0; i < n; ++i) {
            if (plan_[i].FieldName.isEmpty())
                cells_[i].clear();
            else if (map[i] == 0)
                cells_[i] = listItem.Caption();
            else
                cells_[i] = listItem.SubItems()[map[i] - 1];
        }
        AddRow();
    }
}

void TRowLoader::AddRow()
{
    // Groups that end before this row.
    for (std::size_t m = 0; m < masterColumns_.size(); ++m) {
        const auto k = static_cast<std::size_t>(masterColumns_[m]);
        if (lastValues_[k] && *lastValues_[k] != cells_[k])
            FinishGroup(m);
    }
    for (TExpression& expression : expressions_)
        expression.Accumulate(cells_, countsInRow_);

    // The detail line is the row's cells, except master cells that show
    // nothing; those are swapped out for a moment rather than the other cells
    // copied.
    for (std::size_t i = 0; i < plan_.size(); ++i) {
        const TColumnPlan& plan = plan_[i];
        if (!plan.Master)
            continue;
        bool shown = false;
        if (lastValues_[i] != cells_[i]) { // a new group starts
            if (!plan.HasExpression && !plan.SingleRow) {
                shown = true; // the group's first detail line shows its value
            } else if (!plan.HasExpression) {
                special_[i] = cells_[i]; // a group header line of its own
                store_.AddRow(special_);
                special_[i].clear();
            }
            lastValues_[i] = cells_[i];
        }
        if (!shown)
            hidden_.push_back(i);
    }
    for (const std::size_t i : hidden_)
        cells_[i].swap(blank_[i]);
    store_.AddRow(cells_);
    for (const std::size_t i : hidden_)
        cells_[i].swap(blank_[i]);
    hidden_.clear();
}

void TRowLoader::FinishGroup(std::size_t master)
{
    const auto k = static_cast<std::size_t>(masterColumns_[master]);
    TExpression& expression = expressions_[master];
    const std::optional<double> total = expression.Result();
    // A total that is no number leaves the cell empty.
    special_[k] = total ? FloatToStr(*total) : QString();
    store_.AddRow(special_);
    special_[k].clear();
    expression.Reset();
    lastValues_[k] = cells_[k];
}

void TRowLoader::FinishGroups()
{
    for (std::size_t m = 0; m < masterColumns_.size(); ++m)
        FinishGroup(m);
}

void TRowLoader::Commit()
{
    report_.RowStore().Swap(store_);
    report_.MasterColumns() = masterColumns_;
    TColumns& columns = report_.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        columns[i].SetLastValue(lastValues_[static_cast<std::size_t>(i)]);
        columns[i].SetGroupTotal(0);
    }
    report_.CurrentCells() = cells_;
}

} // namespace

void TVorletReport::LoadData()
{
    if (!ReportSource()) {
        // Nothing to read: the rows stay (those of a report file, say), and
        // so do the expressions, unread.
        MasterColumns().clear();
        for (int i = 0; i < Columns().Count(); ++i) {
            TColumn& column = Columns()[i];
            column.SetLastValue(std::nullopt);
            if (column.MasterOption().Master() && !column.MasterOption().Expression().isEmpty())
                MasterColumns().push_back(i);
        }
        return;
    }
    TRowLoader loader(*this);
    if (loader.Read(*ReportSource()))
        loader.FinishGroups();
    loader.Commit();
}
