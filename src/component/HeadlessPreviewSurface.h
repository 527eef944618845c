#pragma once
// A preview display without a window: it records what composition told it,
// in order, for tests and for the command-line tool.
#include "component/PreviewImage.h"
#include "component/PreviewSurface.h"

#include <QString>
#include <QStringList>
#include <vector>

class THeadlessPreviewSurface final : public TPreviewSurface, private TPreviewImage
{
public:
    enum class TEventKind
    {
        ScrollToOrigin,
        SetImageBounds,
        ClearPicture,
        DrawPicture,
        SetPanelBounds,
        ShowPanel,
        SetCurrentPageText,
        SetPageCountText,
        Repaint
    };
    struct TEvent
    {
        TEventKind Kind;
        QString Text;          // status texts
        TControlBounds Bounds; // image and panel bounds
        // DrawPicture: the texts the picture draws, in order, which tell
        // which page was shown.
        QStringList PictureTexts;
    };

    void ScrollToOrigin() override;
    TPreviewImage& Image() override { return *this; }
    void SetPanelBounds(const TControlBounds& bounds) override;
    void ShowPanel() override;
    void SetCurrentPageText(const QString& text) override;
    void SetPageCountText(const QString& text) override;
    void Repaint() override;

    const std::vector<TEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // The state the events leave behind.
    TControlBounds ImageBounds() const { return imageBounds_; }
    TControlBounds PanelBounds() const { return panelBounds_; }
    bool PanelVisible() const { return panelVisible_; }
    const QString& CurrentPageText() const { return currentPageText_; }
    const QString& PageCountText() const { return pageCountText_; }
    // Texts of the picture shown last (empty when none).
    const QStringList& ShownPictureTexts() const { return shownPictureTexts_; }

private:
    TControlBounds Bounds() const override { return imageBounds_; }
    void SetBounds(const TControlBounds& bounds) override;
    void ClearPicture() override;
    void Draw(int x, int y, const TMetafile& picture) override;

    std::vector<TEvent> events_;
    TControlBounds imageBounds_;
    TControlBounds panelBounds_;
    bool panelVisible_ = false;
    QString currentPageText_;
    QString pageCountText_;
    QStringList shownPictureTexts_;
};
