#pragma once

#include <QDate>
#include <QStringList>

// The header of the next sale: in the first line that holds a number outside a date, the last run
// of digits goes up by one, zero-padded to its width (a run of nines grows by a digit); every
// dd-MM-yyyy date in the header becomes today. Lines without either stay as they are.
QStringList nextReceiptHeader(QStringList header, const QDate& today);
