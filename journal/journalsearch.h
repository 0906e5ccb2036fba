#pragma once

#include "journal/journalentry.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

class JournalStore;
struct JournalFilter;

// A listing of a journal, newest first, by day, till and search text, page after page. An entry
// matches a search when its lower-cased search text contains the lower-cased needle; SQLite finds
// it through its trigram index, the server through pg_trgm.
class JournalSearch
{
public:
    // A search of one or two letters reads the texts of this many newest entries before it asks
    // the index for older ones.
    static constexpr int NewestScanned = 4000;
    // The trigrams that begin with one or two letters it asks the index for at most.
    static constexpr int MostTrigrams = 16;

    explicit JournalSearch(const JournalStore& store) : m_store(store) {}

    // Newest first, without the receipt and the raw bytes.
    QVector<JournalEntry> list(const JournalFilter& filter) const;

private:
    // Newest first, at most limit (0 for all), the conditions all met.
    QVector<JournalEntry> listWhere(const QStringList& conditions, const QVariantList& values,
                                    int limit) const;
    QVector<JournalEntry> listShortNeedle(const JournalFilter& filter, const QString& needle) const;
    // The index's trigrams that begin with needle; nothing when there are more than MostTrigrams or
    // the needle is not plain ASCII.
    std::optional<QStringList> trigramsStartingWith(const QString& needle) const;
    qint64 lastId() const;

    const JournalStore& m_store;
};
