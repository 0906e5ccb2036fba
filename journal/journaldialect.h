#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// Where the journal's SQL differs between a till's SQLite file and the shop's PostgreSQL server:
// column types, how a write transaction starts, and the search. Everything else is one text.
class JournalDialect
{
public:
    enum class Backend
    {
        SQLite,
        PostgreSQL
    };

    explicit JournalDialect(Backend backend) : m_backend(backend) {}

    bool isServer() const { return m_backend == Backend::PostgreSQL; }
    // The statements of a schema step written for SQLite, as this backend takes them.
    QStringList statements(const char* step) const;
    // Starts a transaction that holds the write lock from its start.
    QString beginWrite() const;
    // The server's condition for entries whose lower-cased search text (entry_search, keyed by
    // rowid) contains needle, lower-cased, the newest limit of them below id below (limit 0: all);
    // its values go to values. SQLite's search is the store's.
    QString searchCondition(const QString& needle, qint64 below, int limit, QVariantList& values) const;

private:
    Backend m_backend;
};
