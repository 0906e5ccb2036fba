#pragma once

#include <QString>
#include <optional>

// Whole rupiah amounts: the one reader and writer of their texts.

// How the text of an amount may be written. The two differ on purpose: what the program wrote is
// read strictly, what the cashier types in the amount-paid field as leniently as it always was.
enum class RupiahForm
{
    // As the program writes it: spaces around, an optional "-", dots only between groups of three
    // ("1.250.000", "-500", "7500"); 64-bit.
    Written,
    // As it is typed: leading spaces, "+" or "-", dots anywhere dropped ("1.2.3" is 123); 32-bit.
    Typed,
};

// The amount of text; nothing when it is none in that form ("12.500,50", "Rp 15.000", "").
std::optional<qint64> readRupiah(const QString& text, RupiahForm form = RupiahForm::Written);
// The sign and digits of a Written text, dots dropped, of any length; nothing when it is none.
std::optional<QString> rupiahDigits(const QString& text);
// The Typed reading of t, the empty text being 0. Throws AppError: "<text without dots in double
// quotes> is an invalid integer".
qint32 ReadWholeAmount(const QString& t);
// Leading spaces, sign, decimal digits, nothing after, within the 32-bit signed range; no dots.
bool ReadWholeNumber(const QString& t, qint32* value);
// n as the receipt writes it: "127.800", "-500", "0".
QString groupedRupiah(qint64 n);
