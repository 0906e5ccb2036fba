#pragma once

#include "rawprint/printerservice.h"
#include "rawprint/printtarget.h"
#include "rawprint/receiptjobs.h"

#include <QByteArray>
#include <QString>

// The title of both jobs of a raw print, as the print queue shows it.
extern const QString RawJobTitle;

// Writes all bytes of s into the open raw job with one write.
void PrintRawString(PrinterService& printer, const QByteArray& s);

// One raw print on target, after the caller has checked the body mode (None: warn, call nothing)
// and composed jobs. In order: a drawn job titled RawJobTitle holding the logo (none: an empty
// page, the job is still sent) drawn with the image command of the target's profile a driverless
// queue gets; a raw job with the same title holding the text job, one PrintRawString for each piece
// up to and including a line feed, so the lines sent before a failed write still print. The raw job
// is ended even when writing fails; the error is rethrown afterwards.
void printRawReceipt(PrinterService& printer, const PrintTarget& target, const ReceiptJobs& jobs);
