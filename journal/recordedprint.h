#pragma once

#include "journal/journalentry.h"

#include <functional>

class PrintJournal;
struct JobOutcome;

// One print's entry in the journal, for the window and the command line alike: written as waiting
// before anything is sent, so a print killed after its bytes left keeps its entry (a later listing
// settles it), then settled with what became of it. A journal that cannot be written never holds
// the print up: its problem is said once, through say.
class RecordedPrint
{
public:
    using Say = std::function<void(const QString& problem)>;

    // Appends entry as waiting.
    RecordedPrint(PrintJournal& journal, JournalEntry entry, Say say);

    // Failed before or while it was handed over, with reason.
    void failed(const QString& reason);
    // Handed over as job jobId, kept to follow it; 0 keeps nothing.
    void handedOver(int jobId);
    // Handed over to a driver, whose job has no id to follow: printed once handed over.
    void printed();
    // What became of the followed job.
    void settle(const JobOutcome& outcome);
    // Out of sight with reason: nothing says it failed, so it stays waiting.
    void lost(const QString& reason);

    qint64 id() const { return m_id; }
    // False once a write failed.
    bool journalled() const { return m_journalled; }

private:
    void note(bool written);

    PrintJournal& m_journal;
    Say m_say;
    qint64 m_id = 0;
    bool m_journalled = true;
};
