#pragma once
// One text band of a report: a report title, page or detail header or
// footer. The text may hold the placeholders "|#|" (page number) and
// "|RECORDCOUNT|". Bands are made by a report's Bands().Add() only.
#include "platform/core/Alignment.h"
#include "platform/core/Collection.h"
#include "platform/graphics/Font.h"

#include <QString>

enum class TBandType
{
    ReportTitle,
    DetailHeader,
    DetailFooter,
    PageHeader,
    PageFooter
};

class TBands;

class TBand : public TCollectionItem
{
public:
    ~TBand() override;

    QString ClassName() const override { return QStringLiteral("TBand"); }
    // Copies every setting from another band; other sources raise
    // EConvertError.
    void Assign(const TPersistent& source) override;
    // Text, or "Item" while it is empty.
    QString GetDisplayName() const override;

    const QString& Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    // Gap in millimetres between the band and what it follows (or, for a
    // page header, the body below it).
    double Space() const { return spaceMm_; }
    void SetSpace(double mm) { spaceMm_ = mm; }
    TBandType BandType() const { return bandType_; }
    void SetBandType(TBandType bandType) { bandType_ = bandType; }

private:
    friend class TBands;
    explicit TBand(TBands& bands);

    QString text_;
    TFont font_;
    TAlignment alignment_ = TAlignment::taCenter;
    double spaceMm_ = 2;
    TBandType bandType_ = TBandType::ReportTitle;
};
