// The report-file fuzz target's seeds and documented command: the seeds are
// reports that load (so the fuzzer starts from deep inside the reader), real
// saved reports are among them, and the command lets inputs be as large as
// every seed.
#include "component/ReportFile.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(FuzzCorpus, SeedsLoadAndFitTheDocumentedLengthLimit)
{
    QFile commands(QStringLiteral(VORLET_SOURCE_DIR "/tests/fuzz/CMakeLists.txt"));
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch limit =
        QRegularExpression(u"-max_len=(\\d+)"_qs).match(QString::fromUtf8(commands.readAll()));
    ASSERT_TRUE(limit.hasMatch()) << "the documented command sets no -max_len";
    const qint64 maxLength = limit.captured(1).toLongLong();

    const QDir corpus(QStringLiteral(VORLET_SOURCE_DIR "/tests/fuzz/corpus"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    qint64 largest = 0;
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        EXPECT_LE(seed.size(), maxLength);
        largest = std::max(largest, seed.size());
        TVorletReport report;
        const TReportFileLoad load = LoadReportFromFile(report, seed.filePath());
        EXPECT_FALSE(load.MayBeCutShort());
        // What the target asks of every file that loads: saved, loaded and
        // saved again, it settles on the second save.
        TVorletReport first;
        LoadReportFromBytes(first, ReportFileBytes(report));
        const QByteArray settled = ReportFileBytes(first);
        TVorletReport second;
        LoadReportFromBytes(second, settled);
        EXPECT_TRUE(ReportFileBytes(second) == settled);
    }
    // Saved demonstration reports, tens of kilobytes with their rows.
    EXPECT_GT(largest, 16 * 1024);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        TVorletReport report;
        LoadReportFromFile(report, corpus.filePath(u"demo%1.rep"_qs.arg(n)));
        EXPECT_GT(report.RowStore().Count(), 50);
    }
}

} // namespace
