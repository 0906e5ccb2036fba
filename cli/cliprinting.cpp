#include "cli/cliprinting.h"

#include "cli/clicommand.h"
#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/paper.h"
#include "journal/journalprint.h"
#include "journal/journalsettings.h"
#include "journal/journalsync.h"
#include "journal/printjournal.h"
#include "journal/recordedprint.h"
#include "rawprint/printerservice.h"
#include "rawprint/printraw.h"
#include "report/renderedreport.h"

#include <KReportRenderObjects>
#include <QPrinter>

namespace {

// The paper a rendered page was drawn for, from its width in printer dots.
QString paperOfPages(const QVector<QImage>& pages)
{
    if (pages.isEmpty()) {
        throw AppError(QStringLiteral("desain tidak menghasilkan halaman untuk dicetak"));
    }
    return paperOfDots(pages.first().width());
}

// The --help line of exit code 5.
QString notJournalledExitCode()
{
    return QStringLiteral("5 tercetak, tetapi tidak tercatat di jurnal (jurnal penuh, terkunci atau rusak)");
}

// Sends the till's new entries to the shop's server once the print is over, whatever became of
// it. A server that cannot be reached is said on one line; the entries wait for the next time.
class SendWhenDone
{
public:
    explicit SendWhenDone(const QString& folder) : m_folder(folder) {}
    ~SendWhenDone()
    {
        JournalSync sync(m_folder, JournalSettings::in(m_folder));
        const QString problem = sync.sendQuietly();
        if (!problem.isEmpty()) {
            cliFail(CliOk,
                    problem + QStringLiteral("; struk tersimpan di jurnal komputer ini dan dikirim nanti"));
        }
    }

private:
    QString m_folder;
};

} // namespace

QCommandLineOption cliWaitOption()
{
    return QCommandLineOption(
        QStringLiteral("wait"),
        QStringLiteral("detik menunggu pekerjaan cetak selesai; 0 tidak menunggu (bawaan: %1)")
            .arg(DefaultJobWaitMs / 1000),
        QStringLiteral("DETIK"), QString::number(DefaultJobWaitMs / 1000));
}

void cliAddPrintExitCodes(CliParser& parser)
{
    parser.addExitCode(QStringLiteral("3 pekerjaan cetak masih menunggu di antrean saat waktu --wait habis"));
    parser.addExitCode(QStringLiteral(
        "4 terkirim, tidak dapat dipastikan tercetak: printer sambungan langsung tidak menjawab "
        "status setelah struk"));
    parser.addExitCode(notJournalledExitCode());
}

int cliWaitMs(const CliParser& parser, const QCommandLineOption& wait)
{
    bool ok = false;
    const int seconds = parser.value(wait).toInt(&ok);
    if (!ok || seconds < 0 || seconds > 3600) {
        parser.usageError(
            QStringLiteral("opsi --wait harus bilangan detik 0 sampai 3600: \"%1\"").arg(parser.value(wait)));
    }
    return seconds * 1000;
}

bool cliPrintDesigned(PrinterService& service, const PrintTarget& target, const RenderedReport& report,
                      const QString& appFolder)
{
    if (service.isDriverless(target)) {
        const QVector<QImage> pages = report.rasterPages();
        service.printRasterPages(target, RawJobTitle, pages.toList(), paperOfPages(pages),
                                 AppFiles(appFolder).settings(WhenMissing::fail).AutoCutter);
        return true;
    }
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setPrinterName(target.printer);
    qprinter.setDocName(RawJobTitle);
    qprinter.setPageLayout(report.document()->pageLayout());
    report.print(&qprinter);
    return false;
}

int cliRecordedPrint(const QString& folder, const JournalEntry& entry, PrinterService& service, int waitMs,
                     const std::function<bool()>& print)
{
    const SendWhenDone sender(folder);
    PrintJournal journal(folder);
    RecordedPrint recorded(journal, entry, [](const QString& problem) { cliFail(CliOk, problem); });
    bool followed = false;
    try {
        followed = print();
    } catch (const AppError& e) {
        recorded.failed(e.message());
        throw;
    }
    const int jobId = followed ? service.lastJobId() : 0;
    recorded.handedOver(jobId);
    const auto printed = [&] { return recorded.journalled() ? CliOk : CliNotJournalled; };
    if (!followed) {
        // A driver's job has no id to follow: done once handed over.
        recorded.printed();
        return printed();
    }
    if (jobId > 0 && waitMs == 0) {
        // Not followed: in the queue, not known to be printed until a listing asks.
        return printed();
    }
    JobOutcome outcome;
    try {
        outcome = service.watchLastJob(waitMs)->wait();
    } catch (const AppError& e) {
        // Handed over, then out of sight: nothing says it failed.
        recorded.lost(e.message());
        throw;
    }
    recorded.settle(outcome);
    switch (outcome.kind) {
    case JobOutcome::Failed:
        return cliFail(CliFailed, outcome.message);
    case JobOutcome::Waiting:
        return cliFail(CliJobWaiting, outcome.message);
    case JobOutcome::Sent:
        return cliFail(CliJobSent, outcome.message);
    case JobOutcome::Printed:
        break;
    }
    if (!outcome.message.isEmpty()) {
        // Printed, with what the printer warned of.
        cliFail(CliOk, outcome.message);
    }
    return printed();
}
