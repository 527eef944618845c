#pragma once
// How a cell's number reaches a spreadsheet: a column's number picture (the
// FormatFloat language) as a spreadsheet number format, and the cell texts
// that are plain numbers. Both only say yes when the spreadsheet then shows
// what the report shows.
#include <QString>
#include <QStringView>
#include <optional>

// The spreadsheet number format that shows every value as FormatFloat(picture)
// does, or none when there is no such format: an empty picture or section,
// optional decimals without a required one (a spreadsheet would keep the
// point of a whole number), '#' after '0' in the integer part or '0' after
// '#' in the fraction, literals between the digit places, thousands
// separators with more than three required digits or an exponent, an
// exponent after anything but one '0'. Literal text is quoted, so "%" stays
// a literal as in the picture (no scaling by 100).
std::optional<QString> SpreadsheetNumberFormat(QStringView picture);

// A cell text that is a plain number: an optional "-", digits without
// leading zeros, an optional fraction, an optional exponent (as
// FloatToStr writes large and small values), at most 15 significant digits
// so that the spreadsheet keeps every one. Texts such as "007", "+5",
// " 5", "1,000" or "-0" stay text.
struct TPlainNumber
{
    double Value = 0;
    // The number format that shows the value as written: "" (General) for
    // whole numbers of up to 11 digits and exponent forms, "0" for longer
    // whole numbers, "0.00" and so on for as many decimals as written.
    QString NumberFormat;
};
std::optional<TPlainNumber> ReadPlainNumber(QStringView text);

// Magnitudes from here on are written as the report's text: beyond 15
// significant digits a spreadsheet would not show the same digits.
constexpr double LargestSpreadsheetNumber = 1e15;
