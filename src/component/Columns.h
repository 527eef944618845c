#pragma once
// The ordered columns of a report. Add() appends a column that starts with
// the report's current Detail.Font and ColsTitle.Font; assigning another
// report's columns rebuilds this collection item by item, so the copies keep
// this report's fonts.
#include "component/Column.h"
#include "platform/core/Collection.h"

#include <memory>

class TVorletReport;

class TColumns : public TOwnedCollection<TColumn>
{
public:
    QString ClassName() const override { return QStringLiteral("TColumns"); }
    // The report these columns belong to.
    TPersistent* GetOwner() const override;
    TVorletReport& Report() const { return report_; }

protected:
    std::unique_ptr<TCollectionItem> CreateItem() override;

private:
    friend class TVorletReport;
    explicit TColumns(TVorletReport& report) : report_(report) {}

    TVorletReport& report_;
};
