/*
 * Wraps one print's journal entry. The constructor records it as waiting, and each outcome method
 * settles it through PrintJournal and then calls note(). note() sets m_journalled to false after
 * any failed write and passes the journal's first problem to say.
 */
#include "journal/recordedprint.h"

#include "journal/journalprint.h"
#include "journal/printjournal.h"
#include "rawprint/jobwatch.h"

RecordedPrint::RecordedPrint(PrintJournal& journal, JournalEntry entry, Say say)
    : m_journal(journal), m_say(std::move(say))
{
    entry.status = JournalEntry::Status::Waiting;
    m_id = m_journal.record(entry);
    note(m_id > 0);
}

void RecordedPrint::failed(const QString& reason)
{
    note(m_journal.settle(m_id, JournalEntry::Status::Failed, reason));
}

void RecordedPrint::handedOver(int jobId)
{
    if (jobId > 0) {
        note(m_journal.settleJob(m_id, jobId));
    }
}

void RecordedPrint::printed()
{
    note(m_journal.settle(m_id, JournalEntry::Status::Printed, QString()));
}

void RecordedPrint::settle(const JobOutcome& outcome)
{
    note(m_journal.settle(m_id, journalStatus(outcome), outcome.message));
}

void RecordedPrint::lost(const QString& reason)
{
    note(m_journal.settle(m_id, JournalEntry::Status::Waiting, reason));
}

void RecordedPrint::note(bool written)
{
    // Once false, m_journalled stays false, and later successful writes do not restore it.
    m_journalled = m_journalled && written;
    const QString problem = m_journal.takeProblem();
    if (!problem.isEmpty() && m_say) {
        m_say(problem);
    }
}
