// Number pictures as spreadsheet number formats, and which cell texts are
// written as numbers. A format is only given where the spreadsheet shows
// what FormatFloat shows; everything else stays the report's text.
#include "component/export/SpreadsheetNumber.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(SpreadsheetNumberFormat, TranslatesWhatShowsAlike)
{
    struct TCase
    {
        const char* Name;
        QString Picture;
        std::optional<QString> Expected;
    };
    const TCase cases[] = {
        // Literals are quoted: "￥" and "%" show as written, no scaling.
        {"currency", u"￥0.00"_qs, u"\"￥\"0.00"_qs},
        {"percent is a literal", u"0.0%"_qs, u"0.0\"%\""_qs},
        {"thousands", u"#,##0.00"_qs, u"#,##0.00"_qs},
        // A "," anywhere before the point asks for separators.
        {"comma placed anywhere", u",0.00"_qs, u"#,##0.00"_qs},
        {"thousands, no required digit", u"#,###"_qs, u"#,###"_qs},
        {"scientific", u"0.00E+00"_qs, u"0.00E+00"_qs},
        // FormatFloat writes at least one exponent digit.
        {"exponent without zeros", u"0.0E-"_qs, u"0.0E-0"_qs},
        {"three sections", u"0.00;(0.00);'zero'"_qs, u"0.00;\"(\"0.00\")\";\"zero\""_qs},
        {"quoted double quote", u"0'\"'"_qs, u"0\\\""_qs},
        {"no integer places", u".00"_qs, u".00"_qs},
        // FormatFloat drops a point that no decimal follows.
        {"point without decimals", u"0."_qs, u"0"_qs},
        {"required and optional decimals", u"0.0#"_qs, u"0.0#"_qs},
        // A spreadsheet keeps the point of a whole number: 12 would read "12.".
        {"optional decimals only", u"0.##"_qs, std::nullopt},
        {"# after 0 in the integer", u"0#"_qs, std::nullopt},
        {"0 after # in the fraction", u"0.#0"_qs, std::nullopt},
        {"literal between digits", u"00-00"_qs, std::nullopt},
        {"literal between point and decimals", u"0.'x'00"_qs, std::nullopt},
        {"four required digits with separators", u"#,0000"_qs, std::nullopt},
        {"separators with exponent", u"#,##0E+00"_qs, std::nullopt},
        {"two integer places before an exponent", u"00.0E+0"_qs, std::nullopt},
        {"empty negative section", u"0.00;;0"_qs, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SpreadsheetNumberFormat(c.Picture), c.Expected) << c.Name;
}

TEST(PlainNumber, ReadsNumbersAsWrittenAndLeavesTheRest)
{
    struct TCase
    {
        const char* Name;
        QString Text;
        std::optional<double> Value;
        QString Format;
    };
    const TCase cases[] = {
        {"whole", u"112"_qs, 112, {}},
        {"zero", u"0"_qs, 0, {}},
        // Trailing zeros are kept by the format, not lost in General.
        {"decimals as written", u"-3.50"_qs, -3.5, u"0.00"_qs},
        {"fraction below one", u"0.25"_qs, 0.25, u"0.00"_qs},
        {"general float with exponent", u"1.5E-7"_qs, 1.5e-7, {}},
        {"large float", u"1E20"_qs, 1e20, {}},
        // General would switch a 12-digit number to exponent form.
        {"long whole number", u"123456789012"_qs, 123456789012.0, u"0"_qs},
        {"fifteen significant digits", u"12345.6789012345"_qs, 12345.6789012345,
         u"0.0000000000"_qs},
        {"leading zeros are a code", u"007"_qs, std::nullopt, {}},
        {"plus sign", u"+5"_qs, std::nullopt, {}},
        {"blank before", u" 5"_qs, std::nullopt, {}},
        {"blank after", u"5 "_qs, std::nullopt, {}},
        {"separators", u"1,000"_qs, std::nullopt, {}},
        {"minus zero", u"-0"_qs, std::nullopt, {}},
        {"point without decimals", u"1."_qs, std::nullopt, {}},
        {"point first", u".5"_qs, std::nullopt, {}},
        {"sixteen digits would lose one", u"1234567890123456"_qs, std::nullopt, {}},
        {"contract number", u"HT17-5398"_qs, std::nullopt, {}},
        {"year range", u"2017-2019"_qs, std::nullopt, {}},
        {"exponent without digits", u"1E"_qs, std::nullopt, {}},
        {"hexadecimal", u"0x1F"_qs, std::nullopt, {}},
        {"empty", QString(), std::nullopt, {}},
    };
    for (const TCase& c : cases) {
        const std::optional<TPlainNumber> number = ReadPlainNumber(c.Text);
        ASSERT_EQ(number.has_value(), c.Value.has_value()) << c.Name;
        if (!number)
            continue;
        EXPECT_EQ(number->Value, *c.Value) << c.Name;
        EXPECT_EQ(number->NumberFormat, c.Format) << c.Name;
    }
}

} // namespace
