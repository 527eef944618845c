// Group-column expressions on their own: reading the text, accumulating
// rows, and the combined result.
#include "component/Expression.h"
#include "component/ExpressionError.h"

#include "platform/core/Exceptions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using TRow = std::vector<QString>;

// Every reference counts in every row, as references to non-master columns do.
bool AllCount(int)
{
    // Stands in for the predicate that decides whether a referenced column counts in the current
    // row.
    return true;
}

// Parses the text, feeds it each row and returns the combined result. Each row is taken by copy
// because Accumulate writes "0" into referenced empty cells (see EmptyReferencedCellsBecomeZero).
std::optional<double> Evaluate(const QString& text, const std::vector<QString>& fieldNames,
                               const std::vector<TRow>& rows)
{
    TExpression expression = TExpression::Parse(text, fieldNames);
    for (TRow row : rows)
        expression.Accumulate(row, AllCount);
    return expression.Result();
}

// Field names for columns 0 to 3; a reference resolves to the index of its name.
const std::vector<QString> ABCD = {"A", "B", "C", "D"};

// An operator is applied only when it touches the following function or reference; one set apart
// falls back to plus. So "SUM([A])- SUM([B])" gives 5 + 3 = 8 and "SUM([A]* [B])" gives 2 + 3 = 5.
// A reference outside any function contributes nothing, and a function lacking its closing ")"
// still sums.
TEST(Expression, ResultsOfWorkedExamples)
{
    struct TCase
    {
        const char* Name;
        QString Text;
        std::vector<TRow> Rows; // cells of columns A, B, C, D
        double Expected;
    };
    const TCase cases[] = {
        // 2×3 + 4×5
        {"product inside SUM", "SUM([A]*[B])", {{"2", "3"}, {"4", "5"}}, 26},
        // 10 − 2×3: × binds tighter
        {"difference of a product", "SUM([A]-[B]*[C])", {{"10", "2", "3"}}, 4},
        {"functions combined", "SUM([A])-SUM([B])*SUM([C])", {{"10", "2", "3"}}, 4},
        // (1+2+6)/3
        {"mean by SUM over COUNT", "SUM([A])/COUNT([A])", {{"1"}, {"2"}, {"6"}}, 3},
        // 2×3 + 4 + 5
        {"product then sums", "SUM([A])*SUM([B])+SUM([C])+SUM([D])", {{"2", "3", "4", "5"}}, 15},
        {"SUM adds both columns", "SUM([A]+[B])", {{"1", "2"}, {"3", "4"}}, 10},
        {"COUNT counts two per row", "COUNT([A]+[B])", {{"1", "2"}, {"3", "4"}}, 4},
        // (1+2+3+4)/4: all A and B values together
        {"AVG over both columns", "AVG([A]+[B])", {{"1", "2"}, {"3", "4"}}, 2.5},
        {"AVG of one column", "AVG([A])", {{"100"}, {"50"}}, 75},
        {"function names in any case", "sum([A])+Count([B])", {{"7", "x"}}, 8},
        {"operator touching the function subtracts", "SUM([A]) -SUM([B])", {{"5", "3"}}, 2},
        {"operator apart from the function adds", "SUM([A])- SUM([B])", {{"5", "3"}}, 8},
        {"operator apart from the bracket adds", "SUM([A]* [B])", {{"2", "3"}}, 5},
        // Longer chains multiply on: 2×3×4, 2×3÷4, 20 − 1×2×3.
        {"three factors", "SUM([A]*[B]*[C])", {{"2", "3", "4"}}, 24},
        {"product then quotient", "SUM([A]*[B]/[C])", {{"2", "3", "4"}}, 1.5},
        {"chain after a minus", "SUM([D]-[A]*[B]*[C])", {{"1", "2", "3", "20"}}, 14},
        {"three functions multiplied", "SUM([A])*SUM([B])*SUM([C])", {{"2", "3", "4"}}, 24},
        {"quotient of functions then product", "SUM([A])/SUM([B])*SUM([C])", {{"8", "2", "3"}}, 12},
        // A product is one value: the mean of the products 6 and 20.
        {"AVG of a product", "AVG([A]*[B])", {{"2", "3"}, {"4", "5"}}, 13},
        {"COUNT of a product", "COUNT([A]*[B])", {{"2", "3"}, {"4", "5"}}, 2},
        {"leading minus on a reference", "SUM(-[A])", {{"4"}}, -4},
        {"leading minus on a function", "-SUM([A])+SUM([B])", {{"4", "6"}}, 2},
        {"decimals", "SUM([A])", {{"0.1"}, {"0.2"}}, 0.1 + 0.2},
        {"no function at all", "[A]", {{"4"}}, 0},
        {"missing closing bracket of the function", "SUM([A]", {{"4"}, {"5"}}, 9},
        {"text around functions is skipped", "total: SUM([A]) !", {{"4"}}, 4},
    };
    for (const TCase& c : cases) {
        const std::optional<double> result = Evaluate(c.Text, ABCD, c.Rows);
        // ASSERT stops at the first case that yields no value, so its name is the one reported.
        ASSERT_TRUE(result.has_value()) << c.Name;
        EXPECT_DOUBLE_EQ(*result, c.Expected) << c.Name;
    }
}

// A result that is not finite, whether from division by zero, 0/0, an AVG over no rows or the
// overflow 1e300 × 1e300, comes back empty rather than as a number.
TEST(Expression, NoFiniteNumberGivesNoResult)
{
    struct TCase
    {
        const char* Name;
        QString Text;
        std::vector<TRow> Rows;
    };
    const TCase cases[] = {
        {"AVG over no rows", "AVG([A])", {}},
        {"division by a zero cell", "SUM([A]/[B])", {{"1", "0"}}},
        {"one zero divisor spoils the group", "SUM([A]/[B])", {{"1", "2"}, {"1", "0"}}},
        {"division by a zero sum", "SUM([A])/SUM([B])", {{"1", "0"}}},
        {"zero by zero", "SUM([A])/SUM([B])", {{"0", "0"}}},
        {"AVG over no rows inside a sum", "SUM([A])+AVG([B])", {}},
        {"overflow", "SUM([A]*[B])", {{"1e300", "1e300"}}},
    };
    for (const TCase& c : cases)
        EXPECT_FALSE(Evaluate(c.Text, ABCD, c.Rows).has_value()) << c.Name;
}

// Over no rows SUM and COUNT give 0, while AVG gives no result at all (see
// NoFiniteNumberGivesNoResult).
TEST(Expression, NoRowsGiveZeroForSumAndCount)
{
    EXPECT_EQ(Evaluate("SUM([A])", ABCD, {}), 0.0);
    EXPECT_EQ(Evaluate("COUNT([A])", ABCD, {}), 0.0);
    EXPECT_EQ(Evaluate("SUM([A])-COUNT([B])*SUM([C])", ABCD, {}), 0.0);
}

// Negating the cell "0" gives -0.0. EXPECT_EQ would treat -0.0 as equal to 0.0, so signbit is what
// shows that the result is stored as +0.
TEST(Expression, NegativeZeroReadsAsZero)
{
    const std::optional<double> result = Evaluate("SUM(-[A])", ABCD, {{"0"}});
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(std::signbit(*result));
}

// Each term holds the operator before its function, the function, and accumulators starting at
// zero. The first term carries Plus. Each reference holds its term index, its operator and its
// column. Traced: [A] and [B] fall in term 0 with Plus (columns 0 and 1); -[C] and *[A] fall in
// term 1 with Minus (column 2) and Times (column 0).
TEST(Expression, ParsedTermsAndReferences)
{
    const TExpression e = TExpression::Parse("SUM([A]+[B])/count(-[C]*[A])", ABCD);
    const std::vector<TExprTerm> terms = {
        {TExprOp::Plus, TExprFunction::Sum, 0, 0},
        {TExprOp::Divide, TExprFunction::Count, 0, 0},
    };
    const std::vector<TExprRef> refs = {
        {0, TExprOp::Plus, 0},
        {0, TExprOp::Plus, 1},
        {1, TExprOp::Minus, 2},
        {1, TExprOp::Times, 0},
    };
    EXPECT_EQ(e.Terms(), terms);
    EXPECT_EQ(e.Refs(), refs);
}

// The bracketed name is matched against the field names with the last match winning. A name that
// matches nothing reads column 0.
TEST(Expression, ResolvingColumnNames)
{
    struct TCase
    {
        const char* Name;
        QString Text;
        std::vector<QString> FieldNames;
        int Column;
    };
    const TCase cases[] = {
        {"Chinese name", u"sum([资产])"_qs, {u"名称"_qs, u"资产"_qs, u"合计"_qs}, 1},
        {"last equal column wins", "SUM([A])", {"A", "B", "A"}, 2},
        {"unknown name reads column 0", "SUM([X])", {"A", "B"}, 0},
        // The bracketed name is upper-cased, the field names are not.
        {"lower-case field name is out of reach", "SUM([b])", {"A", "b"}, 0},
        {"upper-case field name matches any case", "SUM([b])", {"A", "B"}, 1},
        // 塢 is 89 5D in GBK: its second byte is that of "]". Read by
        // characters it is just part of the name.
        {"character whose GBK byte is a bracket", u"SUM([塢名])"_qs, {"A", u"塢名"_qs}, 1},
        {"name with a blank", "SUM([FIXED ASSETS])", {"A", "FIXED ASSETS"}, 1},
    };
    for (const TCase& c : cases) {
        const TExpression e = TExpression::Parse(c.Text, c.FieldNames);
        // Each text holds exactly one reference, so Refs()[0] is the one being resolved.
        ASSERT_EQ(e.Refs().size(), 1u) << c.Name;
        EXPECT_EQ(e.Refs()[0].Column, c.Column) << c.Name;
    }
}

// Positions count characters from 1. In "SUM([A])+FOO([B])" the characters S, U, M, (, [, A, ], ),
// +, F, O, O take positions 1 to 12, so the "(" after FOO is character 13. In "SUM ([A])" the
// blank takes position 4, so "(" is at 5.
TEST(Expression, TextThatIsNoExpressionIsRejected)
{
    struct TCase
    {
        QString Text;
        QString Message;
    };
    const TCase cases[] = {
        {"SUM([A])+FOO([B])",
         "Invalid expression 'SUM([A])+FOO([B])': '(' at character 13 does not follow COUNT, SUM "
         "or AVG"},
        {"SUM ([A])", "Invalid expression 'SUM ([A])': '(' at character 5 does not follow COUNT, "
                      "SUM or AVG"},
        {"([A])",
         "Invalid expression '([A])': '(' at character 1 does not follow COUNT, SUM or AVG"},
        {"*SUM([A])", "Invalid expression '*SUM([A])': '*' at character 1 has no left operand"},
        {"x/sum([A])", "Invalid expression 'x/sum([A])': '/' at character 2 has no left operand"},
        {"SUM(*[A])", "Invalid expression 'SUM(*[A])': '*' at character 5 has no left operand"},
        {"SUM([A])+SUM(/[B])",
         "Invalid expression 'SUM([A])+SUM(/[B])': '/' at character 14 has no left operand"},
        {"SUM(([A]+[B])*[C])",
         "Invalid expression 'SUM(([A]+[B])*[C])': nested '(' at character 5 is not supported"},
        {"SUM([A)", "Invalid expression 'SUM([A)': '[' at character 5 has no closing ']'"},
    };
    // Only EExpressionError is caught; any other exception escapes the loop and fails the test.
    for (const TCase& c : cases) {
        try {
            TExpression::Parse(c.Text, ABCD);
            ADD_FAILURE() << "no error for " << c.Text.toStdString();
        } catch (const EExpressionError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

// Cells "", "3", "", "" for A, B, C, D. The referenced empty cells A and C are overwritten with
// "0" in the caller's row, giving 0 × 3 from SUM plus 1 from COUNT.
TEST(Expression, EmptyReferencedCellsBecomeZero)
{
    TExpression e = TExpression::Parse("SUM([A]*[B])+COUNT([C])", ABCD);
    TRow row = {"", "3", "", ""};
    e.Accumulate(row, AllCount);
    // A and C are referenced and empty; D is not referenced and stays empty.
    EXPECT_EQ(row, (TRow{"0", "3", "0", ""}));
    EXPECT_EQ(e.Result(), 1.0); // 0×3 + one counted C
}

// A cell that does not parse as a number raises EConvertError quoting the cell.
TEST(Expression, CellThatIsNoNumberRaisesTheConversionError)
{
    TExpression e = TExpression::Parse("SUM([A])", ABCD);
    TRow row = {"12a"};
    try {
        e.Accumulate(row, AllCount);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'12a' is not a valid floating point value");
    }
    // COUNT does not read the values.
    TExpression count = TExpression::Parse("COUNT([A])", ABCD);
    // The same "12a" row counts once, because COUNT never converts the cell.
    count.Accumulate(row, AllCount);
    EXPECT_EQ(count.Result(), 1.0);
}

// The summands of the SUM are [A], [B]*[C] and [C]. The product references B, so it is skipped
// whole. Count on the term is 2, the number of summands taken, not the number of rows.
TEST(Expression, SummandCountsOnlyWhenAllItsColumnsCount)
{
    // Column B stands for a master column that starts no group in this row.
    const auto bCountsNot = [](int column) { return column != 1; };
    TExpression e = TExpression::Parse("SUM([A]+[B]*[C]+[C])", ABCD);
    TRow row = {"1", "", "5"};
    e.Accumulate(row, bCountsNot);
    EXPECT_EQ(e.Result(), 6.0); // A + C; the product with B is skipped
    EXPECT_EQ(row[1], "");      // a skipped reference's cell is left alone
    EXPECT_EQ(e.Terms()[0].Count, 2);
}

// SUM gives 4 and AVG gives 6, so the result is 10. After Reset every term's Value and Count are
// zero, so the next group yields 1 + 2 = 3 with nothing carried over.
TEST(Expression, ResetStartsANewGroup)
{
    TExpression e = TExpression::Parse("SUM([A])+AVG([B])", ABCD);
    TRow row = {"4", "6"};
    e.Accumulate(row, AllCount);
    EXPECT_EQ(e.Result(), 10.0);
    e.Reset();
    for (const TExprTerm& term : e.Terms()) {
        EXPECT_EQ(term.Value, 0.0);
        EXPECT_EQ(term.Count, 0);
    }
    row = {"1", "2"};
    e.Accumulate(row, AllCount);
    EXPECT_EQ(e.Result(), 3.0);
}

} // namespace
