#pragma once

#include "journal/journalentry.h"

class PrinterService;
struct JobOutcome;

// Where printing meets the journal; links the print libraries, which the journal alone does not.

// The journal's status for what became of a followed job.
JournalEntry::Status JournalStatus(const JobOutcome& outcome);

// Sends a raw reprint: the logo job the receipt asks for (its own logo, else appFolder's default),
// then copy.raw as it is, on printerName (empty: the current printer). Throws AppError.
void PrintRawCopy(PrinterService& printer, const QString& printerName, const JournalEntry& copy,
                  const QString& appFolder);
