#pragma once
// The title above one data-grid column: its caption and alignment.
#include "platform/core/Alignment.h"

#include <QString>
#include <optional>

class TDBGridColumn;

class TColumnTitle
{
public:
    explicit TColumnTitle(TDBGridColumn& column) : column_(&column) {}
    TColumnTitle(const TColumnTitle&) = delete;
    TColumnTitle& operator=(const TColumnTitle&) = delete;

    // The caption set for the column, else its field's DisplayName, else its
    // FieldName.
    QString Caption() const;
    void SetCaption(const QString& caption);
    // Whether a caption of its own was set.
    bool HasCaption() const { return caption_.has_value(); }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    // Copies caption (set or not) and alignment.
    void CopyFrom(const TColumnTitle& other);

private:
    TDBGridColumn* column_;
    std::optional<QString> caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};
