#pragma once
// One column of a dataset's records. A field reads the dataset's current
// record; its display settings (label, width, alignment) can be changed.
#include "platform/core/Alignment.h"

#include <QString>
#include <optional>

class TDataSet;

// What a field holds, as the database driver reports it.
enum class TFieldType
{
    ftString,
    ftInteger,
    ftFloat,
    ftBoolean,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftUnknown
};

class TField
{
public:
    // A field of dataSet at position index. sizeChars is the declared text
    // length when the driver reports one, otherwise 0.
    TField(const TDataSet& dataSet, int index, QString fieldName, TFieldType dataType,
           int sizeChars);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const TDataSet& DataSet() const { return *dataSet_; }
    int Index() const { return index_; }
    const QString& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    // Declared length of a text field in characters, 0 when unknown.
    int Size() const { return sizeChars_; }

    // The label a grid or report shows: DisplayLabel when set, else FieldName.
    QString DisplayName() const;
    const QString& DisplayLabel() const { return displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }

    // Characters a column needs to show the field. By default: integers 10,
    // reals 15, booleans 5, dates 10, times 8, date-times 19, texts their
    // declared length when the driver reports one and 20 otherwise.
    int DisplayWidth() const;
    void SetDisplayWidth(int chars) { displayWidthChars_ = chars; }

    // Numbers to the right, everything else to the left, unless set.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }

    // The current record's value as text ("" for a null value).
    QString AsString() const;
    bool IsNull() const;

private:
    const TDataSet* dataSet_;
    int index_;
    QString fieldName_;
    TFieldType dataType_;
    int sizeChars_;
    QString displayLabel_;
    int displayWidthChars_ = 0; // 0: the default for the type
    std::optional<TAlignment> alignment_;
};
