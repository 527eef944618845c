/*
 * Holds one column's name, type and display settings, and reads values by asking its dataset for
 * the current record's text or null flag at its own index. Width and alignment fall back to type
 * defaults while unset.
 */
#include "platform/data/Field.h"

#include "platform/data/DataSet.h"

TField::TField(const TDataSet& dataSet, int index, QString fieldName, TFieldType dataType,
               int sizeChars)
    : dataSet_(&dataSet), index_(index), fieldName_(std::move(fieldName)), dataType_(dataType),
      sizeChars_(sizeChars)
{
}

QString TField::DisplayName() const
{
    return displayLabel_.isEmpty() ? fieldName_ : displayLabel_;
}

int TField::DisplayWidth() const
{
    // Zero or a negative width counts as unset.
    if (displayWidthChars_ > 0)
        return displayWidthChars_;
    switch (dataType_) {
    case TFieldType::ftInteger:
        return 10;
    case TFieldType::ftFloat:
        return 15; // FloatToStr's 15 significant digits
    case TFieldType::ftBoolean:
        return 5;
    case TFieldType::ftDate:
        return 10; // yyyy-mm-dd
    case TFieldType::ftTime:
        return 8; // hh:mm:ss
    case TFieldType::ftDateTime:
        return 19;
    case TFieldType::ftString:
    case TFieldType::ftBlob:
    case TFieldType::ftUnknown:
        break;
    }
    // A declared 40-character text gives 40; no declared size gives 20.
    return sizeChars_ > 0 ? sizeChars_ : 20;
}

TAlignment TField::Alignment() const
{
    if (alignment_)
        return *alignment_;
    const bool number = dataType_ == TFieldType::ftInteger || dataType_ == TFieldType::ftFloat;
    return number ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
}

QString TField::AsString() const
{
    // Reading a closed dataset throws EDatabaseError.
    dataSet_->CheckActive();
    return dataSet_->CurrentText(index_);
}

bool TField::IsNull() const
{
    dataSet_->CheckActive();
    return dataSet_->CurrentIsNull(index_);
}
