#pragma once
// Writing a file so that it appears whole or not at all: the content goes to
// a new file beside the target (same folder, so same file system), which
// replaces the target in one rename on Commit. Until then the target is
// untouched; destroying an uncommitted replacement removes its file.
#include <QString>

class TFileReplacement
{
public:
    // Creates the new file beside target. Raises EFileError when it cannot
    // be created (a missing folder, no permission).
    explicit TFileReplacement(const QString& target);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // Where to write the content.
    const QString& TempPath() const { return tempPath_; }
    // Replaces the target by the written file, with the target's permissions
    // when it exists and ordinary ones otherwise. Raises EFileError.
    void Commit();

private:
    QString target_;
    QString tempPath_;
    bool committed_ = false;
};
