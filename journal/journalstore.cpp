#include "journal/journalstore.h"

#include "core/apperror.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Each step brings the schema from its index to the next version, in one transaction.
// The bulky bytes and the search text live beside the entries: a listing reads small rows only.
const char* const Migrations[] = {
    "CREATE TABLE entries ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL,"
    " day TEXT NOT NULL,"
    " printer TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " design TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " number TEXT NOT NULL,"
    " items INTEGER NOT NULL,"
    " sub_total TEXT NOT NULL,"
    " sub_total_value INTEGER NOT NULL,"
    " bayar TEXT NOT NULL,"
    " cash_bank TEXT NOT NULL,"
    " kembali TEXT NOT NULL,"
    " status TEXT NOT NULL,"
    " reason TEXT NOT NULL,"
    " reprint_of INTEGER REFERENCES entries(id));"
    "CREATE INDEX entries_day ON entries(day, id);"
    "CREATE TABLE entry_bytes ("
    " id INTEGER PRIMARY KEY REFERENCES entries(id),"
    " receipt BLOB NOT NULL,"
    " raw BLOB);"
    // Trigrams find any part of a number or a word without reading every entry.
    "CREATE VIRTUAL TABLE entry_search USING fts5(text, tokenize = 'trigram')",
};
static_assert(sizeof Migrations / sizeof *Migrations == JournalStore::SchemaVersion);

const QString DayFormat = QStringLiteral("yyyy-MM-dd");

// The summary columns a listing reads, in the order entryFrom() takes them.
const QString SummaryColumns = QStringLiteral(
    "id, time, printer, kind, design, body, number, items, sub_total, bayar, cash_bank, kembali, status, "
    "reason, reprint_of");

QString searchText(const JournalEntry& entry)
{
    const QDate day = entry.time.date();
    return QStringList{entry.number, entry.words, day.toString(DayFormat),
                       day.toString(QStringLiteral("dd-MM-yyyy")), day.toString(QStringLiteral("dd/MM/yyyy"))}
        .join(QLatin1Char('\n'))
        .toLower();
}

// A null text binds as NULL; the journal's text columns hold empty texts instead.
QVariant nonNull(const QVariant& value)
{
    return value.type() == QVariant::String && value.isNull() ? QVariant(QString(QLatin1String(""))) : value;
}

JournalEntry entryFrom(const QSqlQuery& query)
{
    JournalEntry entry;
    entry.id = query.value(0).toLongLong();
    entry.time = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
    entry.printer = query.value(2).toString();
    entry.kind = KindFromName(query.value(3).toString());
    entry.design = query.value(4).toString();
    entry.body = BodyFromName(query.value(5).toString());
    entry.number = query.value(6).toString();
    entry.itemCount = query.value(7).toInt();
    entry.subTotal = query.value(8).toString();
    entry.bayar = query.value(9).toString();
    entry.cashBank = query.value(10).toString();
    entry.kembali = query.value(11).toString();
    entry.status = StatusFromName(query.value(12).toString());
    entry.reason = query.value(13).toString();
    entry.reprintOf = query.value(14).toLongLong();
    return entry;
}

// BEGIN IMMEDIATE takes the write lock at once: a deferred transaction that reads first could
// not wait for another program's write and would fail instead.
class WriteTransaction
{
public:
    explicit WriteTransaction(const JournalStore& store) : m_store(store), m_query(store.database())
    {
        run(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~WriteTransaction()
    {
        if (!m_done) {
            m_query.exec(QStringLiteral("ROLLBACK"));
        }
    }
    void commit()
    {
        run(QStringLiteral("COMMIT"));
        m_done = true;
    }

private:
    void run(const QString& sql)
    {
        if (!m_query.exec(sql)) {
            m_store.fail(m_query.lastError());
        }
    }

    const JournalStore& m_store;
    QSqlQuery m_query;
    bool m_done = false;
};

} // namespace

JournalStore::JournalStore(const QString& path, int busyTimeoutMs) : m_path(path)
{
    static QAtomicInteger<quint64> connections;
    m_connection = QStringLiteral("kertapos-journal-%1").arg(connections.fetchAndAddRelaxed(1));
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(QStringLiteral("folder %1 tidak dapat dibuat").arg(QFileInfo(path).absolutePath()));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) {
        fail(QStringLiteral("pustaka SQLite untuk Qt (libqt5sql5-sqlite) tidak terpasang"));
    }
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
        fail(db.lastError());
    }
    QSqlQuery query(db);
    // The first statement reads the file: a damaged one fails here.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
        fail(query.lastError());
    }
    query.finish();
    // With WAL, NORMAL syncs at checkpoints, not at every commit: an append stays within a few
    // milliseconds, and the file stays whole even when the power fails.
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        fail(query.lastError());
    }
    migrate();
    addReadIndexes();
}

JournalStore::~JournalStore()
{
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase JournalStore::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void JournalStore::fail(const QString& reason) const
{
    throw AppError(QStringLiteral("Jurnal cetak %1: %2").arg(QDir::toNativeSeparators(m_path), reason));
}

void JournalStore::fail(const QSqlError& error) const
{
    static const std::pair<const char*, const char*> words[] = {
        {"database is locked", "sedang dipakai program lain"},
        {"not a database", "rusak atau bukan berkas jurnal"},
        {"malformed", "rusak"},
        {"readonly", "tidak dapat ditulis"},
        {"unable to open", "tidak dapat dibuka"},
        {"disk is full", "disk penuh"},
        {"disk I/O error", "gagal membaca atau menulis disk"},
    };
    const QString text = error.text().trimmed();
    for (const auto& [said, meant] : words) {
        if (text.contains(QLatin1String(said))) {
            fail(QStringLiteral("%1 (%2)").arg(QLatin1String(meant), text));
        }
    }
    fail(text);
}

void JournalStore::migrate()
{
    const auto version = [this] {
        QSqlQuery query(database());
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
            fail(query.lastError());
        }
        return query.value(0).toInt();
    };
    if (version() == SchemaVersion) {
        return;
    }
    WriteTransaction transaction(*this);
    // Another program may have brought it up to date while this one waited.
    const int from = version();
    if (from > SchemaVersion) {
        fail(QStringLiteral("dibuat oleh versi program yang lebih baru (skema %1)").arg(from));
    }
    QSqlQuery query(database());
    for (int step = from; step < SchemaVersion; ++step) {
        for (const QString& sql : QString::fromLatin1(Migrations[step]).split(QLatin1Char(';'))) {
            if (!query.exec(sql)) {
                fail(query.lastError());
            }
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion))) {
        fail(query.lastError());
    }
    query.finish();
    transaction.commit();
}

void JournalStore::addReadIndexes()
{
    // A recap finds the reprints of an original printed before its days.
    QSqlQuery query(database());
    query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS entries_reprint_of ON entries(reprint_of) "
                              "WHERE reprint_of IS NOT NULL"));
}

qint64 JournalStore::append(const JournalEntry& entry)
{
    WriteTransaction transaction(*this);
    const auto insert = [this](const QString& sql, const QVariantList& values) {
        QSqlQuery query(database());
        query.prepare(sql);
        for (const QVariant& value : values) {
            query.addBindValue(nonNull(value));
        }
        if (!query.exec()) {
            fail(query.lastError());
        }
        return query.lastInsertId().toLongLong();
    };
    const qint64 id =
        insert(QStringLiteral(
                   "INSERT INTO entries (time, day, printer, kind, design, body, number, items, sub_total, "
                   "sub_total_value, bayar, cash_bank, kembali, status, reason, reprint_of) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {entry.time.toString(Qt::ISODateWithMs), entry.time.date().toString(DayFormat), entry.printer,
                KindName(entry.kind), entry.design, BodyName(entry.body), entry.number, entry.itemCount,
                entry.subTotal, AmountValue(entry.subTotal), entry.bayar, entry.cashBank, entry.kembali,
                StatusName(entry.status), entry.reason,
                entry.reprintOf > 0 ? QVariant(entry.reprintOf) : QVariant(QVariant::LongLong)});
    insert(QStringLiteral("INSERT INTO entry_bytes (id, receipt, raw) VALUES (?, ?, ?)"),
           {id, entry.receipt, entry.IsRaw() ? QVariant(entry.raw) : QVariant(QVariant::ByteArray)});
    insert(QStringLiteral("INSERT INTO entry_search (rowid, text) VALUES (?, ?)"), {id, searchText(entry)});
    transaction.commit();
    return id;
}

void JournalStore::setStatus(qint64 id, JournalEntry::Status status, const QString& reason)
{
    WriteTransaction transaction(*this);
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE entries SET status = ?, reason = ? WHERE id = ?"));
    query.addBindValue(StatusName(status));
    query.addBindValue(nonNull(reason));
    query.addBindValue(id);
    if (!query.exec()) {
        fail(query.lastError());
    }
    query.finish();
    transaction.commit();
}

QVector<JournalEntry> JournalStore::list(const JournalFilter& filter) const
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
    const QString search = filter.search.trimmed();
    // Within days the day index has narrowed the entries down: their texts are looked at. Else
    // trigrams find a text of 3 letters or more without reading every entry.
    if (search.size() >= 3 && !filter.day.isValid()) {
        // A quoted phrase of trigrams: any part of the text, in any letter case.
        conditions << QStringLiteral("id IN (SELECT rowid FROM entry_search WHERE entry_search MATCH ?)");
        values << QStringLiteral("\"%1\"").arg(
            QString(search).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    } else if (!search.isEmpty()) {
        // The texts are looked at newest first, until the listing is full.
        conditions << QStringLiteral(
            "EXISTS (SELECT 1 FROM entry_search WHERE entry_search.rowid = entries.id "
            "AND instr(entry_search.text, ?) > 0)");
        values << search.toLower();
    }
    QString sql = QStringLiteral("SELECT %1 FROM entries").arg(SummaryColumns);
    if (!conditions.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    sql += QStringLiteral(" ORDER BY id DESC");
    if (filter.limit > 0) {
        sql += QStringLiteral(" LIMIT %1").arg(filter.limit);
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        fail(query.lastError());
    }
    QVector<JournalEntry> entries;
    while (query.next()) {
        entries.append(entryFrom(query));
    }
    return entries;
}

std::optional<JournalEntry> JournalStore::entry(qint64 id) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1, receipt, raw FROM entries JOIN entry_bytes USING (id) WHERE id = ?")
            .arg(SummaryColumns));
    query.addBindValue(id);
    if (!query.exec()) {
        fail(query.lastError());
    }
    if (!query.next()) {
        return std::nullopt;
    }
    JournalEntry entry = entryFrom(query);
    entry.receipt = query.value(15).toByteArray();
    entry.raw = query.value(16).toByteArray();
    return entry;
}

JournalEntry JournalStore::original(qint64 id) const
{
    const std::optional<JournalEntry> found = entry(id);
    if (!found) {
        fail(QStringLiteral("tidak ada struk #%1").arg(id));
    }
    if (found->reprintOf > 0) {
        if (const std::optional<JournalEntry> first = entry(found->reprintOf)) {
            return *first;
        }
    }
    return *found;
}
