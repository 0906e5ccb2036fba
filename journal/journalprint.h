#pragma once

#include "core/printerprofile.h"
#include "journal/journalentry.h"

#include <QDateTime>

class PrintJournal;
class PrinterService;
class RawJobBackend;
struct PrintTarget;
struct JobOutcome;

// Where printing meets the journal; links the print libraries, which the journal alone does not.

// The journal's status for what became of a followed job.
JournalEntry::Status journalStatus(const JobOutcome& outcome);

// How long a waiting print the print service no longer knows stays waiting: it may still be on
// its way to the service's history. After that its status is "tidak diketahui".
constexpr qint64 UnknownAfterSecs = 24 * 60 * 60;

// Asks service once about each waiting entry of journal and writes what became of it:
// printed, failed (cancelled, aborted, stopped) with the reason, or unknown when the service no
// longer knows it after UnknownAfterSecs (as a waiting entry without a job also becomes).
// Nothing changes when the journal or the service cannot be reached: a listing still shows
// the entries as they are. Returns how many entries were settled.
int settleWaiting(PrintJournal& journal, RawJobBackend& service, const QDateTime& now);

// Sends a raw reprint on target: the logo job the receipt asks for (the logo kept with the entry,
// else its own logo file, else appFolder's default) drawn with the image command of the target's
// profile, then copy.raw as it is. Throws AppError.
void printRawCopy(PrinterService& printer, const PrintTarget& target, const JournalEntry& copy,
                  const QString& appFolder);
