/*
 * Writes prints to its own PrintJournal. handedOver records Waiting with the job id when a watch
 * is given, else Printed, and passes the watch to the shared JobFollower, whose callback settles
 * the entry by its journal id. failed records Failed with the reason. Each write is followed by
 * sayProblem.
 */
#include "ui/commands/printrecorder.h"

#include "interaction/interaction.h"
#include "journal/journalprint.h"
#include "rawprint/jobwatch.h"
#include "rawprint/printerservice.h"
#include "ui/commands/jobfollower.h"

PrintRecorder::PrintRecorder(Interaction& ui, QWidget* parent, const QString& folder, PrinterService& printer,
                             JobFollower& follower)
    : m_ui(ui), m_parent(parent), m_printer(printer), m_follower(follower), m_journal(folder)
{
}

void PrintRecorder::handedOver(const JournalEntry& entry, std::unique_ptr<JobWatch> watch)
{
    JournalEntry handed = entry;
    handed.status = watch ? JournalEntry::Status::Waiting : JournalEntry::Status::Printed;
    handed.jobId = watch ? watch->JobId() : 0;
    // settle later uses this id, which the callback captures by value.
    const qint64 id = m_journal.record(handed);
    sayProblem();
    if (watch) {
        // follow replaces any job the follower was following, along with its callback.
        m_follower.follow(std::move(watch), [this, id](const JobOutcome& outcome) {
            m_journal.settle(id, JournalStatus(outcome), outcome.message);
            sayProblem();
            if (m_settled) {
                m_settled();
            }
        });
    }
}

void PrintRecorder::failed(JournalEntry entry, const QString& reason)
{
    entry.status = JournalEntry::Status::Failed;
    entry.reason = reason;
    m_journal.record(entry);
    sayProblem();
}

std::function<void(const ReportPrintOutcome&)> PrintRecorder::designedPrint(const ReceiptDocument& doc,
                                                                            BodyMode body, qint64 reprintOf)
{
    return [this, doc, body, reprintOf](const ReportPrintOutcome& outcome) {
        JournalEntry entry =
            JournalEntry::OfReceipt(doc, body, JournalEntry::Kind::Designed, outcome.printer);
        entry.design = outcome.design;
        entry.reprintOf = reprintOf;
        if (!outcome.error.isEmpty()) {
            failed(entry, outcome.error);
            return;
        }
        // Raster pages went through the window's printer service, which can follow the job while
        // it stays on that printer; a driver's job has no id here.
        const bool followable = outcome.rawQueue && m_printer.PrinterName() == outcome.printer;
        handedOver(entry, followable ? m_printer.WatchLastJob() : nullptr);
    };
}

void PrintRecorder::sayProblem()
{
    // Checked after each record or settle, so any problem from that write shows at once.
    const QString problem = m_journal.takeProblem();
    if (!problem.isEmpty()) {
        m_ui.warning(m_parent, QStringLiteral("Jurnal Cetak"), problem);
    }
}
