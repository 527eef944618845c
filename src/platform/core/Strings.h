#pragma once
// A list of text lines (titles, title arrays).
#include "platform/core/Persistent.h"

#include <QStringList>

class TStrings : public TPersistent
{
public:
    TStrings() = default;
    TStrings(std::initializer_list<QString> lines) : lines_(lines) {}
    TStrings(const TStrings&) = default;
    TStrings& operator=(const TStrings&) = default;
    bool operator==(const TStrings& other) const { return lines_ == other.lines_; }

    QString ClassName() const override { return QStringLiteral("TStrings"); }
    void Assign(const TPersistent& source) override;

    int Count() const { return static_cast<int>(lines_.size()); }
    bool IsEmpty() const { return lines_.isEmpty(); }
    const QString& operator[](int index) const;
    const QString& Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const QString& line);
    void Add(const QString& line) { lines_.append(line); }
    void Delete(int index);
    void Clear() { lines_.clear(); }
    const QStringList& Lines() const { return lines_; }

    // All lines, each followed by a line break (CR LF).
    QString Text() const;
    // Replaces the lines by those of text, split at CR LF, CR or LF; a final
    // line break adds no empty line.
    void SetText(const QString& text);

private:
    QStringList lines_;
};
