#include "journal/journalprint.h"

#include "rawprint/jobwatch.h"
#include "rawprint/printraw.h"
#include "rawprint/receiptlogo.h"

JournalEntry::Status JournalStatus(const JobOutcome& outcome)
{
    switch (outcome.kind) {
    case JobOutcome::Failed:
        return JournalEntry::Status::Failed;
    case JobOutcome::Waiting:
        return JournalEntry::Status::Waiting;
    case JobOutcome::Sent:
        return JournalEntry::Status::Sent;
    case JobOutcome::Printed:
        break;
    }
    return JournalEntry::Status::Printed;
}

void PrintRawCopy(PrinterService& printer, const QString& printerName, const JournalEntry& copy,
                  const QString& appFolder, const QString& settingsFile)
{
    const QImage logo = LoadReceiptLogo(copy.Document(), appFolder);
    // The stored bytes already hold the profile's code page, feed and cut of the first print.
    PrintRawReceipt(printer, printerName, copy.raw, logo.isNull() ? nullptr : &logo, copy.Paper(),
                    ProfileOfPrinter(printer, printerName, settingsFile).image);
}
