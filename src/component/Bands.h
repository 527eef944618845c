#pragma once
// The ordered text bands of a report. Assigning another report's bands
// rebuilds this collection item by item.
#include "component/Band.h"
#include "platform/core/Collection.h"

#include <memory>

class TVorletReport;

class TBands : public TOwnedCollection<TBand>
{
public:
    QString ClassName() const override { return QStringLiteral("TBands"); }
    // The report these bands belong to.
    TPersistent* GetOwner() const override;
    TVorletReport& Report() const { return report_; }

protected:
    std::unique_ptr<TCollectionItem> CreateItem() override;

private:
    friend class TVorletReport;
    explicit TBands(TVorletReport& report) : report_(report) {}

    TVorletReport& report_;
};
