/*
 * Records each print in the till's jurnal.db without letting a journal failure stop the print.
 * store() opens the store on first use, and every write goes through guarded(). On JournalDamaged,
 * guarded() sets the damaged files aside and retries the write once on a fresh store, and it turns
 * any AppError into a false result. Only the first problem is kept in m_problem, and none is kept
 * after takeProblem() has handed one out.
 */
#include "journal/printjournal.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/appfolder.h"
#include "journal/journalsettings.h"
#include "journal/journalstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

PrintJournal::PrintJournal(const QString& folder) : m_folder(folder), m_path(fileIn(folder)) {}

PrintJournal::~PrintJournal() = default;

QString PrintJournal::fileIn(const QString& folder)
{
    return appFilePath(folder, {QStringLiteral("jurnal.db")});
}

JournalStore& PrintJournal::store()
{
    if (!m_store) {
        m_store = std::make_unique<JournalStore>(m_path);
    }
    return *m_store;
}

template <class Write> bool PrintJournal::guarded(Write write)
{
    try {
        try {
            // setAside() reset the pointer, so store() opens a new jurnal.db and the retry writes
            // into it.
            write(store());
        } catch (const JournalDamaged& e) {
            setAside(e.message());
            write(store());
        }
        return true;
    } catch (const AppError& e) {
        // m_reported limits reports to one per object: after takeProblem() has returned a problem,
        // later failures are no longer recorded.
        if (!m_reported && m_problem.isEmpty()) {
            m_problem = QStringLiteral("%1\nPencetakan tetap berjalan, tetapi tidak tercatat di jurnal.")
                            .arg(e.message());
        }
    }
    return false;
}

void PrintJournal::setAside(const QString& why)
{
    // The store is closed first so that its files can be renamed.
    m_store.reset();
    const QString aside = m_path + QStringLiteral(".rusak-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The -wal and -shm files keep their suffix: SQLite finds them beside the file set aside.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()}) {
        // The main file is renamed last, after its -wal and -shm. A rename that fails throws, and
        // guarded() treats that as a failed write.
        if (QFileInfo::exists(m_path + suffix) && !QFile::rename(m_path + suffix, aside + suffix)) {
            throw AppError(QStringLiteral("%1\nBerkas itu tidak dapat dipindahkan ke %2.")
                               .arg(why, QDir::toNativeSeparators(aside + suffix)));
        }
    }
    if (!m_reported && m_problem.isEmpty()) {
        m_problem = QStringLiteral("%1\nBerkas itu dipindahkan ke %2 dan jurnal baru dimulai.")
                        .arg(why, QDir::toNativeSeparators(aside));
    }
}

void PrintJournal::attachFiles(JournalEntry& entry) const
{
    // Read now: the files may be edited, moved or removed before a reprint.
    if (!entry.isRaw() && entry.designBytes.isEmpty() && !entry.design.isEmpty()) {
        QFile design(entry.design);
        if (design.open(QIODevice::ReadOnly)) {
            entry.designBytes = design.readAll();
        }
    }
    if (entry.isRaw() && entry.logo.isEmpty()) {
        try {
            const ReceiptDocument doc = entry.Document();
            if (doc.PrintLogoRAW) {
                // The receipt's own logo is used when it names an existing file, otherwise the
                // folder's default logo.
                QFile logo(!doc.FileLogo.isEmpty() && QFileInfo(doc.FileLogo).isFile()
                               ? doc.FileLogo
                               : AppFiles(m_folder).defaultLogo());
                if (logo.open(QIODevice::ReadOnly)) {
                    entry.logo = logo.readAll();
                }
            }
        } catch (const AppError&) {
            // No receipt to read it from: the entry is kept without its logo.
        }
    }
}

qint64 PrintJournal::record(JournalEntry entry)
{
    attachFiles(entry);
    if (entry.kasir.isEmpty()) {
        // An entry without a cashier takes the one in the folder's settings.
        entry.kasir = JournalSettings::in(m_folder).kasir;
    }
    qint64 id = 0;
    // If the write fails, id stays 0.
    guarded([&](JournalStore& store) { id = store.append(entry); });
    return id;
}

bool PrintJournal::settle(qint64 id, JournalEntry::Status status, const QString& reason)
{
    // An id of 0 or below means record() wrote nothing, so there is nothing to settle, and this
    // counts as success.
    return id <= 0 || guarded([&](JournalStore& store) { store.setStatus(id, status, reason); });
}

bool PrintJournal::settleJob(qint64 id, int jobId)
{
    return id <= 0 || guarded([&](JournalStore& store) { store.setJob(id, jobId); });
}

QString PrintJournal::takeProblem()
{
    if (m_problem.isEmpty()) {
        return QString();
    }
    m_reported = true;
    return std::exchange(m_problem, QString());
}
