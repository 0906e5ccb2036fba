/*
 * Ties each print to PrinterService, the journal, JobFollower and JournalSender. The entry is
 * recorded before sending: a throwing send marks it failed and rethrows, and a good one marks it
 * handed over with the job id and gives the watch to the follower, whose callback settles it. Each
 * journal change is followed by JournalSender::send.
 */
#include "ui/commands/printflow.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "journal/journalprint.h"
#include "journal/recordedprint.h"
#include "rawprint/jobwatch.h"
#include "rawprint/printerservice.h"
#include "rawprint/printraw.h"
#include "ui/commands/jobfollower.h"
#include "ui/commands/journalsender.h"
#include "ui/commands/rawprintcommand.h"
#include "ui/commands/servicepageprinter.h"

PrintFlow::PrintFlow(Interaction& ui, QWidget* parent, const QString& appFolder, PrinterService& printer)
    : m_ui(ui), m_parent(parent), m_appFolder(appFolder), m_printer(printer),
      m_follower(new JobFollower(ui, parent)), m_journal(appFolder),
      m_sender(std::make_unique<JournalSender>(appFolder))
{
}

PrintFlow::~PrintFlow() = default;

RecordedPrint PrintFlow::record(const JournalEntry& entry)
{
    return RecordedPrint(m_journal, entry, [this](const QString& problem) {
        m_ui.warning(m_parent, QStringLiteral("Jurnal Cetak"), problem);
    });
}

void PrintFlow::fail(RecordedPrint recorded, const QString& reason)
{
    recorded.failed(reason);
    m_sender->send();
}

template <class Send> void PrintFlow::recorded(const JournalEntry& entry, Send send)
{
    RecordedPrint print = record(entry);
    try {
        send();
    } catch (const AppError& e) {
        fail(print, e.message());
        // Rethrown once the journal has the failure, so the caller still shows the error.
        throw;
    }
    follow(print, true);
}

void PrintFlow::follow(RecordedPrint recorded, bool followable)
{
    if (!followable) {
        recorded.printed();
        m_sender->send();
        return;
    }
    std::unique_ptr<JobWatch> watch = m_printer.watchLastJob();
    recorded.handedOver(watch->jobId());
    // The server gets the entry now, and what became of it once that is known.
    m_sender->send();
    // recorded is copied into the mutable lambda, so settle works on that copy after follow
    // returns.
    m_follower->follow(std::move(watch), [this, recorded](const JobOutcome& outcome) mutable {
        recorded.settle(outcome);
        m_sender->send();
        if (m_settled) {
            m_settled();
        }
    });
}

void PrintFlow::printRaw(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                         const QImage& logo, const AppSettings& settings, const QString& printerName,
                         const QString& paper)
{
    if (RawPrintCommand::warnWithoutBody(m_ui, m_parent, mode)) {
        return;
    }
    // An empty printerName is journalled under the system default's name.
    JournalEntry entry =
        JournalEntry::ofReceipt(doc, mode, JournalEntry::rawKind(paper),
                                printerName.isEmpty() ? m_printer.defaultPrinter() : printerName);
    PrintTarget target;
    ReceiptJobs jobs;
    try {
        target = m_printer.target(printerName);
        jobs = composeReceiptJobs(doc, mode, layout, paper, target.profile, settings.AutoCutter, logo,
                                  printerName);
    } catch (const AppError& e) {
        // A target or compose failure is journalled as failed before anything is sent.
        fail(record(entry), e.message());
        throw;
    }
    // Set before recorded, so the journalled entry holds the composed text.
    entry.raw = jobs.text;
    recorded(entry, [&] { printRawReceipt(m_printer, target, jobs); });
}

void PrintFlow::reprintRaw(const JournalEntry& copy, const QString& printerName)
{
    // target is resolved inside send, so an unknown printer is journalled as a failed reprint.
    recorded(copy, [&] { printRawCopy(m_printer, m_printer.target(printerName), copy, m_appFolder); });
}

ReportPrinting PrintFlow::designed(const ReceiptDocument& doc, BodyMode body, const QString& printerName,
                                   bool autoCutter, qint64 reprintOf, const QString& reprintOfUid)
{
    // Replacing m_pages is why an earlier ReportPrinting is valid only until the next call.
    m_pages = std::make_unique<ServicePagePrinter>(m_printer, autoCutter);
    // doc is captured by value, so the callback does not depend on the caller's document later.
    const auto printed = [this, doc, body, reprintOf, reprintOfUid,
                          printerName](const ReportPrintOutcome& outcome) {
        JournalEntry entry =
            JournalEntry::ofReceipt(doc, body, JournalEntry::Kind::Designed, outcome.printer);
        entry.design = outcome.design;
        entry.reprintOf = reprintOf;
        // The server's ids are not this journal's: the original is found by its uid.
        entry.reprintOfUid = reprintOfUid;
        RecordedPrint print = record(entry);
        if (!outcome.error.isEmpty()) {
            fail(print, outcome.error);
            return;
        }
        // Raster pages went through the window's printer service, which follows the job when it went
        // to the window's printer; a driver's job has no id here.
        follow(print, outcome.rawQueue && printerName == outcome.printer);
    };
    return {printerName, m_pages.get(), printed};
}
