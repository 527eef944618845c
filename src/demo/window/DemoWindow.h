#pragma once
// The demonstration's main window "Form1": the table 维修企业档案 in the data
// grid DBGrid2, the drop-down ComboBox1 of the five reports, and the buttons
// 预览 (Button5) and 设置 (Button4) that preview the chosen report or open
// its settings. The reports and data live in the window's TDemoForm.
#include "demo/ConnectionSettings.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TDemoForm;
class TVorletReport;

// Where start-up finds its database. Asked while the window is created, so
// a database that cannot even be found is reported like one that cannot be
// opened.
using TDatabaseChoice = std::function<TConnectionSettings()>;

// What the two buttons do with the chosen report.
struct TReportCommands
{
    std::function<void(TVorletReport&)> Preview;
    std::function<void(TVorletReport&)> Design;
};

// The report's own Preview() and Design(): its preview window and settings
// dialog, once the program has registered the windows library.
TReportCommands ReportWindowCommands();

class TDemoWindow : public QWidget
{
public:
    // Creates the window and connects as the window's creation does: a
    // failure shows its message (ShowMessage) and leaves the grid empty.
    explicit TDemoWindow(const TDatabaseChoice& database,
                         TReportCommands commands = ReportWindowCommands(),
                         QWidget* parent = nullptr);
    ~TDemoWindow() override;

    TDemoForm& Form() const { return *form_; }

private:
    void CreateControls();
    void FormCreate(const TDatabaseChoice& database);
    // 预览: previews the report chosen in ComboBox1.
    void Button3Click();
    // 设置: opens the settings of the report chosen in ComboBox1.
    void Button4Click();
    // Runs command on the chosen report; its errors reach the user as a message.
    void RunOnChosenReport(const std::function<void(TVorletReport&)>& command);

    std::unique_ptr<TDemoForm> form_;
    TReportCommands commands_;
    QLabel* label1_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QPushButton* button4_ = nullptr;
    QPushButton* button5_ = nullptr;
};
