/*
 * Parses a group-total expression once into flat vectors of function terms and column references,
 * then folds each row's cells into the terms and combines them into one number. Parse fills terms_
 * and refs_ in text order and closes termFirstRef_ with a final sentinel, so Accumulate can slice
 * out each term's references. Accumulate adds into each term's Value and Count, and Result reads
 * them without changing anything. Reset zeroes them for the next group and keeps the parsed shape.
 */
#include "component/Expression.h"

#include "component/ExpressionError.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"

#include <cmath>
#include <limits>

namespace {

// Apply and Result use this NaN for a quotient by zero and for an average of nothing. It carries
// through later arithmetic, so the finiteness check in Result catches it.
constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

// Letters, spaces, '(' and ']' all fall to Plus. In "SUM([A][B])" the second reference follows
// ']', so it is added.
TExprOp OpOf(QChar c)
{
    switch (c.unicode()) {
    case u'-':
        return TExprOp::Minus;
    case u'*':
        return TExprOp::Times;
    case u'/':
        return TExprOp::Divide;
    default:
        return TExprOp::Plus;
    }
}

// A reference or term led by Times or Divide binds to the one before it: Accumulate chains such
// references into a product, and Result chains such terms the same way.
bool IsFactor(TExprOp op)
{
    return op == TExprOp::Times || op == TExprOp::Divide;
}

// a × b or a ÷ b; a quotient by zero is no number.
double Apply(double a, TExprOp op, double b)
{
    // Callers pass only Times or Divide, so every other op divides here. A zero divisor yields
    // NaN, which also covers 0/0.
    if (op == TExprOp::Times)
        return a * b;
    return b == 0 ? NoNumber : a / b;
}

// The message quotes the text as given, not the upper-cased copy.
[[noreturn]] void Invalid(const QString& text, const QString& reason)
{
    throw EExpressionError(QStringLiteral("Invalid expression '%1': %2").arg(text, reason));
}

// Names are compared exactly, and the name passed in is upper-cased, so a field name with
// lower-case letters never matches and falls back to column 0.
int ResolveColumn(const QString& name, std::span<const QString> columnFieldNames)
{
    int column = 0;
    for (std::size_t i = 0; i < columnFieldNames.size(); ++i)
        if (columnFieldNames[i] == name)
            column = static_cast<int>(i); // the last equal column wins
    return column;
}

} // namespace

// This is a three-state scan. Outside looks only for '('; InFunction acts on '[', ')' and a
// forbidden '('; InReference collects a name up to ']'. Tracing "-SUM([A]*[B])": the '(' at index
// 4 makes a Minus SUM term, [A] follows '(' and is Plus, and [B] follows '*' and is Times.
// termFirstRef_ ends as {0, 2}.
TExpression TExpression::Parse(const QString& text, std::span<const QString> columnFieldNames)
{
    enum class TState
    {
        Outside,
        InFunction,
        InReference
    };
    // UpperCase changes a–z only, so an index into upper is also an index into text, which the
    // error positions rely on.
    const QString upper = UpperCase(text);
    const qsizetype n = upper.size();
    TExpression e;
    TState state = TState::Outside;
    QString name;
    qsizetype referenceStart = 0;
    // This is true when the length characters ending just before position spell word. The position
    // >= length test keeps mid from starting before the string. What precedes the name is not
    // checked, so in "XSUM(" the 'X' simply reads as Plus.
    auto before = [&](qsizetype position, qsizetype length, QStringView word) {
        return position >= length && QStringView(upper).mid(position - length, length) == word;
    };
    // Error positions count characters from 1.
    auto at = [](qsizetype i) { return QString::number(i + 1); };

    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = upper[i];
        switch (state) {
        case TState::Outside: {
            // Outside a function every other character is skipped, operators included; they are
            // read back later at fixed offsets.
            if (c != u'(')
                break;
            TExprTerm term;
            qsizetype nameLength = 0;
            if (before(i, 5, u"COUNT")) {
                term.Kind = TExprFunction::Count;
                nameLength = 5;
            } else if (before(i, 3, u"SUM")) {
                term.Kind = TExprFunction::Sum;
                nameLength = 3;
            } else if (before(i, 3, u"AVG")) {
                term.Kind = TExprFunction::Avg;
                nameLength = 3;
            } else {
                Invalid(text,
                        QStringLiteral("'(' at character %1 does not follow COUNT, SUM or AVG")
                            .arg(at(i)));
            }
            // The operator sits directly before the name. For "-SUM(" with '(' at index 4,
            // opPosition is 4 - 3 - 1 = 0, the '-'. A function at the very start gets -1 and is
            // Plus.
            const qsizetype opPosition = i - nameLength - 1;
            term.Op = opPosition >= 0 ? OpOf(upper[opPosition]) : TExprOp::Plus;
            // Only the first function may not start with * or /. A later "*SUM(" multiplies the
            // previous term in Result.
            if (e.terms_.empty() && IsFactor(term.Op))
                Invalid(text, QStringLiteral("'%1' at character %2 has no left operand")
                                  .arg(upper[opPosition])
                                  .arg(at(opPosition)));
            // termFirstRef_[t] is the number of references before term t.
            e.termFirstRef_.push_back(static_cast<int>(e.refs_.size()));
            e.terms_.push_back(term);
            state = TState::InFunction;
            break;
        }
        case TState::InFunction:
            // ')' ends the function even when it holds no references. That term then never counts
            // a row, so "SUM()" stays 0 and "AVG()" makes Result empty.
            if (c == u')') {
                state = TState::Outside;
            } else if (c == u'(') {
                Invalid(text,
                        QStringLiteral("nested '(' at character %1 is not supported").arg(at(i)));
            } else if (c == u'[') {
                // The character before "[" is at least the function's "(".
                const bool firstOfFunction =
                    static_cast<int>(e.refs_.size()) == e.termFirstRef_.back();
                // When the reference count still equals the term's first index, this '[' opens the
                // function's first reference.
                if (firstOfFunction && IsFactor(OpOf(upper[i - 1])))
                    Invalid(text, QStringLiteral("'%1' at character %2 has no left operand")
                                      .arg(upper[i - 1])
                                      .arg(at(i - 1)));
                // Every character between '[' and ']' is kept, spaces included, so "[ A]" names "
                // A".
                name.clear();
                // The ']' step reads the operator just before this position, and the
                // unclosed-bracket message reports it.
                referenceStart = i;
                state = TState::InReference;
            }
            break;
        case TState::InReference:
            if (c == u']') {
                TExprRef ref;
                // The reference belongs to the term pushed last, which must exist to be in this
                // state.
                ref.Term = static_cast<int>(e.terms_.size()) - 1;
                ref.Op = OpOf(upper[referenceStart - 1]);
                ref.Column = ResolveColumn(name, columnFieldNames);
                e.refs_.push_back(ref);
                state = TState::InFunction;
            } else {
                // Until ']' any character joins the name, even '(' or ')': "SUM([A)])" names "A)".
                name += c;
            }
            break;
        }
    }
    // Only an open reference raises an error here. Text that ends inside a function, such as
    // "SUM([A]", parses as if it were closed.
    if (state == TState::InReference)
        Invalid(text,
                QStringLiteral("'[' at character %1 has no closing ']'").arg(at(referenceStart)));
    // This sentinel ends the last term's range. With no functions at all, termFirstRef_ is just
    // {0}, and Result gives 0.
    e.termFirstRef_.push_back(static_cast<int>(e.refs_.size()));
    return e;
}

// Each term's references are walked as summands: a Plus or Minus lead followed by its run of Times
// or Divide references. With refs [A] +, [B] *, [C] - and A=2, B=3, C=4, the summands are [A]*[B]
// and -[C]. A SUM term then gains 6 - 4 = 2, and its Count rises by 2.
void TExpression::Accumulate(std::span<QString> cells, const TCountsInRow& countsInRow)
{
    // The index is bounds-checked, so a column past the row's cells, including the fallback column
    // 0 on a row with no cells, raises EListError.
    auto cell = [&](int column) -> QString& {
        if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(column));
        return cells[static_cast<std::size_t>(column)];
    };
    for (std::size_t t = 0; t < terms_.size(); ++t) {
        TExprTerm& term = terms_[t];
        // The sentinel makes t + 1 valid for the last term.
        const int end = termFirstRef_[t + 1];
        for (int first = termFirstRef_[t]; first < end;) {
            // One summand: a reference and the factors that follow it.
            int last = first + 1;
            // The summand grows until the next Plus or Minus reference or the end of the term.
            while (last < end && IsFactor(refs_[static_cast<std::size_t>(last)].Op))
                ++last;
            // One column that does not count drops the whole summand from this row, from Count as
            // well. AVG therefore divides by the summands counted, not by rows.
            bool counts = true;
            for (int j = first; j < last && counts; ++j)
                counts = countsInRow(refs_[static_cast<std::size_t>(j)].Column);
            if (counts) {
                // Blank cells are written back into the caller's row as "0" before any reading,
                // for COUNT too.
                for (int j = first; j < last; ++j) {
                    QString& text = cell(refs_[static_cast<std::size_t>(j)].Column);
                    if (text.isEmpty())
                        text = QStringLiteral("0");
                }
                ++term.Count;
                // COUNT adds 1 for each counting summand and never parses the cells.
                if (term.Kind == TExprFunction::Count) {
                    term.Value += 1;
                } else {
                    const TExprRef& lead = refs_[static_cast<std::size_t>(first)];
                    // The lead's op is not applied inside the product; its sign is applied once,
                    // after the loop.
                    double product = StrToFloat(cell(lead.Column));
                    for (int j = first + 1; j < last; ++j) {
                        const TExprRef& factor = refs_[static_cast<std::size_t>(j)];
                        product = Apply(product, factor.Op, StrToFloat(cell(factor.Column)));
                    }
                    // A Minus lead subtracts the whole product: -[A]/[B] with A=6 and B=3 adds -2.
                    // A zero divisor leaves NaN in Value for the rest of the group.
                    term.Value += lead.Op == TExprOp::Minus ? -product : product;
                }
            }
            first = last;
        }
    }
}

// Terms are combined left to right, with precedence, by holding the current product and its sign
// until a Plus or Minus term starts the next one. For "SUM([A])-SUM([B])*SUM([C])" with values 10,
// 2 and 3: 10 is held, then committed when the Minus term holds 2, which becomes 2*3 = 6. At the
// end -6 is added, giving 4.
std::optional<double> TExpression::Result() const
{
    double result = 0;
    double product = 0;
    bool negative = false;
    bool pending = false;
    for (const TExprTerm& term : terms_) {
        double value = term.Value;
        // AVG is the sum over the summands counted; with none counted it is NaN, so the result is
        // empty rather than 0.
        if (term.Kind == TExprFunction::Avg)
            value = term.Count == 0 ? NoNumber : term.Value / term.Count;
        if (IsFactor(term.Op)) {
            // Parsing lets no first function multiply or divide.
            product = Apply(product, term.Op, value);
        } else {
            // The previous summand is added only when a new one begins.
            if (pending)
                result += negative ? -product : product;
            product = value;
            negative = term.Op == TExprOp::Minus;
            pending = true;
        }
    }
    if (pending)
        result += negative ? -product : product;
    // Any NaN, from AVG or from division, taints result whichever summand carries it, and so does
    // an overflow to infinity.
    if (!std::isfinite(result))
        return std::nullopt;
    return result + 0.0; // -0 reads as 0
}

// Only Value and Count are cleared; the terms, references, ops and kinds stay parsed.
void TExpression::Reset()
{
    for (TExprTerm& term : terms_) {
        term.Value = 0;
        term.Count = 0;
    }
}
