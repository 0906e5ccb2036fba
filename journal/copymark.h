#pragma once

#include "core/receiptdocument.h"
#include "journal/journalentry.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A reprint says it is one: "SALINAN" and the time of the reprint on the line after the title.
QString copyLine(const QDateTime& time);

// raw with line (and CR LF) inserted after its first titleLines lines: the title, which a raw
// receipt prints one line a title line. The printer set-up the job opens with (reset, code page) is
// no line of its own: the title starts after them. With fewer line ends the line follows the
// whole text on a line of its own.
QByteArray markRawCopy(const QByteArray& raw, const QString& line, int titleLines);

// doc with line added as the title's last line.
ReceiptDocument markReceiptCopy(ReceiptDocument doc, const QString& line);

// The journal entry of a reprint of original on printer at time, status Waiting: the same receipt
// and figures, and for a raw print the bytes to send, the original's with copyLine(time) added.
JournalEntry reprintEntry(const JournalEntry& original, const QString& printer, const QDateTime& time);
