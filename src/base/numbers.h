#pragma once
// Reading numbers out of entry texts and showing numbers as text.
//
// Every function here uses ASCII digits, "," as the digit-group separator and "." as the decimal
// sign, whatever the system locale says. Digits typed in the Persian layout (U+06F0..U+06F9) and
// Arabic-Indic digits (U+0660..U+0669) read as the ASCII digits they stand for.
#include <optional>

#include <QString>

namespace base {

// The text with every Persian and Arabic-Indic digit replaced by its ASCII digit; nothing else
// changes (the length stays the same, so caret positions stay valid).
QString asciiDigits(const QString& text);

// True for an ASCII, Persian or Arabic-Indic decimal digit.
bool isAnyDigit(QChar c);

// The lenient leading-number value of a text: blanks are skipped, then an optional sign, digits,
// one decimal point and an optional exponent are read as far as they go. A text that does not
// begin with a number reads as 0. "12/5" -> 12, "abc" -> 0, "(3.00)" -> 0, "1,500" -> 1,
// " -7.5kg" -> -7.5.
double leadingNumber(const QString& text);
// The same without an exponent: the number ends at its digits, so "1E308" reads 1 and "5e-324"
// reads 5. The invoice windows read the prices, pieces and cash parts typed into their boxes this
// way: a box never shows an exponent as a number.
double leadingPlainNumber(const QString& text);

// The strict whole-text parse: surrounding blanks, an optional sign, digits with optional ","
// grouping (groups of three after the first), at most one "." -- and nothing else. An empty or
// blank text is not a number. "1,500" -> 1500, "-2.5" -> -2.5, ".5" -> 0.5, "12/5", "1,5",
// "(3)", "1e3" -> no value.
std::optional<double> parseNumber(const QString& text);
inline bool isNumber(const QString& text) { return parseNumber(text).has_value(); }

// Like parseNumber, but a number in parentheses reads as its negative ("(1,500)" -> -1500): the
// way an amount shown by formatAmount reads back. Used by the grid sort and statement colouring.
std::optional<double> parseShownNumber(const QString& text);

// Amounts (prices, line amounts, totals, balances in grids and labels): no decimals, digit
// grouping, negatives in parentheses. 1500 -> "1,500", -1500 -> "(1,500)", 0.5 -> "1".
QString formatAmount(double value);

// Quantities in the invoice grids and the invoice print table: two decimals, leading zero,
// grouping, negatives in parentheses. 1234.5 -> "1,234.50", 0.5 -> "0.50", -2 -> "(2.00)".
QString formatQuantity(double value);

// The invoice windows' quantity box, rewritten after a valid entry: two decimals, no leading zero,
// minus sign, no grouping. 12 -> "12.00", 0.5 -> ".50", -0.5 -> "-.50", 0 -> ".00".
QString formatQuantityBox(double value);

// The masked amount boxes of the cash windows ("#,##0"): no decimals, grouping, minus sign.
// -1500 -> "-1,500".
QString formatGrouped(double value);

// A number as plain text: no grouping, no exponent, decimals only when there are any, at most 15
// significant digits. 36000 -> "36000", 2.5 -> "2.5", 0.5 -> "0.5", -2.5 -> "-2.5", -0 -> "0".
QString plainNumber(double value);

// True when a number text holds more than 15 significant digits (leading zeros, and zeros ending
// the decimals, do not count): a double cannot keep such a number as typed.
bool tooManyDigits(const QString& text);

// True when a number can be stored as the number it is: finite, and with at most 15 digits before
// the decimal point, which a double keeps to the last whole rial.
bool storable(double value);

}  // namespace base
