#pragma once

#include "journal/journalentry.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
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
};

// The journal file jurnal.db: a SQLite database in WAL mode that several programs write at once,
// each write in a transaction of its own. Every failure throws AppError naming the file and the
// reason.
class JournalStore
{
public:
    static constexpr int SchemaVersion = 1;
    // How long a write waits for another program's write to end.
    static constexpr int DefaultBusyTimeoutMs = 5000;

    // Opens path, creating it (and its folder) when missing, and brings its schema up to date.
    explicit JournalStore(const QString& path, int busyTimeoutMs = DefaultBusyTimeoutMs);
    ~JournalStore();
    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;

    const QString& path() const { return m_path; }
    // The connection, for queries of other journal classes.
    QSqlDatabase database() const;

    // Stores entry (its id is ignored) and returns the new id.
    qint64 append(const JournalEntry& entry);
    // What became of a print after it was handed over.
    void setStatus(qint64 id, JournalEntry::Status status, const QString& reason);
    // Newest first, without the receipt and the raw bytes.
    QVector<JournalEntry> list(const JournalFilter& filter) const;
    // The whole entry; nothing when there is no such id.
    std::optional<JournalEntry> entry(qint64 id) const;
    // What a reprint of entry id prints: the entry it is itself a reprint of, when that is still
    // there, else the entry. Throws AppError naming the id when there is none.
    JournalEntry original(qint64 id) const;

    // An error naming the journal file, with reason.
    [[noreturn]] void fail(const QString& reason) const;
    // The same for what SQLite said: the usual reasons in words, SQLite's own text after them.
    [[noreturn]] void fail(const QSqlError& error) const;

private:
    void migrate();
    // Indexes for reading only: a journal that cannot take them works, slower.
    void addReadIndexes();

    QString m_path;
    QString m_connection;
};
