#pragma once
// Progress of a long composition on a terminal: "composed N pages" on
// stderr, rewritten in place as pages are added. Silent when stderr is not
// a terminal (scripts, tests) and for runs that end within a second.
#include "component/VorletReport.h"

#include <QElapsedTimer>
#include <QString>

struct TRenderState;

class TPrintProgress
{
public:
    // Watches state while report composes; the report's own OnPrintDetail
    // handler keeps running and is given back on destruction.
    TPrintProgress(TVorletReport& report, const TRenderState& state, const QString& label);
    ~TPrintProgress();
    TPrintProgress(const TPrintProgress&) = delete;
    TPrintProgress& operator=(const TPrintProgress&) = delete;

private:
    void Rows();

    TVorletReport& report_;
    const TRenderState& state_;
    QString label_;
    TPrintDetail previous_;
    QElapsedTimer clock_;
    int shownPages_ = 0;
    bool active_ = false;
};
