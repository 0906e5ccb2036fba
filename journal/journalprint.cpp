/*
 * Brings waiting journal entries up to date and reprints raw copies. settleWaiting reads the
 * waiting entries through a read-only store and asks the job service about each. Only after the
 * whole read does it write each settled status through the journal. printRawCopy resends a reprint
 * entry's stored bytes with a logo.
 */
#include "journal/journalprint.h"

#include "core/apperror.h"
#include "journal/journalstore.h"
#include "journal/printjournal.h"
#include "rawprint/jobwatch.h"
#include "rawprint/picture.h"
#include "rawprint/printraw.h"
#include "rawprint/receiptlogo.h"

#include <QFileInfo>
#include <optional>

JournalEntry::Status journalStatus(const JobOutcome& outcome)
{
    switch (outcome.kind) {
    case JobOutcome::Failed:
        return JournalEntry::Status::Failed;
    case JobOutcome::Waiting:
        return JournalEntry::Status::Waiting;
    case JobOutcome::Sent:
        return JournalEntry::Status::Sent;
    case JobOutcome::Printed:
        break;
    }
    // Printed, and any kind outside the three cases, give Printed.
    return JournalEntry::Status::Printed;
}

namespace {

struct Settled
{
    qint64 id;
    JournalEntry::Status status;
    QString reason;
};

// What became of entry, asking service when it has a job; nothing while it may still print.
std::optional<Settled> settled(const JournalEntry& entry, RawJobBackend& service, const QDateTime& now)
{
    // Without a job id there is nothing to ask, and the entry is handled as an Unknown job.
    const JobState job =
        entry.jobId > 0 ? service.Job(entry.printer.toStdString(), entry.jobId) : JobState::Unknown;
    if (job == JobState::Printed) {
        return Settled{entry.id, JournalEntry::Status::Printed, QString()};
    }
    // A non-empty failure text marks a failed job; it becomes the reason, together with the
    // printer and the job.
    const QString failure = jobFailureText(job);
    if (!failure.isEmpty()) {
        return Settled{entry.id, JournalEntry::Status::Failed, jobText(entry.printer, entry.jobId, failure)};
    }
    // An unknown job settles only once the entry is older than UnknownAfterSecs and otherwise
    // stays Waiting. The reason tells a job the service lost apart from an entry that never got
    // one.
    if (job == JobState::Unknown && entry.time.secsTo(now) > UnknownAfterSecs) {
        return Settled{entry.id, JournalEntry::Status::Unknown,
                       entry.jobId > 0 ? jobText(entry.printer, entry.jobId,
                                                 QStringLiteral("tidak dikenal lagi oleh layanan cetak"))
                                       : QStringLiteral("terputus sebelum pekerjaan cetak diserahkan")};
    }
    return std::nullopt;
}

} // namespace

int settleWaiting(PrintJournal& journal, RawJobBackend& service, const QDateTime& now)
{
    // With no journal file there is nothing to settle, so 0 is returned and no file is made.
    if (!QFileInfo::exists(journal.path())) {
        return 0;
    }
    QVector<Settled> changes;
    try {
        // Read-only: a journal nobody can write is still listed, with its waiting entries as they are.
        for (const JournalEntry& entry : JournalStore(journal.path(), JournalStore::Access::Read).waiting()) {
            if (const std::optional<Settled> change = settled(entry, service, now)) {
                changes.append(*change);
            }
        }
    } catch (const AppError&) {
        return 0;
    } catch (const RawJobError&) {
        // The service cannot be asked now; the next listing asks again.
        return 0;
    }
    if (changes.isEmpty()) {
        return 0;
    }
    int count = 0;
    for (const Settled& change : changes) {
        // Only the settles that the journal reports as done are counted.
        count += journal.settle(change.id, change.status, change.reason) ? 1 : 0;
    }
    return count;
}

void printRawCopy(PrinterService& printer, const PrintTarget& target, const JournalEntry& copy,
                  const QString& appFolder)
{
    const ReceiptDocument doc = copy.Document();
    // The logo stored with the entry is used when the receipt prints a raw logo and one was kept;
    // otherwise it is loaded again from the receipt and the app folder. reprintOf names the
    // original in the error label.
    const QImage logo =
        doc.PrintLogoRAW && !copy.logo.isEmpty()
            ? loadPictureBytes(copy.logo, QStringLiteral("logo struk jurnal #%1").arg(copy.reprintOf))
            : loadReceiptLogo(doc, appFolder);
    // The stored bytes already hold the profile's code page, feed and cut of the first print.
    printRawReceipt(printer, target, {copy.paper(), logo, copy.raw});
}
