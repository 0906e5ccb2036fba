#include "rawprint/printraw.h"

#include "core/appfiles.h"
#include "core/appfolder.h"

const QString RawJobTitle = QStringLiteral("Kertapos - Print RAW");

void PrintRawString(PrinterService& printer, const QByteArray& s)
{
    printer.WriteRaw(s);
}

namespace {

void WriteRawReceipt(PrinterService& printer, const QList<QByteArray>& lines, bool autoCutter)
{
    for (const QByteArray& line : lines) {
        PrintRawString(printer, line);
    }
    if (autoCutter) {
        PrintRawString(printer, PaperCutCommand);
    }
}

} // namespace

void PrintRawReceipt(PrinterService& printer, const QString& printerName, const QList<QByteArray>& lines,
                     const QImage* logo, bool autoCutter, const QString& paper)
{
    printer.SetPrinter(printerName);
    printer.PrintDrawnJob(RawJobTitle, logo, paper);
    printer.BeginRawJob(RawJobTitle);
    try {
        WriteRawReceipt(printer, lines, autoCutter);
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

void SwitchAutoCutter(AppSettings& settings, const QString& appFolder)
{
    SetAutoCutter(settings, !settings.AutoCutter);
    WriteLineFile(AppFiles(appFolder).settingsPath(), settings.Lines);
}
