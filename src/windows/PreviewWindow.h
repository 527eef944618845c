#pragma once
// The preview window: one recorded page at a time in a scrolling pane, three
// zoom modes, paging through the status bar's page number, printing, report
// files, PDF export and finding text. Composition draws into it through the
// preview display surface; afterwards it works only through its report's
// ShowPage, PageCountQuery and Print.
#include "component/PreviewSurface.h"
#include "windows/PageTextSearch.h"
#include "windows/PreviewGlyphs.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolBar;
class QToolButton;
class TComponent;
class TPreviewPageImage;
class TVorletReport;

class TPreviewWindow final : public QMainWindow, public TPreviewSurface
{
    Q_OBJECT
public:
    explicit TPreviewWindow(TVorletReport& report, QWidget* parent = nullptr);
    ~TPreviewWindow() override;

    // The report whose pages are shown; nullptr once it is destroyed.
    TVorletReport* Report() const { return report_; }
    // The window follows report from now on (a later Preview of another one).
    void SetReport(TVorletReport& report);

    // The preview display surface.
    void ScrollToOrigin() override;
    TPreviewImage& Image() override;
    void SetPanelBounds(const TControlBounds& bounds) override;
    void ShowPanel() override;
    void SetCurrentPageText(const QString& text) override;
    void SetPageCountText(const QString& text) override;
    void Repaint() override;

    // Controls, for the window's users and tests.
    TPreviewPageImage& PageImage() const { return *image_; }
    QWidget& PagePanel() const { return *panel_; }
    QScrollArea& PagePane() const { return *scrollBox_; }
    // Panel bounds as the zoom commands see them: in the pane's visible
    // area (scrolled content moves them).
    TControlBounds PanelBounds() const;
    QString CurrentPageText() const;
    QString PageCountText() const;
    // The match the find field last led to.
    std::optional<TTextMatch> CurrentMatch() const { return match_; }

    // The report files' dialogs (filter "rep|*.rep") and the PDF one; tests
    // may answer them. Each is shown modally by its command.
    QFileDialog& SaveDialog() const { return *saveDialog_; }
    QFileDialog& OpenDialog() const { return *openDialog_; }
    QFileDialog& PdfDialog() const { return *pdfDialog_; }
    QFileDialog& XlsxDialog() const { return *xlsxDialog_; }
    QFileDialog& CsvDialog() const { return *csvDialog_; }

    // Commands of the tool bar and the keys.
    void FitHeight();
    void ActualSize();
    void FitWidth();
    void ZoomIn();
    void ZoomOut();
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GoToTypedPage();
    void PrintReport();
    void Exit();
    void SaveReportFile();
    void OpenReportFile();
    void ExportPdf();
    void ExportXlsx();
    void ExportCsv();
    // Lays the preview out as printed (or back on the screen) and composes
    // it again.
    void TogglePrintLayout();
    void FocusFind();
    void FindNext();
    void FindPrevious();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TReportWatch;

    void BuildToolBar();
    void BuildFindBar();
    void BuildStatusBar();
    void BuildShortcuts();
    QToolButton* AddButton(const QString& name, TPreviewGlyph glyph, const QString& hint,
                           bool check, void (TPreviewWindow::*command)());
    void AddDivider(const QString& name, int width);
    // The pane's visible area (its client size).
    QSize VisibleArea() const;
    void ApplyZoom(const struct TZoomResult& zoom);
    // Leaves checked only the given zoom button (nullptr: none).
    void ReleaseZoomButtons(const QToolButton* keep);
    // Sizes the scrolled content to hold the frame.
    void UpdateContentSize();
    // ShowPage with n, panel 1 set to the page shown.
    void ShowPageNumber(int n);
    // Status panel 1 as a number; the page shown when it holds none.
    int TypedPage() const;
    void Find(TSearchDirection direction);
    // Runs a command that may fail, showing its error in a message box.
    template <class TAction> void Guarded(const TAction& action);
    void ReportGone();

    TVorletReport* report_;
    std::unique_ptr<TReportWatch> watch_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* findBar_ = nullptr;
    QToolButton* fitHeightButton_ = nullptr;
    QToolButton* actualSizeButton_ = nullptr;
    QToolButton* fitWidthButton_ = nullptr;
    QToolButton* printLayoutButton_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* panel_ = nullptr;
    TPreviewPageImage* image_ = nullptr;
    QLineEdit* currentPage_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QLineEdit* findField_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* pdfDialog_ = nullptr;
    QFileDialog* xlsxDialog_ = nullptr;
    QFileDialog* csvDialog_ = nullptr;
    QString shownPageText_;
    std::optional<TTextMatch> match_;
    QString matchNeedle_;
};

// The one preview window while it is open, otherwise nullptr.
TPreviewWindow* PreviewWindow();
