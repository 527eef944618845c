#pragma once
// The "列表" group of the report settings dialog: the report's columns as a
// list with multiple selection, a tool bar that adds, deletes, clears,
// rebuilds and reorders them, and the controls of one column's settings.
// Entry i of the list always stands for column i. The controls show the
// current column while at most one entry is selected; every control writes
// its value into every selected column the moment it is used. The controls
// sit at fixed positions in a group 598 x 179 pixels.
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TColorBox;
class TSampleImage;
class TColumn;
class TVorletReport;

class TColumnsGroup : public QGroupBox
{
    Q_OBJECT

public:
    // fieldNames: what the field-name box offers (the report source's
    // field names); it does not change while the group lives.
    TColumnsGroup(TVorletReport& report, const QStringList& fieldNames, QWidget* parent = nullptr);
    ~TColumnsGroup() override;

    // Lists the report's columns, one entry per column, its text the
    // column's field name.
    void Fill();
    // Shows the current column in the controls, unless there is no current
    // entry or several entries are selected.
    void Refresh();

private:
    void BuildToolBar();
    void BuildColumnControls();
    void BuildTitleControls();
    void ConnectWriters();

    // Calls write for the column of every selected entry, in list order.
    void ForEachSelected(const std::function<void(int index, TColumn& column)>& write);
    void ChooseFieldName(int item);

    void AddColumn();
    void DeleteColumn();
    void ClearColumns();
    void UpdateColumns();
    // Moves the current entry's column by step (-1 up, +1 down).
    void MoveColumn(int step);

    void ChooseCellFont();
    void ChooseTitleFont();
    void WriteTitleText();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    TVorletReport& report_;

    QListWidget* list_ = nullptr;

    QComboBox* alignmentBox_ = nullptr;
    TColorBox* colorBox_ = nullptr;
    QComboBox* fieldNameBox_ = nullptr;
    QLineEdit* formatEdit_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QCheckBox* wrapBox_ = nullptr;
    QCheckBox* paginationBox_ = nullptr;
    QCheckBox* masterBox_ = nullptr;
    QCheckBox* singleRowBox_ = nullptr;
    QLineEdit* expressionEdit_ = nullptr;
    TSampleImage* cellFontSample_ = nullptr;

    QComboBox* titleAlignmentBox_ = nullptr;
    TColorBox* titleColorBox_ = nullptr;
    QPlainTextEdit* titleMemo_ = nullptr;
    TSampleImage* titleFontSample_ = nullptr;
};
