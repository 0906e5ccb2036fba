#pragma once

#include "cli/cliparser.h"
#include "journal/journalentry.h"
#include "rawprint/printtarget.h"

#include <functional>

class PrinterService;
class RenderedReport;

// What print and journal reprint share: the --wait option, the designed print, and the journal.

// --wait DETIK: how long to follow the job.
QCommandLineOption cliWaitOption();
// The exit codes a print adds to 0, 1 and 2, for --help.
void cliAddPrintExitCodes(CliParser& parser);
// Its value in milliseconds; a usage error for anything but 0 to 3600 seconds.
int cliWaitMs(const CliParser& parser, const QCommandLineOption& wait);

// The preview's print, headless: raster on a queue without a driver (which would print a drawn
// page as PDF source) with the image command of the target's profile, the driver otherwise. Returns whether
// the job can be followed: a job sent through the driver has no job id here.
bool cliPrintDesigned(PrinterService& service, const PrintTarget& target, const RenderedReport& report,
                      const QString& appFolder);

// Puts entry into the journal of folder as waiting, then runs print, which sends entry's receipt
// and says whether its job can be followed; keeps the job's id with the entry; follows that job for
// waitMs (0: a queue's job not at all, the entry stays waiting); and settles the entry: failed with
// the error print throws (rethrown), else with what became of the job. A journal that cannot be
// written is said on stderr. Returns the exit code: 0 printed (or handed over unfollowed; a warning,
// such as paper near its end, said on stderr), 1 failed, 3 still waiting, 4 sent to a direct printer
// that cannot say it printed, 5 printed but not journalled.
int cliRecordedPrint(const QString& folder, const JournalEntry& entry, PrinterService& service, int waitMs,
                     const std::function<bool()>& print);
