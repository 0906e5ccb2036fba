#include "rawprint/printraw.h"

const QString RawJobTitle = QStringLiteral("Kertapos - Print RAW");

void PrintRawString(PrinterService& printer, const QByteArray& s)
{
    printer.WriteRaw(s);
}

namespace {

void WriteRawReceipt(PrinterService& printer, const QByteArray& job)
{
    for (int from = 0; from < job.size();) {
        const int end = job.indexOf('\n', from);
        const int to = end < 0 ? job.size() : end + 1;
        PrintRawString(printer, job.mid(from, to - from));
        from = to;
    }
}

} // namespace

void PrintRawReceipt(PrinterService& printer, const PrintTarget& target, const ReceiptJobs& jobs)
{
    printer.PrintDrawnJob(target, RawJobTitle, jobs.logoOrNull(), jobs.paper);
    printer.BeginRawJob(target, RawJobTitle);
    try {
        WriteRawReceipt(printer, jobs.text);
    } catch (...) {
        // What was written still prints; the first error is the one reported.
        try {
            printer.EndRawJob();
        } catch (...) {
        }
        throw;
    }
    printer.EndRawJob();
}
