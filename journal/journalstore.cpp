#include "journal/journalstore.h"

#include "journal/journalsearch.h"

#include "core/apperror.h"
#include "journal/journalfilesystem.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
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
    // Several tills share one journal on a server: an entry is known everywhere by the uid its
    // till made, a reprint names its original by it. The till's journal keeps which revision of
    // each entry the server holds.
    "ALTER TABLE entries ADD COLUMN uid TEXT;"
    "ALTER TABLE entries ADD COLUMN kasir TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE entries ADD COLUMN reprint_uid TEXT;"
    "ALTER TABLE entries ADD COLUMN revision INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE entries ADD COLUMN sent_revision INTEGER NOT NULL DEFAULT 0;"
    "UPDATE entries SET uid = {newuid} WHERE uid IS NULL;"
    "UPDATE entries SET reprint_uid = (SELECT o.uid FROM entries o WHERE o.id = entries.reprint_of) "
    "WHERE reprint_of IS NOT NULL;"
    "CREATE UNIQUE INDEX entries_uid ON entries(uid);"
    "CREATE INDEX entries_pending ON entries(id) WHERE revision > sent_revision;"
    "CREATE INDEX entries_kasir ON entries(kasir, day);"
    "CREATE INDEX IF NOT EXISTS entries_reprint_of ON entries(reprint_of) WHERE reprint_of IS NOT NULL",
};
static_assert(sizeof Migrations / sizeof *Migrations == JournalStore::SchemaVersion);

const QString DayFormat = QStringLiteral("yyyy-MM-dd");

// The summary columns a listing reads, in the order entryFrom() takes them.
const QString SummaryColumns = QStringLiteral(
    "id, time, printer, kind, design, body, number, items, sub_total, bayar, cash_bank, kembali, status, "
    "reason, reprint_of, job_id, uid, kasir, reprint_uid");
constexpr int SummaryCount = 19;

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
    entry.kind = kindFromName(query.value(3).toString());
    entry.design = query.value(4).toString();
    entry.body = bodyFromName(query.value(5).toString());
    entry.number = query.value(6).toString();
    entry.itemCount = query.value(7).toInt();
    entry.subTotal = query.value(8).toString();
    entry.bayar = query.value(9).toString();
    entry.cashBank = query.value(10).toString();
    entry.kembali = query.value(11).toString();
    entry.status = statusFromName(query.value(12).toString());
    entry.reason = query.value(13).toString();
    entry.reprintOf = query.value(14).toLongLong();
    entry.jobId = query.value(15).toInt();
    entry.uid = query.value(16).toString();
    entry.kasir = query.value(17).toString();
    entry.reprintOfUid = query.value(18).toString();
    return entry;
}

class WriteTransaction
{
public:
    explicit WriteTransaction(const JournalStore& store) : m_store(store), m_query(store.database())
    {
        run(store.dialect().beginWrite());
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

QString newConnectionName()
{
    static QAtomicInteger<quint64> connections;
    return QStringLiteral("kertapos-journal-%1").arg(connections.fetchAndAddRelaxed(1));
}

const QString MetaTable = QStringLiteral("journal_meta");

} // namespace

JournalStore::JournalStore(const QString& path, int busyTimeoutMs, Access access)
    : m_path(path), m_connection(newConnectionName())
{
    const QString folder = QFileInfo(path).absolutePath();
    if (access == Access::Write && !QDir().mkpath(folder)) {
        fail(QStringLiteral("folder %1 tidak dapat dibuat").arg(folder));
    }
    const QString refusal = networkFolderRefusal(path, fileSystemType(folder));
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

JournalStore::JournalStore(const JournalServer& server, int connectTimeoutSecs)
    : m_path(server.url()), m_dialect(JournalDialect::Backend::PostgreSQL), m_connection(newConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
    if (!db.isValid()) {
        fail(QStringLiteral("pustaka PostgreSQL untuk Qt (libqt5sql5-psql) tidak terpasang"));
    }
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    // No password is given: libpq then reads it from the pgpass file itself. A server that
    // stops answering in the middle of a statement holds a till no longer than StatementTimeoutMs.
    // Its notices (an extension already there) are no cashier's business.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=kertapos;"
                                        "options='-c client_min_messages=warning -c statement_timeout=%2'")
                             .arg(connectTimeoutSecs)
                             .arg(StatementTimeoutMs));
    try {
        open(Access::Write);
    } catch (const AppError&) {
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
    if (m_dialect.isServer()) {
        migrate();
        return;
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
    if (m_dialect.isServer()) {
        throw AppError(QStringLiteral("Server jurnal %1: %2").arg(m_path, reason));
    }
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
        {"Connection refused", "server tidak dapat dihubungi"},
        {"timeout expired", "server tidak menjawab"},
        {"could not translate host name", "nama server tidak dikenal"},
        {"could not connect", "server tidak dapat dihubungi"},
        {"password authentication failed", "nama pengguna atau kata sandi ditolak"},
        {"no password supplied", "kata sandi tidak ada di berkas pgpass"},
        {"no pg_hba.conf entry", "komputer ini tidak diizinkan (pg_hba.conf server)"},
        {"server closed the connection", "sambungan ke server terputus"},
        {"no connection to the server", "sambungan ke server terputus"},
        {"permission denied", "hak pengguna server tidak cukup"},
    };
    // libpq explains over several lines: one line names the server and the reason.
    // The server's own words, without Qt's ("QPSQL: Unable to connect").
    const QString text = m_dialect.isServer() && !error.databaseText().isEmpty()
                             ? error.databaseText().simplified()
                             : error.text().trimmed();
    if (!m_dialect.isServer() && isDamage(error)) {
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
    if (m_dialect.isServer()) {
        // Most opens find the schema up to date: no lock is taken.
        QSqlQuery query(database());
        if (query.exec(QStringLiteral("SELECT value FROM %1 WHERE key = 'schema'").arg(MetaTable)) &&
            query.next() && query.value(0).toInt() == SchemaVersion) {
            m_version = SchemaVersion;
            return;
        }
    } else if (m_version == SchemaVersion && pragma("application_id") == ApplicationId) {
        return;
    }
    WriteTransaction transaction(*this);
    // Another program may have brought it up to date while this one waited.
    const int from = storedVersion();
    if (from > SchemaVersion) {
        fail(QStringLiteral("dibuat oleh versi program yang lebih baru (skema %1)").arg(from));
    }
    QSqlQuery query(database());
    for (int step = from; step < SchemaVersion; ++step) {
        for (const QString& sql : m_dialect.statements(Migrations[step])) {
            if (!query.exec(sql)) {
                fail(query.lastError());
            }
        }
    }
    query.finish();
    storeVersion();
    transaction.commit();
    m_version = SchemaVersion;
}

int JournalStore::storedVersion() const
{
    if (!m_dialect.isServer()) {
        return pragma("user_version");
    }
    // Tills that start together wait for the first one's migration.
    run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(ApplicationId), {});
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, value TEXT NOT NULL)")
            .arg(MetaTable),
        {});
    QSqlQuery version = run(QStringLiteral("SELECT value FROM %1 WHERE key = 'schema'").arg(MetaTable), {});
    if (version.next()) {
        return version.value(0).toInt();
    }
    QSqlQuery tables = run(QStringLiteral("SELECT to_regclass('entries') IS NOT NULL"), {});
    if (tables.next() && tables.value(0).toBool()) {
        fail(QStringLiteral("basis data itu memuat tabel entries program lain; jurnal tidak dibuat di sana"));
    }
    return 0;
}

void JournalStore::storeVersion() const
{
    if (!m_dialect.isServer()) {
        run(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion), {});
        run(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId), {});
        return;
    }
    run(QStringLiteral("INSERT INTO %1 (key, value) VALUES ('schema', ?) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .arg(MetaTable),
        {QString::number(SchemaVersion)});
}

QSqlQuery JournalStore::run(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // The server prepares queries only, no schema statements.
    if (values.isEmpty()) {
        if (!query.exec(sql)) {
            fail(query.lastError());
        }
        return query;
    }
    if (!query.prepare(sql)) {
        fail(query.lastError());
    }
    for (const QVariant& value : values) {
        query.addBindValue(nonNull(value));
    }
    if (!query.exec()) {
        fail(query.lastError());
    }
    return query;
}

QString JournalStore::summaryColumns() const
{
    // A journal of an older schema, read without upgrading it, has no job ids (1) and no uids (2).
    QString columns = SummaryColumns;
    if (m_version < 3) {
        columns.replace(QStringLiteral("uid, kasir, reprint_uid"), QStringLiteral("'', '', ''"));
    }
    if (m_version < 2) {
        columns.replace(QStringLiteral("job_id"), QStringLiteral("0"));
    }
    return columns;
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
    return put(entry, 1, 0);
}

qint64 JournalStore::receive(const JournalEntry& entry, qint64 revision)
{
    return put(entry, revision, revision);
}

qint64 JournalStore::put(const JournalEntry& entry, qint64 revision, qint64 sentRevision)
{
    WriteTransaction transaction(*this);
    const QString uid = entry.uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : entry.uid;
    // The original's id here is found by its uid: ids differ between journals.
    QVariant reprintOf(QVariant::LongLong);
    QVariant reprintUid;
    if (!entry.reprintOfUid.isEmpty()) {
        reprintUid = entry.reprintOfUid;
        QSqlQuery original =
            run(QStringLiteral("SELECT id FROM entries WHERE uid = ?"), {entry.reprintOfUid});
        if (original.next()) {
            reprintOf = original.value(0);
        }
    } else if (entry.reprintOf > 0) {
        reprintOf = entry.reprintOf;
        QSqlQuery original = run(QStringLiteral("SELECT uid FROM entries WHERE id = ?"), {entry.reprintOf});
        if (original.next()) {
            reprintUid = original.value(0);
        }
    }
    const QVariantList values{storedTime(entry.time),
                              entry.time.date().toString(DayFormat),
                              entry.printer,
                              kindName(entry.kind),
                              entry.design,
                              bodyName(entry.body),
                              entry.number,
                              entry.itemCount,
                              entry.subTotal,
                              amountValue(entry.subTotal),
                              entry.bayar,
                              entry.cashBank,
                              entry.kembali,
                              statusName(entry.status),
                              entry.reason,
                              reprintOf,
                              entry.jobId,
                              uid,
                              entry.kasir,
                              reprintUid,
                              revision,
                              sentRevision};
    qint64 id = 0;
    {
        QSqlQuery inserted =
            run(QStringLiteral(
                    "INSERT INTO entries (time, day, printer, kind, design, body, number, items, sub_total, "
                    "sub_total_value, bayar, cash_bank, kembali, status, reason, reprint_of, job_id, uid, "
                    "kasir, reprint_uid, revision, sent_revision) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                    "ON CONFLICT (uid) DO NOTHING RETURNING id"),
                values);
        id = inserted.next() ? inserted.value(0).toLongLong() : 0;
    }
    if (id == 0) {
        // Sent before: only what a later revision changes.
        run(QStringLiteral(
                "UPDATE entries SET status = ?, reason = ?, job_id = ?, revision = ?, sent_revision = ? "
                "WHERE uid = ? AND revision < ?"),
            {statusName(entry.status), entry.reason, entry.jobId, revision, sentRevision, uid, revision});
        QSqlQuery known = run(QStringLiteral("SELECT id FROM entries WHERE uid = ?"), {uid});
        if (!known.next()) {
            fail(QStringLiteral("struk %1 tidak tersimpan").arg(uid));
        }
        id = known.value(0).toLongLong();
        known.finish();
        transaction.commit();
        return id;
    }
    const auto attach = [&](const QByteArray& bytes) {
        if (bytes.isEmpty()) {
            // NULL, not an empty text: the server holds the key to its attachment.
            return QVariant();
        }
        const QString key =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        run(QStringLiteral("INSERT INTO attachments (key, bytes) VALUES (?, ?) ON CONFLICT (key) DO NOTHING"),
            {key, bytes});
        return QVariant(key);
    };
    run(QStringLiteral(
            "INSERT INTO entry_bytes (id, receipt, raw, design_key, logo_key) VALUES (?, ?, ?, ?, ?)"),
        {id, entry.receipt, entry.isRaw() ? QVariant(entry.raw) : QVariant(QVariant::ByteArray),
         attach(entry.isRaw() ? QByteArray() : entry.designBytes), attach(entry.logo)});
    run(QStringLiteral("INSERT INTO entry_search (rowid, text) VALUES (?, ?)"), {id, searchText(entry)});
    transaction.commit();
    return id;
}

// A change is a new revision, which the server has yet to receive.
void JournalStore::setStatus(qint64 id, JournalEntry::Status status, const QString& reason)
{
    update(QStringLiteral("status = ?, reason = ?, revision = revision + 1"),
           {statusName(status), nonNull(reason)}, id);
}

void JournalStore::setJob(qint64 id, int jobId)
{
    update(QStringLiteral("job_id = ?, revision = revision + 1"), {jobId}, id);
}

void JournalStore::markSent(qint64 id, qint64 revision)
{
    update(QStringLiteral("sent_revision = ?"), {revision}, id);
}

QVector<JournalStore::Pending> JournalStore::pending() const
{
    QSqlQuery query = run(
        QStringLiteral("SELECT id, revision FROM entries WHERE revision > sent_revision ORDER BY id"), {});
    QVector<Pending> found;
    while (query.next()) {
        found.append({query.value(0).toLongLong(), query.value(1).toLongLong()});
    }
    return found;
}

int JournalStore::pendingCount() const
{
    if (m_version < 3) {
        return 0;
    }
    QSqlQuery query = run(QStringLiteral("SELECT count(*) FROM entries WHERE revision > sent_revision"), {});
    return query.next() ? query.value(0).toInt() : 0;
}

void JournalStore::update(const QString& assignments, const QVariantList& values, qint64 id)
{
    WriteTransaction transaction(*this);
    run(QStringLiteral("UPDATE entries SET %1 WHERE id = ?").arg(assignments), QVariantList(values) << id);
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
    if (m_dialect.isServer()) {
        fail(QStringLiteral("salinan dibuat dari jurnal komputer ini; server disalin dengan pg_dump"));
    }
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
    QSqlQuery query = run(sql, values);
    QVector<JournalEntry> entries;
    while (query.next()) {
        entries.append(entryFrom(query));
    }
    return entries;
}

QVector<JournalEntry> JournalStore::list(const JournalFilter& filter) const
{
    return JournalSearch(*this).list(filter);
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
