#include "journal/journalsearch.h"

#include "journal/journalstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>

namespace {

const QString DayFormat = QStringLiteral("yyyy-MM-dd");

// The entry's search text contains the needle, the texts looked at newest first until the listing is
// full.
const QString HasNeedle = QStringLiteral("EXISTS (SELECT 1 FROM entry_search WHERE entry_search.rowid = "
                                         "entries.id AND instr(entry_search.text, ?) > 0)");

// A string the index matches as it is: quoted, its quotes doubled.
QString indexPhrase(const QString& text)
{
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The entries the index finds for a query, below an id, whose texts contain the needle: newest
// first, at most a number of them (-1 for all), without reading other texts.
const QString FoundByIndex =
    QStringLiteral("id IN (SELECT rowid FROM entry_search WHERE entry_search MATCH ? AND rowid < ? "
                   "AND instr(text, ?) > 0 ORDER BY rowid DESC LIMIT ?)");

// How many the index may give: all when the till's condition outside it may still drop some.
int indexLimit(const JournalFilter& filter, int limit)
{
    return filter.kasir.isEmpty() && limit > 0 ? limit : -1;
}

} // namespace

QVector<JournalEntry> JournalSearch::list(const JournalFilter& filter) const
{
    QStringList conditions;
    QVariantList values;
    if (filter.day.isValid() && filter.lastDay.isValid()) {
        conditions << QStringLiteral("day BETWEEN ? AND ?");
        values << filter.day.toString(DayFormat) << filter.lastDay.toString(DayFormat);
    } else if (filter.day.isValid()) {
        conditions << QStringLiteral("day = ?");
        values << filter.day.toString(DayFormat);
    }
    if (filter.before > 0) {
        conditions << QStringLiteral("id < ?");
        values << filter.before;
    }
    if (!filter.kasir.isEmpty()) {
        conditions << QStringLiteral("kasir = ?");
        values << filter.kasir;
    }
    // What is searched: the lower-cased search text contains the lower-cased needle.
    const QString needle = filter.search.trimmed().toLower();
    if (!needle.isEmpty() && m_store.dialect().isServer()) {
        // Alone, the search itself keeps only the newest it lists.
        const bool alone = filter.kasir.isEmpty() && !filter.day.isValid();
        conditions << m_store.dialect().searchCondition(
            needle, filter.before > 0 ? filter.before : std::numeric_limits<qint64>::max(),
            alone ? filter.limit : 0, values);
        return listWhere(conditions, values, filter.limit);
    }
    if (needle.isEmpty() || filter.day.isValid()) {
        // Within days the day index has narrowed the entries down: their texts are looked at.
        if (!needle.isEmpty()) {
            conditions << HasNeedle;
            values << needle;
        }
        return listWhere(conditions, values, filter.limit);
    }
    if (needle.toUcs4().size() >= 3) {
        // Trigrams find the entries that hold the needle as a phrase, newest first, without reading
        // every entry; the texts of those listed are compared.
        conditions << FoundByIndex;
        values << indexPhrase(needle)
               << (filter.before > 0 ? filter.before : std::numeric_limits<qint64>::max()) << needle
               << indexLimit(filter, filter.limit);
        return listWhere(conditions, values, filter.limit);
    }
    return listShortNeedle(filter, needle);
}

QVector<JournalEntry> JournalSearch::listShortNeedle(const JournalFilter& filter, const QString& needle) const
{
    const QStringList till =
        filter.kasir.isEmpty() ? QStringList() : QStringList{QStringLiteral("kasir = ?")};
    const QVariantList tillValues = filter.kasir.isEmpty() ? QVariantList() : QVariantList{filter.kasir};
    // The newest entries first: a common needle fills the listing among them.
    const qint64 below = filter.before > 0 ? filter.before : lastId() + 1;
    const qint64 older = below - NewestScanned;
    QVector<JournalEntry> found =
        listWhere(till + QStringList{QStringLiteral("id < ?"), QStringLiteral("id >= ?"), HasNeedle},
                  tillValues + QVariantList{below, older, needle}, filter.limit);
    const int left = filter.limit > 0 ? filter.limit - found.size() : -1;
    if (older <= 1 || left == 0) {
        return found;
    }
    // Older ones through the trigrams that begin with the needle: a text holds the needle followed
    // by some letter wherever it holds it, as the date it ends with is also written earlier in it.
    const std::optional<QStringList> trigrams = trigramsStartingWith(needle);
    if (!trigrams) {
        found << listWhere(till + QStringList{QStringLiteral("id < ?"), HasNeedle},
                           tillValues + QVariantList{older, needle}, left);
    } else if (!trigrams->isEmpty()) {
        QStringList phrases;
        for (const QString& trigram : *trigrams) {
            phrases << indexPhrase(trigram);
        }
        found << listWhere(till + QStringList{FoundByIndex},
                           tillValues + QVariantList{phrases.join(QStringLiteral(" OR ")), older, needle,
                                                     indexLimit(filter, left)},
                           left);
    }
    return found;
}

std::optional<QStringList> JournalSearch::trigramsStartingWith(const QString& needle) const
{
    // The index holds its trigrams folded its own way: only plain letters are known to fold as here.
    for (const QChar c : needle) {
        if (c.unicode() >= 0x80) {
            return std::nullopt;
        }
    }
    QSqlQuery query(m_store.database());
    // One row per occurrence, read lazily: each step skips to the next trigram.
    if (!query.exec(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS temp.entry_search_terms USING "
                                   "fts5vocab(main, entry_search, instance)"))) {
        m_store.fail(query.lastError());
    }
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT term FROM temp.entry_search_terms WHERE term >= ? LIMIT 1"));
    QStringList trigrams;
    QString from = needle;
    while (trigrams.size() <= MostTrigrams) {
        query.addBindValue(from);
        if (!query.exec()) {
            m_store.fail(query.lastError());
        }
        if (!query.next() || !query.value(0).toString().startsWith(needle)) {
            return trigrams;
        }
        trigrams << query.value(0).toString();
        query.finish();
        from = trigrams.last() + QChar(1);
    }
    // Too many to ask for at once: the older texts are read one by one.
    return std::nullopt;
}

qint64 JournalSearch::lastId() const
{
    QSqlQuery query(m_store.database());
    if (!query.exec(QStringLiteral("SELECT max(id) FROM entries")) || !query.next()) {
        m_store.fail(query.lastError());
    }
    return query.value(0).toLongLong();
}

QVector<JournalEntry> JournalSearch::listWhere(const QStringList& conditions, const QVariantList& values,
                                               int limit) const
{
    QString sql = QStringLiteral("SELECT %1 FROM entries").arg(m_store.summaryColumns());
    if (!conditions.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    sql += QStringLiteral(" ORDER BY id DESC");
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    }
    return m_store.select(sql, values);
}
