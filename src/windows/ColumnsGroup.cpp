/*
 * Builds the columns editor: a multi-select list with one entry per report column at the same
 * index, a tool bar of list operations, and controls for one column's settings and its title.
 * Refresh copies the current column into the controls, but only when at most one entry is
 * selected. Each control writes back through ForEachSelected to every selected column, and only on
 * user signals (activated, clicked, key release), so the updates made by Refresh never write back.
 * Tool bar actions change the report's columns and the list together, keeping entry i on column i.
 * Double-clicking a font sample opens a font chooser.
 */
#include "windows/ColumnsGroup.h"

#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/VorletReport.h"
#include "windows/ColorBox.h"
#include "windows/FontChooser.h"
#include "windows/KeyFilters.h"
#include "windows/SampleImage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace {

// The alignment lists run in the order of TAlignment.
const QStringList AlignmentNames = {QStringLiteral("居左"), QStringLiteral("居右"),
                                    QStringLiteral("居中")};

// Geometry of the group, in pixels of its own client area: the list on the
// left, the tool bar across the top of the rest, and under it three columns
// of controls (column settings, master settings and width, title).
constexpr int GroupHeight = 179;
// CaptionHeight is the space left at the top for the group box title.
constexpr int CaptionHeight = 18;
constexpr int ListWidth = 99;
// The list starts 2 px in and the panel 2 px after it: 2 + 99 + 2 = 103.
constexpr int PanelLeft = 2 + ListWidth + 2;
constexpr int ToolBarHeight = 26;
// Rows start under the caption and tool bar: 18 + 26 + 2 = 46.
constexpr int RowTop = CaptionHeight + ToolBarHeight + 2;
constexpr int RowHeight = 20;
constexpr int FieldHeight = 20;
constexpr int LabelWidth = 56;
constexpr int LeftFieldWidth = 140;
// The middle column starts past the left column's label and field: 103 + 2 + 56 + 140 + 6 = 307.
constexpr int MiddleLeft = PanelLeft + 2 + LabelWidth + LeftFieldWidth + 6;
constexpr int MiddleWidth = 130;
// The right column starts at 307 + 130 + 4 = 441 and ends at 441 + 155 = 596.
constexpr int RightLeft = MiddleLeft + MiddleWidth + 4;
constexpr int RightWidth = 155;
// Client sizes of the font samples: cell font, title font.
constexpr int CellSampleWidth = 51;
constexpr int CellSampleHeight = 55;
constexpr int TitleSampleWidth = 96;
constexpr int TitleSampleHeight = 35;
// The character drawn in the cell font sample.
const QString SampleCharacter = QStringLiteral("例");

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int width = LabelWidth)
{
    auto* label = new QLabel(text, parent);
    // The label sits 2 px below the row top and is 4 px shorter than a field, so it lines up with
    // the field beside it.
    label->setGeometry(x, y + 2, width, FieldHeight - 4);
    return label;
}

// Items follow the TAlignment order, so a list index casts straight to the enumeration and back.
QComboBox* AddAlignmentBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(AlignmentNames);
    box->setCurrentIndex(0);
    return box;
}

QLineEdit* AddEdit(QWidget* parent, const QString& objectName, const QString& text = QString())
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

TColumnsGroup::TColumnsGroup(TVorletReport& report, const QStringList& fieldNames, QWidget* parent)
    : QGroupBox(QStringLiteral("列表"), parent), report_(report)
{
    setObjectName(QStringLiteral("columnsGroup"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("columnList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setGeometry(2, CaptionHeight, ListWidth, GroupHeight - CaptionHeight - 2);

    BuildToolBar();
    BuildColumnControls();
    BuildTitleControls();
    fieldNameBox_->addItems(fieldNames);
    // No current item, so the field name box stays empty until a column is shown.
    fieldNameBox_->setCurrentIndex(-1);
    // Runs last because it connects controls that the Build methods create.
    ConnectWriters();
}

TColumnsGroup::~TColumnsGroup() = default;

void TColumnsGroup::BuildToolBar()
{
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("columnsToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(16, 16));
    // The tool bar spans from the panel's left edge to the title group's right edge: 596 − 103 =
    // 493 px.
    toolBar->setGeometry(PanelLeft, CaptionHeight, RightLeft + RightWidth - PanelLeft,
                         ToolBarHeight);
    const auto addButton = [&](const char* objectName, const QString& text,
                               QStyle::StandardPixmap icon, auto onClick) {
        QAction* action = toolBar->addAction(style()->standardIcon(icon), text);
        // widgetForAction gives the tool button made for the action, which receives the object
        // name.
        toolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(objectName));
        connect(action, &QAction::triggered, this, onClick);
    };
    addButton("addButton", QStringLiteral("新增"), QStyle::SP_FileIcon, [this] { AddColumn(); });
    addButton("deleteButton", QStringLiteral("删除"), QStyle::SP_TrashIcon,
              [this] { DeleteColumn(); });
    addButton("clearButton", QStringLiteral("清除"), QStyle::SP_DialogResetButton,
              [this] { ClearColumns(); });
    addButton("updateButton", QStringLiteral("更新"), QStyle::SP_BrowserReload,
              [this] { UpdateColumns(); });
    addButton("upButton", QStringLiteral("上移"), QStyle::SP_ArrowUp, [this] { MoveColumn(-1); });
    addButton("downButton", QStringLiteral("下移"), QStyle::SP_ArrowDown,
              [this] { MoveColumn(+1); });
}

void TColumnsGroup::BuildColumnControls()
{
    // Left: alignment, colour, field name, format, and the word-wrap group.
    const int labelX = PanelLeft + 2;
    const int fieldX = labelX + LabelWidth;
    int y = RowTop;
    AddLabel(this, QStringLiteral("对齐方式"), labelX, y);
    alignmentBox_ = AddAlignmentBox(this, QStringLiteral("alignmentBox"));
    alignmentBox_->setGeometry(fieldX, y, LeftFieldWidth, FieldHeight);

    y += RowHeight;
    AddLabel(this, QStringLiteral("颜色"), labelX, y);
    colorBox_ = new TColorBox(this);
    colorBox_->setObjectName(QStringLiteral("colorBox"));
    colorBox_->setGeometry(fieldX, y, LeftFieldWidth, FieldHeight);

    y += RowHeight;
    AddLabel(this, QStringLiteral("字段名"), labelX, y);
    fieldNameBox_ = new QComboBox(this);
    fieldNameBox_->setObjectName(QStringLiteral("fieldNameBox"));
    fieldNameBox_->setEditable(true);
    // Only choosing an item from the list sets a field name: typed text,
    // Enter included, is neither inserted nor completed into a choice.
    fieldNameBox_->setInsertPolicy(QComboBox::NoInsert);
    fieldNameBox_->setCompleter(nullptr);
    // The box would also take typed text that matches an item as a choice
    // when editing finishes (Enter, or leaving the field).
    disconnect(fieldNameBox_->lineEdit(), &QLineEdit::editingFinished, fieldNameBox_, nullptr);
    fieldNameBox_->setGeometry(fieldX, y, LeftFieldWidth, FieldHeight);

    y += RowHeight;
    AddLabel(this, QStringLiteral("格式化"), labelX, y);
    formatEdit_ = AddEdit(this, QStringLiteral("formatEdit"));
    formatEdit_->setGeometry(fieldX, y, LeftFieldWidth, FieldHeight);

    y += RowHeight;
    auto* wrapGroup = new QGroupBox(QStringLiteral("自动换行"), this);
    // At this point y is 46 + 4 × 20 = 126, so the wrap group fills down to 2 px above the group
    // bottom: 179 − 2 − 126 = 51 px high.
    wrapGroup->setGeometry(PanelLeft, y, LabelWidth + LeftFieldWidth + 2, GroupHeight - 2 - y);
    wrapBox_ = AddCheckBox(wrapGroup, QStringLiteral("wrapBox"), QStringLiteral("允许"));
    wrapBox_->setGeometry(6, 17, 60, 16);
    paginationBox_ = AddCheckBox(wrapGroup, QStringLiteral("paginationBox"),
                                 QStringLiteral("单条记录未打印完允许换页"));
    paginationBox_->setGeometry(6, 33, LabelWidth + LeftFieldWidth - 8, 16);

    // Middle: master settings, width, cell font.
    auto* masterGroup = new QGroupBox(QStringLiteral("主细设置"), this);
    // The master group is 68 px high. The width row goes 4 px under it, at 44 + 68 + 4 = 116.
    masterGroup->setGeometry(MiddleLeft, RowTop - 2, MiddleWidth, 68);
    masterBox_ = AddCheckBox(masterGroup, QStringLiteral("masterBox"), QStringLiteral("主字段"));
    masterBox_->setGeometry(4, 16, 62, 18);
    singleRowBox_ =
        AddCheckBox(masterGroup, QStringLiteral("singleRowBox"), QStringLiteral("单独行"));
    singleRowBox_->setGeometry(66, 16, 62, 18);
    AddLabel(masterGroup, QStringLiteral("公式"), 4, 40, 30);
    expressionEdit_ = AddEdit(masterGroup, QStringLiteral("expressionEdit"));
    expressionEdit_->setGeometry(34, 40, MiddleWidth - 38, FieldHeight);

    const int widthTop = RowTop - 2 + 68 + 4;
    AddLabel(this, QStringLiteral("宽度"), MiddleLeft + 2, widthTop, 30);
    widthEdit_ = AddEdit(this, QStringLiteral("widthEdit"), QStringLiteral("64"));
    widthEdit_->setGeometry(MiddleLeft + 32, widthTop, 40, FieldHeight);
    InstallIntegerKeyFilter(widthEdit_);
    AddLabel(this, QStringLiteral("字体"), MiddleLeft + 2, widthTop + RowHeight + 4, 30);
    cellFontSample_ = new TSampleImage(CellSampleWidth, CellSampleHeight, this);
    cellFontSample_->setObjectName(QStringLiteral("cellFontSample"));
    // The cell font sample is placed flush with the middle column's right edge, level with the
    // width field.
    cellFontSample_->move(MiddleLeft + MiddleWidth - cellFontSample_->width(), widthTop);
}

void TColumnsGroup::BuildTitleControls()
{
    auto* titleGroup = new QGroupBox(QStringLiteral("标题"), this);
    // The title group runs from just above the first row down to 2 px above the group bottom: 179
    // − 2 − 44 = 133 px.
    titleGroup->setGeometry(RightLeft, RowTop - 2, RightWidth, GroupHeight - 2 - (RowTop - 2));
    const int fieldX = 4 + LabelWidth + 2;
    const int fieldWidth = RightWidth - fieldX - 4;
    int y = 16;
    AddLabel(titleGroup, QStringLiteral("对齐方式"), 4, y);
    titleAlignmentBox_ = AddAlignmentBox(titleGroup, QStringLiteral("titleAlignmentBox"));
    titleAlignmentBox_->setGeometry(fieldX, y, fieldWidth, FieldHeight);

    y += RowHeight;
    AddLabel(titleGroup, QStringLiteral("颜色"), 4, y);
    titleColorBox_ = new TColorBox(titleGroup);
    titleColorBox_->setObjectName(QStringLiteral("titleColorBox"));
    titleColorBox_->setGeometry(fieldX, y, fieldWidth, FieldHeight);

    y += RowHeight;
    AddLabel(titleGroup, QStringLiteral("标题内容"), 4, y);
    constexpr int memoHeight = 32;
    titleMemo_ = new QPlainTextEdit(titleGroup);
    titleMemo_->setObjectName(QStringLiteral("titleMemo"));
    titleMemo_->setGeometry(fieldX, y, fieldWidth, memoHeight);

    y += memoHeight + 2;
    titleFontSample_ = new TSampleImage(TitleSampleWidth, TitleSampleHeight, titleGroup);
    titleFontSample_->setObjectName(QStringLiteral("titleFontSample"));
    titleFontSample_->move(RightWidth - 4 - titleFontSample_->width(), y);
    AddLabel(titleGroup, QStringLiteral("字体"), 4,
             y + (titleFontSample_->height() - FieldHeight) / 2, 30);
}

void TColumnsGroup::ConnectWriters()
{
    // A click shows the column once the click has settled the current entry
    // and the selection (a press moves the current entry before it selects);
    // keys moving through the list likewise on their release.
    connect(list_, &QListWidget::clicked, this, &TColumnsGroup::Refresh);
    list_->installEventFilter(this);

    // activated fires only on a user choice, not on Refresh's setCurrentIndex. The index casts
    // straight to TAlignment because the list follows the enumeration order.
    connect(alignmentBox_, &QComboBox::activated, this, [this](int index) {
        ForEachSelected([&](int, TColumn& c) { c.SetAlignment(static_cast<TAlignment>(index)); });
    });
    connect(colorBox_, &TColorBox::ColorChosen, this,
            [this](TColor color) { ForEachSelected([&](int, TColumn& c) { c.SetColor(color); }); });
    connect(fieldNameBox_, &QComboBox::activated, this, &TColumnsGroup::ChooseFieldName);
    // clicked, unlike toggled, is not emitted by setChecked, so Refresh can set the boxes without
    // writing.
    connect(wrapBox_, &QCheckBox::clicked, this, [this](bool on) {
        ForEachSelected([&](int, TColumn& c) { c.Autoreturn().SetEnabled(on); });
    });
    connect(paginationBox_, &QCheckBox::clicked, this, [this](bool on) {
        ForEachSelected([&](int, TColumn& c) { c.Autoreturn().SetPagination(on); });
    });
    connect(masterBox_, &QCheckBox::clicked, this, [this](bool on) {
        ForEachSelected([&](int, TColumn& c) { c.MasterOption().SetMaster(on); });
    });
    connect(singleRowBox_, &QCheckBox::clicked, this, [this](bool on) {
        ForEachSelected([&](int, TColumn& c) { c.MasterOption().SetSingleRow(on); });
    });
    connect(titleAlignmentBox_, &QComboBox::activated, this, [this](int index) {
        ForEachSelected(
            [&](int, TColumn& c) { c.Title().SetAlignment(static_cast<TAlignment>(index)); });
    });
    connect(titleColorBox_, &TColorBox::ColorChosen, this, [this](TColor color) {
        ForEachSelected([&](int, TColumn& c) { c.Title().SetColor(color); });
    });

    // On each key release, the whole current text goes to every selected column.
    OnKeyRelease(formatEdit_, [this] {
        const QString format = formatEdit_->text();
        ForEachSelected([&](int, TColumn& c) { c.SetFormat(format); });
    });
    OnKeyRelease(widthEdit_, [this] {
        // The width goes through WriteIntegerField before any column is written.
        WriteIntegerField(widthEdit_, [this](int width) {
            ForEachSelected([&](int, TColumn& c) { c.SetWidth(width); });
        });
    });
    OnKeyRelease(expressionEdit_, [this] {
        const QString expression = expressionEdit_->text();
        ForEachSelected([&](int, TColumn& c) { c.MasterOption().SetExpression(expression); });
    });
    // Key releases in the title memo are handled in eventFilter, which writes the title text.
    titleMemo_->installEventFilter(this);

    connect(cellFontSample_, &TSampleImage::DoubleClicked, this, &TColumnsGroup::ChooseCellFont);
    connect(titleFontSample_, &TSampleImage::DoubleClicked, this, &TColumnsGroup::ChooseTitleFont);
}

void TColumnsGroup::Fill()
{
    // One entry per column, in collection order, labelled with its field name.
    list_->clear();
    for (const TColumn& column : report_.Columns())
        list_->addItem(column.FieldName());
}

void TColumnsGroup::Refresh()
{
    const int current = list_->currentRow();
    // Nothing is shown when there is no current entry, when the current entry has no column, or
    // when more than one entry is selected. The controls keep the last single column while writes
    // go to all selected columns.
    if (current < 0 || current >= report_.Columns().Count() || list_->selectedItems().size() > 1)
        return;
    const TColumn& column = report_.Columns()[current];
    alignmentBox_->setCurrentIndex(static_cast<int>(column.Alignment()));
    colorBox_->SetSelected(column.Color());
    // Matched without regard to letter case; no match leaves the box empty.
    fieldNameBox_->setCurrentIndex(
        fieldNameBox_->findText(list_->item(current)->text(), Qt::MatchFixedString));
    formatEdit_->setText(column.Format());
    widthEdit_->setText(QString::number(column.Width()));
    wrapBox_->setChecked(column.Autoreturn().Enabled());
    paginationBox_->setChecked(column.Autoreturn().Pagination());
    masterBox_->setChecked(column.MasterOption().Master());
    singleRowBox_->setChecked(column.MasterOption().SingleRow());
    expressionEdit_->setText(column.MasterOption().Expression());
    cellFontSample_->Clear();
    cellFontSample_->SetFont(column.Font());
    cellFontSample_->DrawCentredText(SampleCharacter);
    // Title alignment maps like the column alignment: list index equals enumeration value.
    titleAlignmentBox_->setCurrentIndex(static_cast<int>(column.Title().Alignment()));
    titleColorBox_->SetSelected(column.Title().Color());
    // The title's lines go into the memo one per line.
    titleMemo_->setPlainText(column.Title().Text().Lines().join(QLatin1Char('\n')));
    titleFontSample_->SetFont(column.Title().Font());
    titleFontSample_->Clear();
    titleFontSample_->DrawCentredText(titleMemo_->toPlainText());
}

void TColumnsGroup::ForEachSelected(const std::function<void(int index, TColumn& column)>& write)
{
    // Entries and columns share their indices; the bound guards against a
    // report whose columns changed behind the list's back.
    const int count = std::min(list_->count(), report_.Columns().Count());
    // Entry i is written to column i. Unselected entries are skipped.
    for (int i = 0; i < count; ++i)
        if (list_->item(i)->isSelected())
            write(i, report_.Columns()[i]);
}

void TColumnsGroup::ChooseFieldName(int item)
{
    const QString name = fieldNameBox_->itemText(item);
    // Each selected column takes the chosen name, and its entry is relabelled to match.
    ForEachSelected([&](int index, TColumn& c) {
        c.SetFieldName(name);
        list_->item(index)->setText(name);
    });
}

void TColumnsGroup::AddColumn()
{
    TColumn& column = report_.Columns().Add();
    // A new column takes its title font from the columns title and its cell font from the detail.
    column.Title().SetFont(report_.ColsTitle().Font());
    column.SetFont(report_.Detail().Font());
    auto* entry = new QListWidgetItem(list_);
    // The new entry joins any existing selection. With two or more entries then selected, the
    // Refresh below shows nothing.
    entry->setSelected(true);
    // A list that had no entries gets its first one as the current entry.
    if (list_->currentRow() < 0)
        list_->selectionModel()->setCurrentIndex(list_->model()->index(list_->row(entry), 0),
                                                 QItemSelectionModel::NoUpdate);
    Refresh();
}

void TColumnsGroup::DeleteColumn()
{
    const int current = list_->currentRow();
    if (current < 0 || current >= report_.Columns().Count())
        return;
    // Only the current column is deleted, even when more entries are selected.
    report_.Columns().Delete(current);
    // The controls keep showing what they showed.
    delete list_->takeItem(current);
}

void TColumnsGroup::ClearColumns()
{
    // Columns and entries are cleared together, so the list stays empty in step with the report.
    report_.Columns().Clear();
    list_->clear();
}

void TColumnsGroup::UpdateColumns()
{
    list_->clear();
    // The list is rebuilt from the report's columns after the report builds its default columns.
    report_.BuildDefaultColumns();
    Fill();
}

void TColumnsGroup::MoveColumn(int step)
{
    const int from = list_->currentRow();
    const int to = from + step;
    // Moves go one step within both the list and the columns. For example, current 0 with step −1
    // gives −1 and does nothing.
    if (from < 0 || to < 0 || to >= list_->count() || to >= report_.Columns().Count())
        return;
    // The report moves the column first. Then the two entries at from and to swap their texts and
    // selection states.
    report_.Columns()[from].SetIndex(to);
    // The entry goes with its column: text, selection and the current mark,
    // so the next write (or move) reaches the column that moved.
    QListWidgetItem* moving = list_->item(from);
    QListWidgetItem* other = list_->item(to);
    const QString movingText = moving->text();
    const bool movingSelected = moving->isSelected();
    moving->setText(other->text());
    moving->setSelected(other->isSelected());
    other->setText(movingText);
    other->setSelected(movingSelected);
    // The current mark follows the moved entry. NoUpdate keeps the swapped selection as it is.
    list_->selectionModel()->setCurrentIndex(list_->model()->index(to, 0),
                                             QItemSelectionModel::NoUpdate);
}

void TColumnsGroup::ChooseCellFont()
{
    // A cancelled chooser changes nothing: the sample may still hold the
    // font of a column other than the selected ones.
    const std::optional<TFont> chosen = ChooseFont(this, cellFontSample_->Font());
    if (!chosen)
        return;
    cellFontSample_->SetFont(*chosen);
    cellFontSample_->Clear();
    cellFontSample_->DrawSampleCharacter();
    // Every selected column takes the font now held by the sample, which is the chosen one.
    ForEachSelected([&](int, TColumn& c) { c.SetFont(cellFontSample_->Font()); });
}

void TColumnsGroup::ChooseTitleFont()
{
    const std::optional<TFont> chosen = ChooseFont(this, titleFontSample_->Font());
    if (!chosen)
        return;
    titleFontSample_->SetFont(*chosen);
    titleFontSample_->Clear();
    // The title sample redraws the memo text in the new font.
    titleFontSample_->DrawCentredText(titleMemo_->toPlainText());
    ForEachSelected([&](int, TColumn& c) { c.Title().SetFont(titleFontSample_->Font()); });
}

void TColumnsGroup::WriteTitleText()
{
    TStrings lines;
    lines.SetText(titleMemo_->toPlainText());
    // The same line list is written to every selected column.
    ForEachSelected([&](int, TColumn& c) { c.Title().SetText(lines); });
    // Centred as everywhere else the sample shows the title text.
    titleFontSample_->Clear();
    titleFontSample_->DrawCentredText(titleMemo_->toPlainText());
}

bool TColumnsGroup::eventFilter(QObject* watched, QEvent* event)
{
    // A key release on the list shows the entry it moved to. One on the memo writes the title
    // text.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == list_)
            Refresh();
        else if (watched == titleMemo_)
            WriteTitleText();
    }
    // The event is never consumed: both watched widgets still get their key releases.
    return QGroupBox::eventFilter(watched, event);
}

void TColumnsGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // The list runs down the whole group, whatever height the dialog gives it.
    list_->resize(ListWidth, height() - CaptionHeight - 2);
}
