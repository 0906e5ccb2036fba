#pragma once

#include "journal/journalsettings.h"

#include <QString>
#include <memory>

class JournalStore;

// A till's journal and the shop's server. Every print goes into the till's own jurnal.db first
// (it never waits for the network); the entries the server does not hold yet, new ones and
// changed ones alike, are pending until they are sent. Sending is by uid: what is sent twice is
// stored once.
class JournalSync
{
public:
    JournalSync(const QString& folder, JournalSettings settings);

    const JournalSettings& settings() const { return m_settings; }
    bool hasServer() const { return !m_settings.server.isEmpty(); }

    // How many entries of this till wait to be sent; 0 without a server or a journal.
    int pendingCount() const;
    // Connects to the server, sends what waits, oldest first, and returns how many. Throws
    // AppError naming the server, or the journal, and the reason; what was sent stays sent.
    int send();
    // send() for after a print: the reason in one line when nothing could be sent, else empty.
    QString sendQuietly();
    // The shop's journal, after this till's pending entries are sent to it. Throws AppError
    // naming the server when it cannot be reached.
    std::unique_ptr<JournalStore> openServer();

    // Connects to url and checks its schema; throws AppError naming it and the reason.
    static void testConnection(const QString& url);

private:
    int sendTo(JournalStore& server);

    QString m_folder;
    JournalSettings m_settings;
};
