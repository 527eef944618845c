// The ./vorlet entry script, run on a stand-in build folder: a "cmake" on
// PATH that builds nothing, and bench programs that only leave a mark.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& text, bool executable)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// "./vorlet bench" runs every program of the bench folder and exits 0, though
// the folder's last entry is one of CMake's files and no program.
TEST(VorletScript, BenchExitsZeroWhenTheBenchmarksRan)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(u"tools"_qs));
    ASSERT_TRUE(root.mkpath(u"build/bench"_qs));
    WriteFile(root.filePath(u"tools/cmake"_qs), "#!/bin/sh\nexit 0\n", true);
    WriteFile(root.filePath(u"build/build.ninja"_qs), "", false);
    const QString marks = root.filePath(u"marks"_qs);
    for (const QString& name : {u"A_bench"_qs, u"B_bench"_qs})
        WriteFile(root.filePath(u"build/bench/"_qs + name),
                  QStringLiteral("#!/bin/sh\necho %1 \"$@\" >> '%2'\n").arg(name, marks).toUtf8(),
                  true);
    WriteFile(root.filePath(u"build/bench/cmake_install.cmake"_qs), "# not a program\n", false);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PATH"_qs,
                       root.filePath(u"tools"_qs) + u':' + environment.value(u"PATH"_qs));
    environment.insert(u"BUILD_DIR"_qs, root.filePath(u"build"_qs));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORLET_SOURCE_DIR "/vorlet"), {u"bench"_qs, u"--quick"_qs});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile ran(marks);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly)) << "no benchmark ran";
    EXPECT_EQ(ran.readAll(), QByteArray("A_bench --quick\nB_bench --quick\n"));
}

} // namespace
