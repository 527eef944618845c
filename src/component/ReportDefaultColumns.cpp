// A report without columns takes one column per column of its source.
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/Detail.h"
#include "component/ListViewSource.h"
#include "component/SDataSource.h"
#include "component/StringGridSource.h"
#include "component/VorletReport.h"
#include "platform/controls/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/controls/ListView.h"
#include "platform/controls/StringGrid.h"

#include <optional>
#include <vector>

namespace {

// What one source column gives the report column made for it.
struct TDefaultColumn
{
    QString FieldName;
    QString TitleText;
    int Width = 64;
    std::optional<TAlignment> Alignment; // unset keeps the column's centred
    std::optional<TAlignment> TitleAlignment;
    const TFont* TitleFont = nullptr; // nullptr: the report's ColsTitle.Font
};

// One column per grid column, in the grid's order, with its field, caption, width and both
// alignments.
std::vector<TDefaultColumn> FromDBGrid(const TDBGrid& grid)
{
    std::vector<TDefaultColumn> result;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TDBGridColumn& c = grid.Columns()[i];
        TDefaultColumn d;
        // Becomes the column's FieldName, which LoadData uses to look the field up by name in the
        // grid's dataset.
        d.FieldName = c.FieldName();
        d.TitleText = c.Title().Caption();
        d.Width = c.Width();
        d.Alignment = c.Alignment();
        d.TitleAlignment = c.Title().Alignment();
        result.push_back(d);
    }
    return result;
}

// The grid's row 0 serves as the header: each cell there is both field name and title, and becomes
// empty when the grid has no rows; no alignment is set, so the columns stay centred.
std::vector<TDefaultColumn> FromStringGrid(const TStringGrid& grid)
{
    std::vector<TDefaultColumn> result;
    for (int col = 0; col < grid.ColCount(); ++col) {
        TDefaultColumn d;
        // LoadData's string-grid reading matches report columns against these same row 0 cells, so
        // the header text must stay the field name.
        d.FieldName = grid.RowCount() > 0 ? grid.Cells(col, 0) : QString();
        d.TitleText = d.FieldName;
        d.Width = grid.ColWidths(col);
        result.push_back(d);
    }
    return result;
}

// The field's alignment is used for both the cells and the titles.
std::vector<TDefaultColumn> FromDataSet(const TDataSet& dataSet)
{
    std::vector<TDefaultColumn> result;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& field = dataSet.Fields(i);
        TDefaultColumn d;
        d.FieldName = field.FieldName();
        d.TitleText = field.DisplayName();
        d.Width = field.DisplayWidth(); // characters: widths are relative
        d.Alignment = field.Alignment();
        d.TitleAlignment = field.Alignment();
        result.push_back(d);
    }
    return result;
}

// Captions serve as both field name and title, and titles take the list view's own font rather
// than the report's ColsTitle font.
std::vector<TDefaultColumn> FromListView(const TListView& listView)
{
    std::vector<TDefaultColumn> result;
    for (int i = 0; i < listView.Columns().Count(); ++i) {
        const TListColumn& c = listView.Columns()[i];
        TDefaultColumn d;
        d.FieldName = c.Caption();
        d.TitleText = c.Caption();
        d.Width = c.Width();
        d.Alignment = c.Alignment();
        d.TitleAlignment = c.Alignment();
        d.TitleFont = &listView.Font();
        result.push_back(d);
    }
    return result;
}

// Picks the builder by the source's concrete type; a source whose control or dataset is unset, or
// a source of any other type, yields no columns.
std::vector<TDefaultColumn> DefaultColumns(const TReportSource& source)
{
    if (const auto* s = dynamic_cast<const TDBGridSource*>(&source))
        return s->DBGrid() ? FromDBGrid(*s->DBGrid()) : std::vector<TDefaultColumn>{};
    if (const auto* s = dynamic_cast<const TStringGridSource*>(&source))
        return s->StringGrid() ? FromStringGrid(*s->StringGrid()) : std::vector<TDefaultColumn>{};
    if (const auto* s = dynamic_cast<const TListViewSource*>(&source))
        return s->ListView() ? FromListView(*s->ListView()) : std::vector<TDefaultColumn>{};
    if (const auto* s = dynamic_cast<const TSDataSource*>(&source)) {
        const TDataSet* dataSet = s->DataSource() ? s->DataSource()->DataSet() : nullptr;
        return dataSet ? FromDataSet(*dataSet) : std::vector<TDefaultColumn>{};
    }
    return {};
}

} // namespace

// Runs only for a report that has a source and no columns yet, so columns set by hand are never
// replaced; when the source yields none, the report stays without columns and the next call tries
// again.
void TVorletReport::BuildDefaultColumns()
{
    if (Columns().Count() > 0 || !ReportSource())
        return;
    for (const TDefaultColumn& d : DefaultColumns(*ReportSource())) {
        TColumn& column = Columns().Add();
        column.SetFieldName(d.FieldName);
        column.Title().Text().SetText(d.TitleText);
        column.SetWidth(d.Width);
        if (d.Alignment)
            column.SetAlignment(*d.Alignment);
        if (d.TitleAlignment)
            column.Title().SetAlignment(*d.TitleAlignment);
        // Titles use the source's font only for list views; other sources fall back to the
        // report's ColsTitle font.
        column.Title().SetFont(d.TitleFont ? *d.TitleFont : ColsTitle().Font());
        // Cells of every new column take the Detail band's font.
        column.SetFont(Detail().Font());
    }
}
