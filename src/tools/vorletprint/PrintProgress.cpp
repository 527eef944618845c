#include "tools/vorletprint/PrintProgress.h"

#include "component/RenderState.h"

#include <cstdio>
#include <unistd.h>

namespace {
// Runs shorter than this print nothing.
constexpr qint64 QuietMs = 1000;
} // namespace

TPrintProgress::TPrintProgress(TVorletReport& report, const TRenderState& state,
                               const QString& label)
    : report_(report), state_(state), label_(label), previous_(report.OnPrintDetail())
{
    if (!isatty(STDERR_FILENO))
        return;
    active_ = true;
    clock_.start();
    // The row event is the one call composition makes per row; the page
    // count it sees is the page being composed.
    report_.SetOnPrintDetail([this](int rowCount, std::vector<QString>& cols, bool& canPrint) {
        if (previous_)
            previous_(rowCount, cols, canPrint);
        Rows();
    });
}

TPrintProgress::~TPrintProgress()
{
    if (!active_)
        return;
    report_.SetOnPrintDetail(previous_);
    if (shownPages_ > 0)
        std::fprintf(stderr, "\n");
}

void TPrintProgress::Rows()
{
    const int composed = state_.PageCount - 1; // the current page is not finished
    if (composed <= shownPages_ || clock_.elapsed() < QuietMs)
        return;
    shownPages_ = composed;
    std::fprintf(stderr, "\r%s: composed %d pages", label_.toLocal8Bit().constData(), composed);
    std::fflush(stderr);
}
