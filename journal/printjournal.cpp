#include "journal/printjournal.h"

#include "core/apperror.h"
#include "core/appfolder.h"
#include "journal/journalstore.h"

PrintJournal::PrintJournal(const QString& folder) : m_path(FileIn(folder)) {}

PrintJournal::~PrintJournal() = default;

QString PrintJournal::FileIn(const QString& folder)
{
    return AppFilePath(folder, {QStringLiteral("jurnal.db")});
}

JournalStore& PrintJournal::store()
{
    if (!m_store) {
        m_store = std::make_unique<JournalStore>(m_path);
    }
    return *m_store;
}

template <class Write> void PrintJournal::guarded(Write write)
{
    try {
        write(store());
    } catch (const AppError& e) {
        if (!m_reported && m_problem.isEmpty()) {
            m_problem = QStringLiteral("%1\nPencetakan tetap berjalan, tetapi tidak tercatat di jurnal.")
                            .arg(e.message());
        }
    }
}

qint64 PrintJournal::record(const JournalEntry& entry)
{
    qint64 id = 0;
    guarded([&](JournalStore& store) { id = store.append(entry); });
    return id;
}

void PrintJournal::settle(qint64 id, JournalEntry::Status status, const QString& reason)
{
    if (id > 0) {
        guarded([&](JournalStore& store) { store.setStatus(id, status, reason); });
    }
}

QString PrintJournal::takeProblem()
{
    if (m_problem.isEmpty()) {
        return QString();
    }
    m_reported = true;
    return std::exchange(m_problem, QString());
}
