/*
 * Replaces a file in one step. The constructor creates a hidden temporary file next to the target.
 * Commit gives it the target's permissions and renames it over the target. The destructor deletes
 * the temporary file unless Commit succeeded.
 */
#include "component/export/FileReplacement.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

TFileReplacement::TFileReplacement(const QString& target) : target_(target)
{
    const QFileInfo info(target);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    // Without this, the temporary file would be deleted when file goes out of scope at the end of
    // the constructor.
    file.setAutoRemove(false);
    if (!file.open())
        throw EFileError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(target, file.errorString()));
    tempPath_ = file.fileName();
}

TFileReplacement::~TFileReplacement()
{
    if (!committed_)
        QFile::remove(tempPath_);
}

void TFileReplacement::Commit()
{
    const QFileDevice::Permissions ordinary = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A new target gets read and write for the owner and read for group and others. An existing
    // target keeps its permissions.
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(target_) ? QFile::permissions(target_) : ordinary;
    QFile::setPermissions(tempPath_, permissions);
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(tempPath_).constData(),
                    QFile::encodeName(target_).constData()) != 0)
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
    // This is set only after the rename succeeds, so a failed Commit still leaves the temporary
    // file for the destructor to remove.
    committed_ = true;
}
