#pragma once
// Base of every settings object that copies itself from another with Assign.
#include <QString>

class TPersistent
{
public:
    virtual ~TPersistent() = default;

    // Copies the settings of source. The default, for classes that do not
    // know the source's class, raises "Cannot assign a %s to a %s".
    virtual void Assign(const TPersistent& source);

    virtual QString ClassName() const { return QStringLiteral("TPersistent"); }

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;

    // Second chance of Assign: the source may know how to copy itself into dest.
    virtual void AssignTo(TPersistent& dest) const;

    [[noreturn]] void AssignError(const TPersistent* source) const;
};
