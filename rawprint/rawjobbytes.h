#pragma once

#include <QByteArray>
#include <QList>

// The raw job PrintRawReceipt sends for lines, as one run of bytes: what the journal keeps.
QByteArray RawJobBytes(const QList<QByteArray>& lines, bool autoCutter);
