// Loads arbitrary bytes as a report file. Loading may refuse them with one of
// the platform's errors, but must never crash, leak or run away; a file that
// loads must save, and what it saves must load back to itself.
#include "component/ReportFile.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TVorletReport report;
    try {
        LoadReportFromStream(report, buffer);
    } catch (const Exception&) {
        return 0;
    }

    // Values left out as defaults may settle on the first save (an empty
    // title takes the field name), so the fixed point is the second save.
    TVorletReport first;
    LoadReportFromBytes(first, ReportFileBytes(report));
    const QByteArray settled = ReportFileBytes(first);
    TVorletReport second;
    LoadReportFromBytes(second, settled);
    if (ReportFileBytes(second) != settled)
        std::abort();
    return 0;
}
