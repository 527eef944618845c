#pragma once
// Base of the components that name the tabular control or data source a
// report reads its rows from. It has no settings and no behaviour of its
// own; the kinds of source derive from it.
#include "platform/Component.h"

class TReportSource : public TComponent
{
public:
    QString ClassName() const override { return QStringLiteral("TReportSource"); }

protected:
    explicit TReportSource(TComponent* owner = nullptr) : TComponent(owner) {}
};
