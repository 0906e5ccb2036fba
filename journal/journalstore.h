#pragma once

#include "core/apperror.h"
#include "journal/journaldialect.h"
#include "journal/journalentry.h"
#include "journal/journalserver.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// Which entries a listing shows. An empty day or search does not filter.
struct JournalFilter
{
    QDate day;
    // Matched, ignoring letter case, against the number line, the item descriptions, the free
    // text and the date (2026-12-16, 16-12-2026 or 16/12/2026).
    QString search;
    // At most this many, newest first; 0 for all.
    int limit = 0;
    // Only entries older than this id, 0 for any: the page after one that ended there.
    qint64 before = 0;
    // With day: the last day of the range that starts on day.
    QDate lastDay;
    // Only the entries of this till; empty for every till.
    QString kasir;
};

// A journal that is no SQLite database or whose pages are damaged: it can only be set aside.
class JournalDamaged : public AppError
{
public:
    using AppError::AppError;
};

// The journal file jurnal.db: a SQLite database in WAL mode that several programs write at once,
// each write in a transaction of its own, synced before it is reported done. Or the shop's journal
// server, PostgreSQL, with the same schema and queries. Every failure throws AppError naming the
// file or the server and the reason; JournalDamaged for a damaged file.
class JournalStore
{
public:
    static constexpr int SchemaVersion = 3;
    // PRAGMA application_id of a journal: "KPJ1".
    static constexpr int ApplicationId = 0x4B504A31;
    // How long a write waits for another program's write to end.
    static constexpr int DefaultBusyTimeoutMs = 5000;

    enum class Access
    {
        // Creates path (and its folder) when missing and brings its schema up to date.
        Write,
        // Writes nothing, not even the schema: lists a journal in a read-only folder. An older
        // schema is read as far as it goes.
        Read
    };

    // Opens path. A SQLite file that is no journal, a newer schema and a network folder are
    // refused, the file left as it is.
    explicit JournalStore(const QString& path, int busyTimeoutMs = DefaultBusyTimeoutMs,
                          Access access = Access::Write);
    JournalStore(const QString& path, Access access) : JournalStore(path, DefaultBusyTimeoutMs, access) {}
    // How long opening the server waits for it to answer; a print waits no longer than this.
    static constexpr int ConnectTimeoutSecs = 3;
    static constexpr int StatementTimeoutMs = 15000;
    // Connects to the server and brings its schema up to date, as several tills may do at once.
    explicit JournalStore(const JournalServer& server, int connectTimeoutSecs = ConnectTimeoutSecs);
    ~JournalStore();
    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;

    // The file, or the server's address.
    const QString& path() const { return m_path; }
    const JournalDialect& dialect() const { return m_dialect; }
    // The schema it holds: an older one when it is read without upgrading it.
    int schemaVersion() const { return m_version; }
    // The connection, for queries of other journal classes.
    QSqlDatabase database() const;

    // Stores entry (its id is ignored; a uid is made when it has none) and returns the new id.
    qint64 append(const JournalEntry& entry);
    // Stores an entry sent from a till's journal, by its uid: sent twice it is stored once, and
    // a later revision of it replaces its status, reason and job. Returns its id here.
    qint64 receive(const JournalEntry& entry, qint64 revision);

    // An entry not yet sent to the server, or changed since.
    struct Pending
    {
        qint64 id = 0;
        qint64 revision = 0;
    };
    // Oldest first.
    QVector<Pending> pending() const;
    int pendingCount() const;
    // The server holds revision of entry id.
    void markSent(qint64 id, qint64 revision);
    // What became of a print after it was handed over.
    void setStatus(qint64 id, JournalEntry::Status status, const QString& reason);
    // The print service's id of the job entry id was handed over as.
    void setJob(qint64 id, int jobId);
    // The entries still waiting, oldest first, without the receipt and the bytes.
    QVector<JournalEntry> waiting() const;
    // A consistent copy of the whole journal into file, which must not exist, while others write.
    void backupTo(const QString& file) const;
    // Newest first, without the receipt and the raw bytes.
    QVector<JournalEntry> list(const JournalFilter& filter) const;
    // The whole entry; nothing when there is no such id.
    std::optional<JournalEntry> entry(qint64 id) const;
    // What a reprint of entry id prints: the entry it is itself a reprint of, when that is still
    // there, else the entry. Throws AppError naming the id when there is none.
    JournalEntry original(qint64 id) const;

    // For the queries of other journal classes: the summary columns a listing reads, and the
    // entries sql selects with them.
    QString summaryColumns() const;
    QVector<JournalEntry> select(const QString& sql, const QVariantList& values) const;

    // An error naming the journal file, with reason.
    [[noreturn]] void fail(const QString& reason) const;
    // The same for what SQLite said: the usual reasons in words, SQLite's own text after them.
    [[noreturn]] void fail(const QSqlError& error) const;

private:
    void open(Access access);
    void close();
    void recognise();
    void migrate();
    // The schema version the database holds: PRAGMA user_version, or the server's meta table.
    int storedVersion() const;
    void storeVersion() const;
    QSqlQuery run(const QString& sql, const QVariantList& values) const;
    qint64 put(const JournalEntry& entry, qint64 revision, qint64 sentRevision);
    // Indexes for reading only: a journal that cannot take them works, slower.
    void addReadIndexes();
    int pragma(const char* name) const;
    void update(const QString& assignments, const QVariantList& values, qint64 id);

    QString m_path;
    JournalDialect m_dialect{JournalDialect::Backend::SQLite};
    QString m_connection;
    int m_version = 0;
};
