/*
 * Each surface call updates the state that tests read back and appends one event with its
 * arguments, so both the final state and the order of calls can be checked. Calls without state,
 * such as ScrollToOrigin and Repaint, only append events. Image calls arrive through the private
 * TPreviewImage base that Image() returns.
 */
#include "component/HeadlessPreviewSurface.h"

#include "platform/graphics/Metafile.h"

void THeadlessPreviewSurface::ScrollToOrigin()
{
    events_.push_back({TEventKind::ScrollToOrigin, {}, {}, {}});
}

void THeadlessPreviewSurface::SetPanelBounds(const TControlBounds& bounds)
{
    panelBounds_ = bounds;
    events_.push_back({TEventKind::SetPanelBounds, {}, bounds, {}});
}

void THeadlessPreviewSurface::ShowPanel()
{
    panelVisible_ = true;
    events_.push_back({TEventKind::ShowPanel, {}, {}, {}});
}

void THeadlessPreviewSurface::SetCurrentPageText(const QString& text)
{
    currentPageText_ = text;
    events_.push_back({TEventKind::SetCurrentPageText, text, {}, {}});
}

void THeadlessPreviewSurface::SetPageCountText(const QString& text)
{
    pageCountText_ = text;
    events_.push_back({TEventKind::SetPageCountText, text, {}, {}});
}

void THeadlessPreviewSurface::Repaint()
{
    events_.push_back({TEventKind::Repaint, {}, {}, {}});
}

void THeadlessPreviewSurface::SetBounds(const TControlBounds& bounds)
{
    imageBounds_ = bounds;
    events_.push_back({TEventKind::SetImageBounds, {}, bounds, {}});
}

void THeadlessPreviewSurface::ClearPicture()
{
    shownPictureTexts_.clear();
    events_.push_back({TEventKind::ClearPicture, {}, {}, {}});
}

// Nothing is rendered and the position is ignored. The TextOut and TextRect texts are appended to
// those already shown until ClearPicture empties them, so two draws without a clear keep both
// pictures' texts.
void THeadlessPreviewSurface::Draw(int /*x*/, int /*y*/, const TMetafile& picture)
{
    QStringList texts;
    for (const TMetafile::TRecord& r : picture.Records())
        if (r.Op == TMetafile::TOp::TextOut || r.Op == TMetafile::TOp::TextRect)
            texts.append(r.Text);
    shownPictureTexts_ += texts;
    events_.push_back({TEventKind::DrawPicture, {}, {}, texts});
}
