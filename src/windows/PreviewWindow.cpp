/*
 * Builds and drives the preview window. The constructor assembles the tool bar, the find bar, a
 * scrolling pane holding a black frame with the page image, the status bar, the shortcuts and five
 * file dialogs, then attaches the report. Composition writes into the window through the surface
 * methods (Image, SetPanelBounds, SetCurrentPageText and the rest). Afterwards each paging command
 * reads the page number from the status field, asks the report to show that page, and writes back
 * the number the report says it showed. A static pointer names the open window; a TReportWatch
 * registered with the report nulls report_ and closes the window when the report is removed, so
 * every command that touches the report checks report_ first.
 */
#include "windows/PreviewWindow.h"

#include "component/RenderState.h"
#include "component/VorletReport.h"
#include "component/export/CsvOptions.h"
#include "platform/core/Component.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"
#include "windows/PreviewPageImage.h"
#include "windows/PreviewZoom.h"
#include "windows/ReportPdfExport.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <exception>

namespace {

// A function-local static, so PreviewWindow(), the constructor, closeEvent and the destructor
// share one pointer; it is returned by reference so they can assign it.
TPreviewWindow*& OpenWindow()
{
    static TPreviewWindow* window = nullptr;
    return window;
}

// Free zoom steps (keys and the wheel).
constexpr double ZoomStep = 1.25;

// The dialog is parented to the window, so it is deleted with it. Save dialogs accept any name and
// open dialogs only an existing file. The default suffix is added when the typed name has none.
QFileDialog* NewFileDialog(QWidget* parent, const QString& name, QFileDialog::AcceptMode mode,
                           const QString& filter, const QString& suffix)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    // Qt's own widget dialog rather than the platform's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

// The file a dialog was answered with, or empty when it was cancelled.
QString AskFile(QFileDialog& dialog)
{
    // A cancelled dialog and an accepted one with no selection both give an empty string, so
    // callers only test isEmpty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TPreviewWindow* PreviewWindow()
{
    return OpenWindow();
}

// Hears of the report's destruction, so the window never pages or prints
// through a report that is gone.
class TPreviewWindow::TReportWatch final : public TComponent
{
public:
    // The window owns this watch through watch_, so the reference never outlives the window.
    explicit TReportWatch(TPreviewWindow& window) : window_(window) {}

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // Only the removal of the report currently followed closes the window; other components'
        // notifications only reach the base class.
        if (operation == TOperation::opRemove && component == window_.report_)
            window_.ReportGone();
    }

private:
    TPreviewWindow& window_;
};

// report_ starts null, so SetReport at the end sees a change and registers the watch, which the
// initializer has already created.
TPreviewWindow::TPreviewWindow(TVorletReport& report, QWidget* parent)
    : QMainWindow(parent), report_(nullptr), watch_(std::make_unique<TReportWatch>(*this))
{
    setObjectName(QStringLiteral("previewfrm"));
    // Closing also deletes the window, so the destructor follows every close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("打印预览"));
    setGeometry(210, 149, 652, 471);
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    setFont(ToQFont(font));

    // The order matters: BuildFindBar adds a tool bar break after the main bar, which puts the
    // find bar on its own row beneath it.
    BuildToolBar();
    BuildFindBar();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bevel = new QFrame(central);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(1);
    layout->addWidget(bevel);
    scrollBox_ = new QScrollArea(central);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scrollBox_->setLineWidth(1);
    // The content keeps the size UpdateContentSize gives it, so scroll bars appear whenever the
    // frame is larger than the viewport.
    scrollBox_->setWidgetResizable(false);
    scrollBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("PageArea"));
    scrollBox_->setWidget(content_);
    // The black frame stays hidden until composition calls ShowPanel. Zoom later sets its bounds
    // and the image's.
    panel_ = new QWidget(content_);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setAutoFillBackground(true);
    QPalette black = panel_->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel_->setPalette(black);
    panel_->hide();
    image_ = new TPreviewPageImage(panel_);
    // The image's offset leaves the frame's black edge visible on the left and top.
    image_->move(1, 1);
    // The window filters the viewport's events to turn Ctrl+wheel into zoom steps.
    scrollBox_->viewport()->installEventFilter(this);
    layout->addWidget(scrollBox_, 1);
    setCentralWidget(central);
    BuildStatusBar();
    BuildShortcuts();

    const QString reportFiles = QStringLiteral("rep (*.rep)");
    saveDialog_ = NewFileDialog(this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave,
                                reportFiles, QStringLiteral("rep"));
    openDialog_ = NewFileDialog(this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen,
                                reportFiles, QStringLiteral("rep"));
    pdfDialog_ = NewFileDialog(this, QStringLiteral("PdfDialog"), QFileDialog::AcceptSave,
                               QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    xlsxDialog_ = NewFileDialog(this, QStringLiteral("XlsxDialog"), QFileDialog::AcceptSave,
                                QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"));
    csvDialog_ = NewFileDialog(this, QStringLiteral("CsvDialog"), QFileDialog::AcceptSave,
                               QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));

    // Runs after BuildToolBar, so printLayoutButton_ exists and is set to the report's layout.
    SetReport(report);
    OpenWindow() = this;
}

TPreviewWindow::~TPreviewWindow()
{
    // Unregisters before watch_ is destroyed (members go after the body), so the report never
    // notifies a freed watch.
    if (report_)
        report_->RemoveFreeNotification(watch_.get());
    // Cleared only if it still names this window; closeEvent normally has done it already.
    if (OpenWindow() == this)
        OpenWindow() = nullptr;
}

void TPreviewWindow::SetReport(TVorletReport& report)
{
    // The same report again: it is not registered a second time.
    if (report_ == &report)
        return;
    if (report_)
        report_->RemoveFreeNotification(watch_.get());
    report_ = &report;
    report_->FreeNotification(watch_.get());
    // Keeps the layout toggle in step with the report now followed.
    if (printLayoutButton_)
        printLayoutButton_->setChecked(report.PreviewLayout() == TPreviewLayout::AsPrinted);
}

void TPreviewWindow::ReportGone()
{
    // Nulled before close, so every command's report_ check fails from here on and the destructor
    // does not unregister from the report being removed.
    report_ = nullptr;
    close();
}

void TPreviewWindow::AddDivider(const QString& name, int width)
{
    auto* divider = new QFrame;
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(width);
    toolBar_->addWidget(divider);
}

QToolButton* TPreviewWindow::AddButton(const QString& name, TPreviewGlyph glyph,
                                       const QString& hint, bool check,
                                       void (TPreviewWindow::*command)())
{
    // Each button calls its member command through the pointer-to-member captured by the lambda;
    // check makes it a toggle, as it is for the three zoom buttons and the layout button.
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(PreviewGlyph(glyph));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFixedWidth(45);
    button->setCheckable(check);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    // The tool bar is not a focus stop: keys go to the page.
    button->setFocusPolicy(Qt::NoFocus);
    // On a checkable button the checked state has already changed when clicked fires;
    // TogglePrintLayout reads it.
    connect(button, &QToolButton::clicked, this, [this, command] { (this->*command)(); });
    toolBar_->addWidget(button);
    return button;
}

void TPreviewWindow::BuildToolBar()
{
    auto* bar = new QToolBar(this);
    toolBar_ = bar;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, bar);

    AddDivider(QStringLiteral("ToolButton17"), 8);
    fitHeightButton_ = AddButton(QStringLiteral("ToolButton1"), TPreviewGlyph::FitHeight,
                                 QStringLiteral("适应高度"), true, &TPreviewWindow::FitHeight);
    actualSizeButton_ = AddButton(QStringLiteral("ToolButton2"), TPreviewGlyph::ActualSize,
                                  QStringLiteral("实际尺寸"), true, &TPreviewWindow::ActualSize);
    fitWidthButton_ = AddButton(QStringLiteral("ToolButton3"), TPreviewGlyph::FitWidth,
                                QStringLiteral("适应宽度"), true, &TPreviewWindow::FitWidth);
    AddDivider(QStringLiteral("ToolButton12"), 8);
    AddButton(QStringLiteral("ToolButton4"), TPreviewGlyph::FirstPage, QStringLiteral("第一页"),
              false, &TPreviewWindow::FirstPage);
    AddButton(QStringLiteral("ToolButton5"), TPreviewGlyph::PriorPage, QStringLiteral("上一页"),
              false, &TPreviewWindow::PriorPage);
    AddButton(QStringLiteral("ToolButton6"), TPreviewGlyph::NextPage, QStringLiteral("下一页"),
              false, &TPreviewWindow::NextPage);
    AddButton(QStringLiteral("ToolButton7"), TPreviewGlyph::LastPage, QStringLiteral("最后页"),
              false, &TPreviewWindow::LastPage);
    AddDivider(QStringLiteral("ToolButton13"), 8);
    AddButton(QStringLiteral("ToolButton9"), TPreviewGlyph::Print, QStringLiteral("打印"), false,
              &TPreviewWindow::PrintReport);
    AddDivider(QStringLiteral("ToolButton14"), 6);
    // The exit button shows no hint.
    AddButton(QStringLiteral("ToolButton8"), TPreviewGlyph::Exit, QString(), false,
              &TPreviewWindow::Exit);

    AddDivider(QStringLiteral("FileDivider"), 8);
    AddButton(QStringLiteral("SaveButton"), TPreviewGlyph::Save, QStringLiteral("保存报表文件"),
              false, &TPreviewWindow::SaveReportFile);
    AddButton(QStringLiteral("OpenButton"), TPreviewGlyph::Open, QStringLiteral("打开报表文件"),
              false, &TPreviewWindow::OpenReportFile);
    AddButton(QStringLiteral("PdfButton"), TPreviewGlyph::Pdf, QStringLiteral("导出PDF"), false,
              &TPreviewWindow::ExportPdf);
    AddButton(QStringLiteral("XlsxButton"), TPreviewGlyph::Xlsx, QStringLiteral("导出Excel"), false,
              &TPreviewWindow::ExportXlsx);
    AddButton(QStringLiteral("CsvButton"), TPreviewGlyph::Csv, QStringLiteral("导出CSV"), false,
              &TPreviewWindow::ExportCsv);
    // The pointer is kept because TogglePrintLayout reads its state and SetReport sets it.
    printLayoutButton_ =
        AddButton(QStringLiteral("PrintLayoutButton"), TPreviewGlyph::PrintLayout,
                  QStringLiteral("按打印排版"), true, &TPreviewWindow::TogglePrintLayout);
    AddDivider(QStringLiteral("FindDivider"), 8);
    AddButton(QStringLiteral("FindButton"), TPreviewGlyph::Find, QStringLiteral("查找 (Ctrl+F)"),
              false, &TPreviewWindow::FocusFind);
}

void TPreviewWindow::BuildFindBar()
{
    // A row of its own under the tool bar, shown when a search begins.
    addToolBarBreak(Qt::TopToolBarArea);
    // The bar is hidden when built (see the end of this method); FocusFind shows it.
    findBar_ = new QToolBar(this);
    findBar_->setObjectName(QStringLiteral("FindBar"));
    findBar_->setMovable(false);
    findBar_->setFloatable(false);
    findBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, findBar_);
    findField_ = new QLineEdit;
    findField_->setObjectName(QStringLiteral("FindEdit"));
    findField_->setPlaceholderText(QStringLiteral("查找"));
    findField_->setFixedWidth(200);
    findField_->setClearButtonEnabled(true);
    // eventFilter turns Enter in the field into FindNext and Shift+Enter into FindPrevious.
    findField_->installEventFilter(this);
    findBar_->addWidget(findField_);
    const auto addFindButton = [this](const QString& name, const QString& text,
                                      void (TPreviewWindow::*command)()) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setText(text);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, command] { (this->*command)(); });
        findBar_->addWidget(button);
    };
    addFindButton(QStringLiteral("FindPreviousButton"), QStringLiteral("上一个 (Shift+F3)"),
                  &TPreviewWindow::FindPrevious);
    addFindButton(QStringLiteral("FindNextButton"), QStringLiteral("下一个 (F3)"),
                  &TPreviewWindow::FindNext);
    findStatus_ = new QLabel;
    findStatus_->setObjectName(QStringLiteral("FindStatus"));
    findStatus_->setContentsMargins(6, 0, 0, 0);
    findBar_->addWidget(findStatus_);
    findBar_->hide();
}

void TPreviewWindow::BuildStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    const auto addPanel = [bar](QWidget* panel, int width) {
        panel->setFixedWidth(width);
        bar->addWidget(panel);
    };
    auto* current = new QLabel(QStringLiteral("当前页"));
    addPanel(current, 50);
    currentPage_ = new QLineEdit;
    currentPage_->setObjectName(QStringLiteral("CurrentPage"));
    currentPage_->setToolTip(QStringLiteral("输入页码后按回车"));
    currentPage_->setFrame(false);
    addPanel(currentPage_, 60);
    // ShowPageNumber writes the page actually shown, so a number the report does not show as typed
    // is replaced in the field.
    connect(currentPage_, &QLineEdit::returnPressed, this, &TPreviewWindow::GoToTypedPage);
    // Leaving the field without Enter puts back the page shown.
    connect(currentPage_, &QLineEdit::editingFinished, this, [this] {
        // shownPageText_ changes only through SetCurrentPageText, so it holds the number last
        // shown.
        if (currentPage_->text() != shownPageText_)
            currentPage_->setText(shownPageText_);
    });
    addPanel(new QLabel(QStringLiteral("共")), 50);
    pageCount_ = new QLabel;
    pageCount_->setObjectName(QStringLiteral("PageCount"));
    addPanel(pageCount_, 60);
    // The last panel gives way when the window is narrower than the panels.
    auto* last = new QLabel(QStringLiteral("页"));
    last->setMinimumWidth(1);
    last->setMaximumWidth(500);
    last->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(last, 1);
}

void TPreviewWindow::BuildShortcuts()
{
    // command may be a member pointer or a lambda; connect accepts both, with the window as
    // context.
    const auto bind = [this](const QKeySequence& keys, auto command) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    bind(QKeySequence(Qt::Key_PageUp), &TPreviewWindow::PriorPage);
    bind(QKeySequence(Qt::Key_PageDown), &TPreviewWindow::NextPage);
    bind(QKeySequence(Qt::Key_Home), &TPreviewWindow::FirstPage);
    bind(QKeySequence(Qt::Key_End), &TPreviewWindow::LastPage);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), &TPreviewWindow::ZoomIn);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), &TPreviewWindow::ZoomIn);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), &TPreviewWindow::ZoomOut);
    // The shortcut does not click the button, so it checks the actual-size button itself before
    // running the command.
    bind(QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
        actualSizeButton_->setChecked(true);
        ActualSize();
    });
    bind(QKeySequence(Qt::Key_Escape), &TPreviewWindow::Exit);
    bind(QKeySequence(Qt::CTRL | Qt::Key_F), &TPreviewWindow::FocusFind);
    bind(QKeySequence(Qt::Key_F3), &TPreviewWindow::FindNext);
    bind(QKeySequence(Qt::SHIFT | Qt::Key_F3), &TPreviewWindow::FindPrevious);
}

// The preview display surface.

void TPreviewWindow::ScrollToOrigin()
{
    // Back to the top-left. The match and its status text are dropped, so the next search starts
    // anew from the typed page.
    scrollBox_->horizontalScrollBar()->setValue(0);
    scrollBox_->verticalScrollBar()->setValue(0);
    match_.reset();
    findStatus_->clear();
}

TPreviewImage& TPreviewWindow::Image()
{
    return *image_;
}

TControlBounds TPreviewWindow::PanelBounds() const
{
    // Adds content_'s position, which is negative while scrolled, to give viewport coordinates.
    // Example: panel top 10 in the content, scrolled down 30, so content_ is at -30 and the top
    // returned is -20.
    return {panel_->x() + content_->x(), panel_->y() + content_->y(), panel_->width(),
            panel_->height()};
}

void TPreviewWindow::SetPanelBounds(const TControlBounds& bounds)
{
    // The inverse of PanelBounds: viewport coordinates back into content coordinates.
    panel_->setGeometry(bounds.Left - content_->x(), bounds.Top - content_->y(), bounds.Width,
                        bounds.Height);
    UpdateContentSize();
}

void TPreviewWindow::UpdateContentSize()
{
    // The scrolled area reaches to the frame's right and bottom edges.
    const QPoint shown = content_->pos();
    // The content reaches the frame's right and bottom edges, and is at least 1 × 1. Example: a
    // frame at (5, 5) sized 600 × 800 gives 605 × 805.
    content_->resize(std::max(1, panel_->x() + panel_->width()),
                     std::max(1, panel_->y() + panel_->height()));
    // Keep the frame where it is on screen while the area changes size.
    scrollBox_->horizontalScrollBar()->setValue(-shown.x());
    scrollBox_->verticalScrollBar()->setValue(-shown.y());
}

void TPreviewWindow::ShowPanel()
{
    panel_->show();
}

void TPreviewWindow::SetCurrentPageText(const QString& text)
{
    shownPageText_ = text;
    // Kept apart from the field, so TypedPage and editingFinished can fall back on it after the
    // user edits the field.
    currentPage_->setText(text);
}

void TPreviewWindow::SetPageCountText(const QString& text)
{
    pageCount_->setText(text);
}

QString TPreviewWindow::CurrentPageText() const
{
    return currentPage_->text();
}

QString TPreviewWindow::PageCountText() const
{
    return pageCount_->text();
}

void TPreviewWindow::Repaint()
{
    // repaint paints at once, where update would only schedule it.
    repaint();
}

// Zoom.

QSize TPreviewWindow::VisibleArea() const
{
    return scrollBox_->viewport()->size();
}

void TPreviewWindow::ApplyZoom(const TZoomResult& zoom)
{
    // The image bounds go first; SetPanelBounds then also resizes the scrolled content.
    image_->SetBounds(zoom.Image);
    SetPanelBounds(zoom.Panel);
}

void TPreviewWindow::ReleaseZoomButtons(const QToolButton* keep)
{
    // setChecked does not emit clicked, so no zoom command runs again here.
    for (QToolButton* button : {fitHeightButton_, actualSizeButton_, fitWidthButton_})
        if (button != keep)
            button->setChecked(false);
}

void TPreviewWindow::FitHeight()
{
    ApplyZoom(ZoomFitHeight(image_->Bounds(), PanelBounds(), VisibleArea()));
    ReleaseZoomButtons(fitHeightButton_);
}

void TPreviewWindow::FitWidth()
{
    ApplyZoom(ZoomFitWidth(image_->Bounds(), PanelBounds(), VisibleArea()));
    ReleaseZoomButtons(fitWidthButton_);
}

void TPreviewWindow::ActualSize()
{
    // Without a picture there is no bitmap size to match, so only the buttons change.
    if (image_->HasPicture())
        ApplyZoom(ZoomActualSize(image_->Bounds(), PanelBounds(), image_->BitmapSize()));
    ReleaseZoomButtons(actualSizeButton_);
}

void TPreviewWindow::ZoomIn()
{
    ApplyZoom(ZoomBy(image_->Bounds(), PanelBounds(), VisibleArea(), ZoomStep));
    // A free zoom leaves none of the three modes checked.
    ReleaseZoomButtons(nullptr);
}

void TPreviewWindow::ZoomOut()
{
    ApplyZoom(ZoomBy(image_->Bounds(), PanelBounds(), VisibleArea(), 1 / ZoomStep));
    ReleaseZoomButtons(nullptr);
}

// Paging.

int TPreviewWindow::TypedPage() const
{
    bool ok = false;
    // A non-number falls back to the page shown, which gives 0 if that is not a number either.
    // Example: field "abc", shown "3": 3 is returned and NextPage asks for 4.
    const int typed = currentPage_->text().trimmed().toInt(&ok);
    return ok ? typed : shownPageText_.toInt();
}

void TPreviewWindow::ShowPageNumber(int n)
{
    if (!report_)
        return;
    // The field gets the number ShowPage returns, not n. Below 1 means nothing was shown, so the
    // text and the outline stay as they were.
    const int shown = report_->ShowPage(*image_, n);
    if (shown < 1)
        return;
    SetCurrentPageText(IntToStr(shown));
    // Coming back to the match's page puts its outline back.
    if (match_ && match_->Page == shown)
        image_->SetOutline(match_->Bounds);
}

void TPreviewWindow::FirstPage()
{
    ShowPageNumber(1);
}

void TPreviewWindow::PriorPage()
{
    // Relative to the typed number: with 7 typed but not entered, the previous page asked for is
    // 6.
    ShowPageNumber(TypedPage() - 1);
}

void TPreviewWindow::NextPage()
{
    ShowPageNumber(TypedPage() + 1);
}

void TPreviewWindow::LastPage()
{
    // PageCountQuery's count is the number asked for as the last page.
    if (report_)
        ShowPageNumber(report_->PageCountQuery());
}

void TPreviewWindow::GoToTypedPage()
{
    ShowPageNumber(TypedPage());
    // Focus leaves the field for the pane.
    scrollBox_->setFocus();
}

// Printing and files.

template <class TAction> void TPreviewWindow::Guarded(const TAction& action)
{
    // Without a report nothing runs and no message appears.
    if (!report_)
        return;
    try {
        action();
    } catch (const Exception& error) {
        // Exception errors show their Message(); std::exception text is read as local 8-bit. Any
        // other exception type passes through uncaught.
        QMessageBox::critical(this, windowTitle(), error.Message());
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(), QString::fromLocal8Bit(error.what()));
    }
}

void TPreviewWindow::PrintReport()
{
    Guarded([this] { report_->Print(); });
}

void TPreviewWindow::Exit()
{
    close();
}

void TPreviewWindow::SaveReportFile()
{
    if (!report_)
        return;
    const QString file = AskFile(*saveDialog_);
    if (!file.isEmpty())
        Guarded([this, &file] { report_->SaveToFile(file); });
}

void TPreviewWindow::OpenReportFile()
{
    if (!report_)
        return;
    const QString file = AskFile(*openDialog_);
    if (file.isEmpty())
        return;
    // A loaded report has the file's settings and rows: show them.
    Guarded([this, &file] {
        report_->LoadFromFile(file);
        // Preview(this) composes the loaded report into this same window.
        report_->Preview(this);
    });
}

void TPreviewWindow::ExportPdf()
{
    if (!report_)
        return;
    const QString file = AskFile(*pdfDialog_);
    if (!file.isEmpty())
        Guarded([this, &file] { PrintReportToPdf(*report_, file); });
}

void TPreviewWindow::ExportXlsx()
{
    if (!report_)
        return;
    const QString file = AskFile(*xlsxDialog_);
    if (!file.isEmpty())
        Guarded([this, &file] { report_->ExportToXlsx(file); });
}

void TPreviewWindow::ExportCsv()
{
    if (!report_)
        return;
    const QString file = AskFile(*csvDialog_);
    // With a byte-order mark, so that spreadsheet programs read it as UTF-8.
    if (!file.isEmpty())
        Guarded([this, &file] {
            TCsvOptions options;
            options.ByteOrderMark = TByteOrderMark::With;
            report_->ExportToCsv(file, options);
        });
}

void TPreviewWindow::TogglePrintLayout()
{
    if (!report_)
        return;
    // The click has already toggled the button, so its checked state is the layout wanted.
    report_->SetPreviewLayout(printLayoutButton_->isChecked() ? TPreviewLayout::AsPrinted
                                                              : TPreviewLayout::Screen);
    // The layout is set outside Guarded, so it stays set even if composing fails.
    Guarded([this] { report_->Preview(this); });
}

// Finding text.

void TPreviewWindow::FocusFind()
{
    findBar_->show();
    findField_->setFocus(Qt::ShortcutFocusReason);
    findField_->selectAll();
}

void TPreviewWindow::FindNext()
{
    Find(TSearchDirection::Forward);
}

void TPreviewWindow::FindPrevious()
{
    Find(TSearchDirection::Backward);
}

void TPreviewWindow::Find(TSearchDirection direction)
{
    if (!report_)
        return;
    const QString needle = findField_->text();
    // New text restarts the search: the old match is dropped, so FindText does not continue from
    // it.
    if (needle != matchNeedle_)
        match_.reset();
    matchNeedle_ = needle;
    const std::optional<TTextMatch> found =
        FindText(report_->RenderState().Pages, needle, direction, TypedPage(), match_);
    // The old outline is removed first. On success match_ is set before ShowPageNumber, which
    // outlines the new match.
    image_->SetOutline(std::nullopt);
    if (!found) {
        match_.reset();
        // An empty needle finds nothing and shows no message.
        findStatus_->setText(needle.isEmpty() ? QString()
                                              : QStringLiteral("找不到“%1”").arg(needle));
        return;
    }
    match_ = found;
    findStatus_->clear();
    ShowPageNumber(found->Page);
    // Bring the match into view.
    const TControlBounds image = image_->Bounds();
    const QSize bitmap = image_->BitmapSize();
    if (!bitmap.isEmpty()) {
        // Picture pixels times PictureScale give bitmap pixels, then image/bitmap scales to the
        // screen, and the image and panel offsets give content coordinates. Example: centre x 100,
        // scale 0.5 gives 50; bitmap 600 wide, image 1200 wide gives 100 plus the offsets.
        const QPointF centre = QPointF(found->Bounds.center()) * image_->PictureScale();
        const int x = panel_->x() + image.Left + int(centre.x() * image.Width / bitmap.width());
        const int y = panel_->y() + image.Top + int(centre.y() * image.Height / bitmap.height());
        // Scrolls so the point has 60 pixels of margin on each side where it can.
        scrollBox_->ensureVisible(x, y, 60, 60);
    }
}

// Events.

void TPreviewWindow::closeEvent(QCloseEvent* event)
{
    // The window is gone for Preview from now on, though Qt deletes it a
    // moment later.
    if (OpenWindow() == this)
        OpenWindow() = nullptr;
    // Accepts the close; the delete-on-close attribute then deletes the window.
    QMainWindow::closeEvent(event);
}

bool TPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The find field's filter is installed before scrollBox_ exists, so scrollBox_ can still be
    // null when this runs.
    if (scrollBox_ && watched == scrollBox_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // 120 units per wheel notch. Smaller deltas give 0 steps and are consumed without
            // zooming. Example: 240 gives two ZoomIn calls and -120 one ZoomOut.
            const int steps = wheel->angleDelta().y() / 120;
            for (int i = 0; i < std::abs(steps); ++i)
                steps > 0 ? ZoomIn() : ZoomOut();
            // Consumed, so Ctrl+wheel does not also scroll the pane.
            return true;
        }
    }
    if (watched == findField_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            key->modifiers() & Qt::ShiftModifier ? FindPrevious() : FindNext();
            // The key is not passed on to the field.
            return true;
        }
    }
    // All other events go to the base class.
    return QMainWindow::eventFilter(watched, event);
}
