/*
 * Builds the main window around a TDemoForm. The constructor sets the font and geometry, creates
 * the label, buttons and drop-down, adopts the form's grid widget as a child, and then connects
 * the form to the chosen database. The drop-down index is mirrored into the form's SelectedIndex.
 * Both buttons go through RunOnChosenReport, which fetches the report by index, runs the preview
 * or design command, and turns exceptions into messages.
 */
#include "demo/window/DemoWindow.h"

#include "component/VorletReport.h"
#include "demo/DemoForm.h"
#include "demo/DemoReports.h"
#include "platform/controls/DBGrid.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MessageService.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace {

// The usual size of a push button; the form gives positions only.
constexpr QSize ButtonSize(75, 25);

} // namespace

TReportCommands ReportWindowCommands()
{
    return {[](TVorletReport& report) { report.Preview(); },
            [](TVorletReport& report) { report.Design(); }};
}

TDemoWindow::TDemoWindow(const TDatabaseChoice& database, TReportCommands commands, QWidget* parent)
    : QWidget(parent), form_(std::make_unique<TDemoForm>()), commands_(std::move(commands))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    TFont font;
    font.SetName(u"宋体"_qs);
    font.SetHeight(-13);
    setFont(ToQFont(font));
    move(223, 178);
    resize(656, 345);
    // Controls come first, so a failed connection in FormCreate still leaves a complete window
    // with an empty grid.
    CreateControls();
    FormCreate(database);
}

// The form goes first: its grid deletes its widget, a child of this window.
TDemoWindow::~TDemoWindow() = default;

void TDemoWindow::CreateControls()
{
    label1_ = new QLabel(u"演示类别:"_qs, this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->move(122, 30);
    label1_->adjustSize();

    QWidget* grid = form_->DBGrid2().Widget();
    // Reparenting makes this window the grid widget's Qt parent.
    grid->setParent(this);
    grid->setObjectName(QStringLiteral("DBGrid2"));
    grid->setGeometry(10, 56, 607, 239);

    button4_ = new QPushButton(u"设置"_qs, this);
    button4_->setObjectName(QStringLiteral("Button4"));
    button4_->setGeometry(QRect(QPoint(528, 22), ButtonSize));
    connect(button4_, &QPushButton::clicked, this, [this] { Button4Click(); });

    button5_ = new QPushButton(u"预览"_qs, this);
    button5_->setObjectName(QStringLiteral("Button5"));
    button5_->setGeometry(QRect(QPoint(440, 22), ButtonSize));
    // 预览 (Button5) runs Button3Click, the preview command.
    connect(button5_, &QPushButton::clicked, this, [this] { Button3Click(); });

    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    for (const TDemoReportInfo& report : DemoReports())
        comboBox1_->addItem(report.Caption);
    comboBox1_->setCurrentIndex(0);
    comboBox1_->setGeometry(218, 24, 145, comboBox1_->sizeHint().height());
    // The master/detail report colours its rows only while it is the one chosen.
    connect(comboBox1_, &QComboBox::currentIndexChanged, this,
            [this](int index) { form_->SetSelectedIndex(index); });
    // The first addItem changed the index before the connection existed, so the form is synced
    // once by hand.
    form_->SetSelectedIndex(comboBox1_->currentIndex());
}

void TDemoWindow::FormCreate(const TDatabaseChoice& database)
{
    try {
        form_->Connect(database());
    } catch (const Exception& e) {
        ShowMessage(e.Message());
    }
}

void TDemoWindow::Button3Click()
{
    RunOnChosenReport(commands_.Preview);
}

void TDemoWindow::Button4Click()
{
    RunOnChosenReport(commands_.Design);
}

void TDemoWindow::RunOnChosenReport(const std::function<void(TVorletReport&)>& command)
{
    const int index = comboBox1_->currentIndex();
    // The index is -1 when nothing is chosen. Indices outside 0 to DemoReportCount - 1 return here
    // instead of reaching Report(), which raises EListError for them.
    if (index < 0 || index >= DemoReportCount)
        return;
    // A failed preview or print ends its operation; the program goes on.
    try {
        command(form_->Report(index));
    } catch (const Exception& e) {
        ShowMessage(e.Message());
    } catch (const std::exception& e) {
        // Other standard exceptions show their what() text, read in the local 8-bit encoding.
        ShowMessage(QString::fromLocal8Bit(e.what()));
    }
}
