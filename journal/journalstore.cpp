#include "journal/journalstore.h"

#include "core/apperror.h"
#include "journal/journalfilesystem.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <limits>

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
    // The job id lets a later listing ask the print service what became of a waiting print. A
    // design and a logo are kept once however many entries print them: a reprint no longer needs
    // their files.
    "ALTER TABLE entries ADD COLUMN job_id INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX entries_waiting ON entries(id) WHERE status = 'waiting';"
    "CREATE TABLE attachments (key TEXT PRIMARY KEY, bytes BLOB NOT NULL);"
    "ALTER TABLE entry_bytes ADD COLUMN design_key TEXT REFERENCES attachments(key);"
    "ALTER TABLE entry_bytes ADD COLUMN logo_key TEXT REFERENCES attachments(key)",
};
static_assert(sizeof Migrations / sizeof *Migrations == JournalStore::SchemaVersion);

const QString DayFormat = QStringLiteral("yyyy-MM-dd");

// The summary columns a listing reads, in the order entryFrom() takes them.
const QString SummaryColumns = QStringLiteral(
    "id, time, printer, kind, design, body, number, items, sub_total, bayar, cash_bank, kembali, status, "
    "reason, reprint_of, job_id");
constexpr int SummaryCount = 16;

// The entry's search text contains the needle, the texts looked at newest first until the listing is
// full.
const QString HasNeedle = QStringLiteral("EXISTS (SELECT 1 FROM entry_search WHERE entry_search.rowid = "
                                         "entries.id AND instr(entry_search.text, ?) > 0)");

// Times keep their offset from UTC, so that a journal read in another zone or after a change of
// daylight saving still orders and dates them right. Entries written before kept local time.
QString storedTime(const QDateTime& time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

// SQLite's result codes for a file that is no database or whose pages are damaged.
bool isDamage(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("26") || code == QLatin1String("11");
}

QString searchText(const JournalEntry& entry)
{
    const QDate day = entry.time.date();
    return QStringList{entry.number, entry.words, day.toString(DayFormat),
                       day.toString(QStringLiteral("dd-MM-yyyy")), day.toString(QStringLiteral("dd/MM/yyyy"))}
        .join(QLatin1Char('\n'))
        .toLower();
}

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
    entry.jobId = query.value(15).toInt();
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

JournalStore::JournalStore(const QString& path, int busyTimeoutMs, Access access) : m_path(path)
{
    static QAtomicInteger<quint64> connections;
    m_connection = QStringLiteral("kertapos-journal-%1").arg(connections.fetchAndAddRelaxed(1));
    const QString folder = QFileInfo(path).absolutePath();
    if (access == Access::Write && !QDir().mkpath(folder)) {
        fail(QStringLiteral("folder %1 tidak dapat dibuat").arg(folder));
    }
    const QString refusal = NetworkFolderRefusal(path, FileSystemType(folder));
    if (!refusal.isEmpty()) {
        throw AppError(refusal);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) {
        fail(QStringLiteral("pustaka SQLite untuk Qt (libqt5sql5-sqlite) tidak terpasang"));
    }
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
    if (access == Access::Read) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        // A WAL journal is read through its -shm file, which a read-only folder cannot hold. Nobody
        // writes there (there is no -wal either): the file is read as it stands.
        if (!QFileInfo(folder).isWritable() && !QFileInfo::exists(path + QStringLiteral("-wal"))) {
            db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?immutable=1"));
            options += QStringLiteral(";QSQLITE_OPEN_URI");
        }
    }
    db.setConnectOptions(options);
    try {
        open(access);
    } catch (const AppError&) {
        // Closed, so that a damaged file can be set aside.
        db = QSqlDatabase();
        close();
        throw;
    }
}

void JournalStore::open(Access access)
{
    QSqlDatabase db = database();
    if (!db.open()) {
        fail(db.lastError());
    }
    // Before anything is written: a file of another program stays as it is.
    recognise();
    if (access == Access::Read) {
        if (m_version > SchemaVersion) {
            fail(QStringLiteral("dibuat oleh versi program yang lebih baru (skema %1)").arg(m_version));
        }
        return;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
        fail(query.lastError());
    }
    query.finish();
    // NORMAL under WAL syncs at checkpoints only: a power cut would lose every append since the
    // last one. FULL syncs each commit before it is reported done.
    if (!query.exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
        fail(query.lastError());
    }
    migrate();
    addReadIndexes();
}

JournalStore::~JournalStore()
{
    close();
}

void JournalStore::close()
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
    if (isDamage(error)) {
        throw JournalDamaged(QStringLiteral("Jurnal cetak %1: rusak atau bukan berkas jurnal (%2)")
                                 .arg(QDir::toNativeSeparators(m_path), text));
    }
    for (const auto& [said, meant] : words) {
        if (text.contains(QLatin1String(said))) {
            fail(QStringLiteral("%1 (%2)").arg(QLatin1String(meant), text));
        }
    }
    fail(text);
}

void JournalStore::recognise()
{
    QSqlQuery query(database());
    // One snapshot: another program may be creating the tables meanwhile.
    if (!query.exec(QStringLiteral("BEGIN"))) {
        fail(query.lastError());
    }
    // The first read of the file: a damaged one fails here.
    const int applicationId = pragma("application_id");
    m_version = pragma("user_version");
    if (!query.exec(QStringLiteral(
            "SELECT count(*), count(CASE name WHEN 'entries' THEN 1 END) FROM sqlite_master")) ||
        !query.next()) {
        fail(query.lastError());
    }
    const bool empty = query.value(0).toInt() == 0;
    const bool hasEntries = query.value(1).toInt() > 0;
    query.finish();
    if (!query.exec(QStringLiteral("COMMIT"))) {
        fail(query.lastError());
    }
    // Journals written before the application id was set have the entries table and a version.
    const bool ours = applicationId == ApplicationId ||
                      (applicationId == 0 && (empty ? m_version == 0 : m_version > 0 && hasEntries));
    if (!ours) {
        throw AppError(
            QStringLiteral("Berkas %1 bukan jurnal cetak Kertapos (basis data SQLite program lain); "
                           "berkas itu tidak diubah. Pindahkan atau ganti namanya agar jurnal baru "
                           "dapat dibuat.")
                .arg(QDir::toNativeSeparators(m_path)));
    }
}

int JournalStore::pragma(const char* name) const
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))) || !query.next()) {
        fail(query.lastError());
    }
    return query.value(0).toInt();
}

void JournalStore::migrate()
{
    if (m_version == SchemaVersion && pragma("application_id") == ApplicationId) {
        return;
    }
    WriteTransaction transaction(*this);
    // Another program may have brought it up to date while this one waited.
    const int from = pragma("user_version");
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
    for (const QString& sql : {QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion),
                               QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId)}) {
        if (!query.exec(sql)) {
            fail(query.lastError());
        }
    }
    query.finish();
    transaction.commit();
    m_version = SchemaVersion;
}

QString JournalStore::summaryColumns() const
{
    // A journal of the first schema, read without upgrading it, has no job ids.
    return m_version >= 2 ? SummaryColumns
                          : QString(SummaryColumns).replace(QStringLiteral("job_id"), QStringLiteral("0"));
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
    const auto attach = [&](const QByteArray& bytes) {
        if (bytes.isEmpty()) {
            return QVariant(QVariant::String);
        }
        const QString key =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        insert(QStringLiteral("INSERT OR IGNORE INTO attachments (key, bytes) VALUES (?, ?)"), {key, bytes});
        return QVariant(key);
    };
    const qint64 id =
        insert(QStringLiteral(
                   "INSERT INTO entries (time, day, printer, kind, design, body, number, items, sub_total, "
                   "sub_total_value, bayar, cash_bank, kembali, status, reason, reprint_of, job_id) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {storedTime(entry.time), entry.time.date().toString(DayFormat), entry.printer,
                KindName(entry.kind), entry.design, BodyName(entry.body), entry.number, entry.itemCount,
                entry.subTotal, AmountValue(entry.subTotal), entry.bayar, entry.cashBank, entry.kembali,
                StatusName(entry.status), entry.reason,
                entry.reprintOf > 0 ? QVariant(entry.reprintOf) : QVariant(QVariant::LongLong), entry.jobId});
    insert(QStringLiteral(
               "INSERT INTO entry_bytes (id, receipt, raw, design_key, logo_key) VALUES (?, ?, ?, ?, ?)"),
           {id, entry.receipt, entry.IsRaw() ? QVariant(entry.raw) : QVariant(QVariant::ByteArray),
            attach(entry.IsRaw() ? QByteArray() : entry.designBytes), attach(entry.logo)});
    insert(QStringLiteral("INSERT INTO entry_search (rowid, text) VALUES (?, ?)"), {id, searchText(entry)});
    transaction.commit();
    return id;
}

void JournalStore::setStatus(qint64 id, JournalEntry::Status status, const QString& reason)
{
    update(QStringLiteral("status = ?, reason = ?"), {StatusName(status), nonNull(reason)}, id);
}

void JournalStore::setJob(qint64 id, int jobId)
{
    update(QStringLiteral("job_id = ?"), {jobId}, id);
}

void JournalStore::update(const QString& assignments, const QVariantList& values, qint64 id)
{
    WriteTransaction transaction(*this);
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE entries SET %1 WHERE id = ?").arg(assignments));
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    query.addBindValue(id);
    if (!query.exec()) {
        fail(query.lastError());
    }
    query.finish();
    transaction.commit();
}

QVector<JournalEntry> JournalStore::waiting() const
{
    return select(
        QStringLiteral("SELECT %1 FROM entries WHERE status = 'waiting' ORDER BY id").arg(summaryColumns()),
        {});
}

void JournalStore::backupTo(const QString& file) const
{
    if (QFileInfo::exists(file)) {
        fail(QStringLiteral("salinan %1 sudah ada").arg(QDir::toNativeSeparators(file)));
    }
    // One read transaction: the copy holds every entry committed before it began, none after.
    QSqlQuery query(database());
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(file);
    if (!query.exec()) {
        fail(query.lastError());
    }
}

QVector<JournalEntry> JournalStore::select(const QString& sql, const QVariantList& values) const
{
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
    // What is searched: the lower-cased search text contains the lower-cased needle.
    const QString needle = filter.search.trimmed().toLower();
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
               << (filter.limit > 0 ? filter.limit : -1);
        return listWhere(conditions, values, filter.limit);
    }
    return listShortNeedle(filter, needle);
}

QVector<JournalEntry> JournalStore::listShortNeedle(const JournalFilter& filter, const QString& needle) const
{
    // The newest entries first: a common needle fills the listing among them.
    const qint64 below = filter.before > 0 ? filter.before : lastId() + 1;
    const qint64 older = below - NewestScanned;
    QVector<JournalEntry> found = listWhere({QStringLiteral("id < ?"), QStringLiteral("id >= ?"), HasNeedle},
                                            {below, older, needle}, filter.limit);
    const int left = filter.limit > 0 ? filter.limit - found.size() : -1;
    if (older <= 1 || left == 0) {
        return found;
    }
    // Older ones through the trigrams that begin with the needle: a text holds the needle followed
    // by some letter wherever it holds it, as the date it ends with is also written earlier in it.
    const std::optional<QStringList> trigrams = trigramsStartingWith(needle);
    if (!trigrams) {
        found << listWhere({QStringLiteral("id < ?"), HasNeedle}, {older, needle}, left);
    } else if (!trigrams->isEmpty()) {
        QStringList phrases;
        for (const QString& trigram : *trigrams) {
            phrases << indexPhrase(trigram);
        }
        found << listWhere({FoundByIndex}, {phrases.join(QStringLiteral(" OR ")), older, needle, left}, left);
    }
    return found;
}

std::optional<QStringList> JournalStore::trigramsStartingWith(const QString& needle) const
{
    // The index holds its trigrams folded its own way: only plain letters are known to fold as here.
    for (const QChar c : needle) {
        if (c.unicode() >= 0x80) {
            return std::nullopt;
        }
    }
    QSqlQuery query(database());
    // One row per occurrence, read lazily: each step skips to the next trigram.
    if (!query.exec(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS temp.entry_search_terms USING "
                                   "fts5vocab(main, entry_search, instance)"))) {
        fail(query.lastError());
    }
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT term FROM temp.entry_search_terms WHERE term >= ? LIMIT 1"));
    QStringList trigrams;
    QString from = needle;
    while (trigrams.size() <= MostTrigrams) {
        query.addBindValue(from);
        if (!query.exec()) {
            fail(query.lastError());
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

qint64 JournalStore::lastId() const
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT max(id) FROM entries")) || !query.next()) {
        fail(query.lastError());
    }
    return query.value(0).toLongLong();
}

QVector<JournalEntry> JournalStore::listWhere(const QStringList& conditions, const QVariantList& values,
                                              int limit) const
{
    QString sql = QStringLiteral("SELECT %1 FROM entries").arg(summaryColumns());
    if (!conditions.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    sql += QStringLiteral(" ORDER BY id DESC");
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    }
    return select(sql, values);
}

std::optional<JournalEntry> JournalStore::entry(qint64 id) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    const QString attached = m_version >= 2
                                 ? QStringLiteral("(SELECT bytes FROM attachments WHERE key = design_key), "
                                                  "(SELECT bytes FROM attachments WHERE key = logo_key)")
                                 : QStringLiteral("NULL, NULL");
    query.prepare(
        QStringLiteral("SELECT %1, receipt, raw, %2 FROM entries JOIN entry_bytes USING (id) WHERE id = ?")
            .arg(summaryColumns(), attached));
    query.addBindValue(id);
    if (!query.exec()) {
        fail(query.lastError());
    }
    if (!query.next()) {
        return std::nullopt;
    }
    JournalEntry entry = entryFrom(query);
    entry.receipt = query.value(SummaryCount).toByteArray();
    entry.raw = query.value(SummaryCount + 1).toByteArray();
    entry.designBytes = query.value(SummaryCount + 2).toByteArray();
    entry.logo = query.value(SummaryCount + 3).toByteArray();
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
