#pragma once

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

// Prints rendered pages on a receipt printer that takes ESC/POS raster. The window and the
// command line supply it from the printer service, so the report needs none of its own.
class RawPagePrinter
{
public:
    virtual ~RawPagePrinter() = default;
    // True when printer is a queue without a driver: such a queue prints what it is sent as is,
    // so a drawn page would arrive as PDF source.
    virtual bool isRawQueue(const QString& printer) = 0;
    // Sends pages (RenderedReport::rasterPages) to printer as one job; throws AppError naming the
    // printer when it cannot.
    virtual void printPages(const QString& printer, const QVector<QImage>& pages) = 0;
};

// What one "Cetak" of the preview did, for the print journal.
struct ReportPrintOutcome
{
    QString printer;
    // The design's file.
    QString design;
    // Printed as raster through RawPagePrinter.
    bool rawQueue = false;
    // Why the print failed; empty when it was handed over.
    QString error;
};

// Where the preview's "Cetak" prints.
struct ReportPrinting
{
    // The printer chosen in the Printer menu: the print dialog starts on it. Empty: the system's
    // default printer.
    QString printerName;
    // Raw queues print the pages as raster through it; null: every printer gets them through
    // its driver.
    RawPagePrinter* raw = nullptr;
    // Told after every print the preview starts on a printer, failed or not; not for a PDF file.
    std::function<void(const ReportPrintOutcome&)> printed;
};
