#pragma once
// Master (group) settings of a column: whether it groups the rows, whether a
// group prints its value on one row only, and the group-total expression.
#include "platform/core/Persistent.h"

#include <QString>

class TMasterOption : public TPersistent
{
public:
    TMasterOption() = default;

    QString ClassName() const override { return QStringLiteral("TMasterOption"); }
    // Copies Master, SingleRow and Expression; a source of another class is
    // ignored.
    void Assign(const TPersistent& source) override;

    bool Master() const { return master_; }
    void SetMaster(bool master) { master_ = master; }
    bool SingleRow() const { return singleRow_; }
    void SetSingleRow(bool singleRow) { singleRow_ = singleRow; }
    const QString& Expression() const { return expression_; }
    void SetExpression(const QString& expression) { expression_ = expression; }

private:
    bool master_ = false;
    bool singleRow_ = false;
    QString expression_;
};
