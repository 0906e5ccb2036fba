#pragma once

#include "core/printerprofile.h"
#include "journal/journalentry.h"

class PrinterService;
struct JobOutcome;

// Where printing meets the journal; links the print libraries, which the journal alone does not.

// The journal's status for what became of a followed job.
JournalEntry::Status JournalStatus(const JobOutcome& outcome);

// Sends a raw reprint: the logo job the receipt asks for (its own logo, else appFolder's default)
// drawn with the printer profile's image command, then copy.raw as it is, on printerName (empty:
// the current printer). settingsFile holds the printers' profiles. Throws AppError.
void PrintRawCopy(PrinterService& printer, const QString& printerName, const JournalEntry& copy,
                  const QString& appFolder, const QString& settingsFile);
