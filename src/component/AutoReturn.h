#pragma once
// Word wrap of a column's cells: whether long texts wrap onto further lines,
// and whether a wrapped cell may continue on the next page.
#include "platform/core/Persistent.h"

class TAutoReturn : public TPersistent
{
public:
    TAutoReturn() = default;

    QString ClassName() const override { return QStringLiteral("TAutoReturn"); }
    // Copies Enabled and Pagination; a source of another class is ignored.
    void Assign(const TPersistent& source) override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Pagination() const { return pagination_; }
    void SetPagination(bool pagination) { pagination_ = pagination; }

private:
    bool enabled_ = false;
    bool pagination_ = false;
};
