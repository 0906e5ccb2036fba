#pragma once

#include "core/printerprofile.h"
#include "core/receiptdocument.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/rawlayout.h"
#include "rawprint/printerservice.h"
#include "rawprint/rasterjob.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QImage;

// The title of both jobs of a raw print, as the print queue shows it.
extern const QString RawJobTitle;

// Writes all bytes of s into the open raw job with one write.
void PrintRawString(PrinterService& printer, const QByteArray& s);

// One raw print, after the caller has checked the body mode (None: warn, call nothing) and
// built the job's bytes with RawReceiptJob. In order: select printerName (the MenuPrinter caption
// without "Printer="; empty keeps the current printer, unknown throws AppError before any job);
// a drawn job titled RawJobTitle holding logo (null when PrintLogoRAW is off: an empty page, the
// job is still sent) drawn with the image command a driverless queue gets; a raw job with the
// same title holding job, one PrintRawString for each piece up to and including a line feed, so
// the lines sent before a failed write still print. The raw job is ended even when writing fails;
// the error is rethrown afterwards. paper is "58" or "80".
void PrintRawReceipt(PrinterService& printer, const QString& printerName, const QByteArray& job,
                     const QImage* logo, const QString& paper,
                     PrinterProfile::Image image = PrinterProfile::Image::GsV0);

// The profile of the printer a print goes to: printerName, or the current printer when it is
// empty; the default profile when the settings file holds none for it.
PrinterProfile ProfileOfPrinter(const PrinterService& printer, const QString& printerName,
                                const QString& settingsFile);

// The auto-cutter menu command: flips settings.AutoCutter, sets line 1 to "1" or "0" and writes
// all lines to cfg.dat in appFolder. A failed write keeps the old file and throws AppError; the
// flag keeps its new state.
void SwitchAutoCutter(AppSettings& settings, const QString& appFolder);
