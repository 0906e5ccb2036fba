#pragma once

#include <QByteArray>

struct DailyRecap;

// The day's recap as CSV (UTF-8, CR LF, comma-separated): a header line, one line per Cash/Bank
// value, then the day's total on a line whose Cash/Bank reads "TOTAL". Amounts are plain digits.
QByteArray RecapCsv(const DailyRecap& recap);
