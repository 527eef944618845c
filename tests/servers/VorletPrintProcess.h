/*
 * Runs the built vorletprint binary as a child process, passing the test's own environment plus
 * any given overrides, and returns its exit code along with stdout and stderr decoded as UTF-8. If
 * the binary is missing or the run times out, ExitCode stays -1 and Err holds the reason, so a
 * test that checks ExitCode fails and shows that message.
 */
#pragma once
// The built vorletprint run as a user runs it, with extra environment
// variables (CUPS_SERVER) on top of the test's own.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct TVorletPrintRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
    // Empty parts are dropped, so a trailing newline does not count as an extra line.
    QStringList ErrLines() const { return Err.split(u'\n', Qt::SkipEmptyParts); }
};

inline TVorletPrintRun RunVorletPrint(const QStringList& arguments,
                                      const QMap<QString, QString>& environment = {})
{
    TVorletPrintRun run;
    const QString program = QStringLiteral(VORLET_BINARY_DIR "/vorletprint");
    if (!QFile::exists(program)) {
        run.Err = program + u" is missing: build the vorletprint target"_qs;
        return run;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // 300000 ms is five minutes; a run that hangs is killed and waited for again before this
    // returns.
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        run.Err = u"vorletprint did not finish: "_qs + arguments.join(u' ');
        return run;
    }
    // A crashed process reports -1 instead of whatever exit code Qt holds for it.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
