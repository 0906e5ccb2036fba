#include "rawprint/printraw.h"

#include "core/appfiles.h"
#include "core/wholefile.h"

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

void PrintRawReceipt(PrinterService& printer, const QString& printerName, const QByteArray& job,
                     const QImage* logo, const QString& paper, PrinterProfile::Image image)
{
    printer.SetPrinter(printerName);
    printer.PrintDrawnJob(RawJobTitle, logo, paper, image);
    printer.BeginRawJob(RawJobTitle);
    try {
        WriteRawReceipt(printer, job);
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

PrinterProfile ProfileOfPrinter(const PrinterService& printer, const QString& printerName,
                                const QString& settingsFile)
{
    return PrinterProfiles(settingsFile).profile(printerName.isEmpty() ? printer.PrinterName() : printerName);
}

void SwitchAutoCutter(AppSettings& settings, const QString& appFolder)
{
    SetAutoCutter(settings, !settings.AutoCutter);
    WriteLineFile(AppFiles(appFolder).settingsPath(), settings.Lines);
}
