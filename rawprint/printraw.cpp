/*
 * Sends a raw receipt as two jobs on the same target: a drawn job carrying the logo, then a raw
 * job carrying the text, written line by line.
 */
#include "rawprint/printraw.h"

const QString RawJobTitle = QStringLiteral("Kertapos - Print RAW");

void PrintRawString(PrinterService& printer, const QByteArray& s)
{
    printer.writeRaw(s);
}

namespace {

void writeRawReceipt(PrinterService& printer, const QByteArray& job)
{
    // Each piece ends just after its line feed, and a tail without one is sent on its own. For
    // example, "A\nB" writes "A\n" and then "B". An empty job writes nothing.
    for (int from = 0; from < job.size();) {
        const int end = job.indexOf('\n', from);
        const int to = end < 0 ? job.size() : end + 1;
        PrintRawString(printer, job.mid(from, to - from));
        from = to;
    }
}

} // namespace

void printRawReceipt(PrinterService& printer, const PrintTarget& target, const ReceiptJobs& jobs)
{
    printer.printDrawnJob(target, RawJobTitle, jobs.logoOrNull(), jobs.paper);
    printer.beginRawJob(target, RawJobTitle);
    try {
        writeRawReceipt(printer, jobs.text);
    } catch (...) {
        // What was written still prints; the first error is the one reported.
        try {
            printer.endRawJob();
        } catch (...) {
        }
        throw;
    }
    printer.endRawJob();
}
