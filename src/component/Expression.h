#pragma once
// The expression of a computed group column, such as "sum([单价]*[数量])" or
// "SUM([A])-SUM([B])*SUM([C])": aggregate functions COUNT, SUM and AVG over
// the cells of report columns, combined by + - × ÷ with × and ÷ binding
// tighter, left to right. Pure arithmetic: no report, canvas or database.
//
// Reading the text (upper-cased first, a–z only, then read character by
// character):
//   - outside a function only "(" matters: the five characters before it
//     must be COUNT, else the three before it SUM or AVG; the character
//     directly before the name is the function's operator ("-", "*", "/",
//     anything else plus);
//   - inside a function "[" starts a reference whose operator is the
//     character directly before "[", the characters up to "]" name a column
//     (the last column whose FieldName equals the upper-cased name, column 0
//     when none does), ")" ends the function, all else is skipped.
//   Operators must touch what follows them: "SUM([A]) -SUM([B])" subtracts,
//   "SUM([A])- SUM([B])" adds.
//   EExpressionError, naming the expression and the character position, for
//   a "(" after any other name, a "(" inside a function, a "[" without "]",
//   and a first function or first reference led by "*" or "/" (nothing to
//   multiply or divide).
//
// Accumulating a row: inside a function the references form summands, each
// a reference led by + or - followed by the references led by * or /
// (a product of any length). A summand counts in a row when every column it
// references counts (Accumulate's countsInRow); then its empty cells become
// "0", the function counts one value, and SUM and AVG add the summand's
// signed value while COUNT adds 1. AVG divides the sum by the values counted.
//
// A result that is no finite number -- AVG over no values, a division by
// zero anywhere, an overflow -- is no number at all: Result() is empty, and
// the group-total cell stays empty rather than showing an invented figure.
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

enum class TExprOp
{
    Plus = 1,
    Minus = 2,
    Times = 3,
    Divide = 4
};

enum class TExprFunction
{
    Count = 1,
    Sum = 2,
    Avg = 3
};

// One function call of the expression and its accumulated state.
struct TExprTerm
{
    TExprOp Op = TExprOp::Plus;
    TExprFunction Kind = TExprFunction::Sum;
    double Value = 0;
    int Count = 0;

    bool operator==(const TExprTerm&) const = default;
};

// One bracketed column reference.
struct TExprRef
{
    int Term = 0; // index of its function in Terms()
    TExprOp Op = TExprOp::Plus;
    int Column = 0; // index of the report column it reads

    bool operator==(const TExprRef&) const = default;
};

class TExpression
{
public:
    // Whether a reference to a column counts in the row being added.
    using TCountsInRow = std::function<bool(int column)>;

    TExpression() = default;
    // columnFieldNames: the FieldName of every report column, in order.
    static TExpression Parse(const QString& text, std::span<const QString> columnFieldNames);

    const std::vector<TExprTerm>& Terms() const { return terms_; }
    const std::vector<TExprRef>& Refs() const { return refs_; }

    // Adds one row. cells: the row's cells, one per report column; empty
    // referenced cells of counting summands become "0". A referenced cell
    // that is no number raises EConvertError naming its text (SUM and AVG
    // only; COUNT does not read the values).
    void Accumulate(std::span<QString> cells, const TCountsInRow& countsInRow);
    // The combined result of the group so far; empty when it is no finite number.
    std::optional<double> Result() const;
    // Starts a new group.
    void Reset();

private:
    std::vector<TExprTerm> terms_;
    std::vector<TExprRef> refs_;
    std::vector<int> termFirstRef_; // refs of term t: termFirstRef_[t] .. termFirstRef_[t+1]-1
};
