/*
 * Copies this till's pending journal entries to the shop's server store. send() and openServer()
 * both open a server store from the server string in the settings and pass it to sendTo().
 * sendTo() reads the till's jurnal.db and sends each pending entry with its revision, marking it
 * sent locally as soon as the server has taken it. send() and pendingCount() do nothing without a
 * server, and sendQuietly() turns an AppError into its message.
 */
#include "journal/journalsync.h"

#include "core/apperror.h"
#include "journal/journalserver.h"
#include "journal/journalstore.h"
#include "journal/printjournal.h"

#include <QFileInfo>

JournalSync::JournalSync(const QString& folder, JournalSettings settings)
    : m_folder(folder), m_settings(std::move(settings))
{
}

int JournalSync::pendingCount() const
{
    const QString path = PrintJournal::fileIn(m_folder);
    // With no server or no journal file yet, nothing waits, and no store is opened.
    if (!hasServer() || !QFileInfo::exists(path)) {
        return 0;
    }
    return JournalStore(path, JournalStore::Access::Read).pendingCount();
}

int JournalSync::send()
{
    if (!hasServer()) {
        return 0;
    }
    JournalStore server(JournalServer::parse(m_settings.server));
    return sendTo(server);
}

QString JournalSync::sendQuietly()
{
    try {
        send();
    } catch (const AppError& e) {
        return e.message();
    }
    return QString();
}

std::unique_ptr<JournalStore> JournalSync::openServer()
{
    // Unlike send(), this does not check hasServer(), so an empty server string goes to
    // JournalServer::parse unchanged.
    auto server = std::make_unique<JournalStore>(JournalServer::parse(m_settings.server));
    sendTo(*server);
    return server;
}

int JournalSync::sendTo(JournalStore& server)
{
    const QString path = PrintJournal::fileIn(m_folder);
    if (!QFileInfo::exists(path)) {
        return 0;
    }
    JournalStore local(path);
    const QVector<JournalStore::Pending> pending = local.pending();
    for (const JournalStore::Pending& next : pending) {
        std::optional<JournalEntry> entry = local.entry(next.id);
        if (!entry) {
            continue;
        }
        // Entries printed before the till had a name are the till's all the same.
        if (entry->kasir.isEmpty()) {
            entry->kasir = m_settings.kasir;
        }
        // This journal's ids mean nothing on the server: the original goes by its uid.
        entry->reprintOf = 0;
        server.receive(*entry, next.revision);
        // An entry is marked sent only after receive returned, so an entry whose send throws stays
        // pending for the next attempt.
        local.markSent(next.id, next.revision);
    }
    // The count covers every pending entry, including any skipped because its entry could not be
    // read.
    return int(pending.size());
}

void JournalSync::testConnection(const QString& url)
{
    // Opening the store is the whole test, and the store is dropped at once.
    JournalStore server(JournalServer::parse(url));
}
