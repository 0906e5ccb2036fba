#pragma once

#include "journal/journalentry.h"

#include <QString>
#include <memory>

class JournalStore;

// The journal as printing sees it: opened on first use, and never in a print's way. A journal that
// cannot be opened or written is reported once, through takeProblem(); printing goes on. A damaged
// journal is set aside as jurnal.db.rusak-YYYYMMDD-HHMMSS (with its -wal and -shm) and a new one
// started, which takeProblem() says once.
class PrintJournal
{
public:
    // The journal file jurnal.db in folder.
    explicit PrintJournal(const QString& folder);
    ~PrintJournal();

    static QString fileIn(const QString& folder);
    const QString& path() const { return m_path; }
    const QString& folder() const { return m_folder; }

    // Appends entry with what a reprint needs of the files it printed from: a designed print's
    // design, a raw print's logo. Its id, or 0 when the journal cannot be written.
    qint64 record(JournalEntry entry);
    // What became of the print of entry id (0: nothing to do); false when it cannot be written.
    bool settle(qint64 id, JournalEntry::Status status, const QString& reason);
    // The job entry id was handed over as; false when it cannot be written.
    bool settleJob(qint64 id, int jobId);

    // The first failure's message, once; empty afterwards and while all goes well.
    QString takeProblem();

    // The opened store; throws AppError naming the file when it cannot be opened.
    JournalStore& store();

private:
    template <class Write> bool guarded(Write write);
    void setAside(const QString& why);
    void attachFiles(JournalEntry& entry) const;

    QString m_folder;
    QString m_path;
    std::unique_ptr<JournalStore> m_store;
    QString m_problem;
    bool m_reported = false;
};
