#include "core/apperror.h"
#include "core/datafile.h"
#include "journal/copymark.h"
#include "journal/journalcsv.h"
#include "journal/journalfilesystem.h"
#include "journal/journalprint.h"
#include "journal/journalrecap.h"
#include "journal/journalstore.h"
#include "journal/printjournal.h"
#include "rawprint/rawjobbackend.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The journal file on its own: what it keeps, how it filters and sums, and how it fails.
namespace {

ReceiptDocument Receipt(const QString& number, const QStringList& descriptions, const QString& subTotal,
                        const QString& cashBank)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU", "Jl. Merdeka 1"};
    doc.Header = QStringList{number, "Kasir: Ani"};
    for (const QString& description : descriptions) {
        ItemRow row;
        row[ItemRow::Nomor] = QString::number(doc.Items.size() + 1);
        row[ItemRow::Deskripsi] = description;
        row[ItemRow::Harga] = "1.000";
        row[ItemRow::Jml] = "1";
        row[ItemRow::Total] = "1.000";
        doc.Items.append(row);
    }
    doc.Items.append(ItemRow()); // the blank row the window keeps at the end
    doc.SubTotal = subTotal;
    doc.Bayar = "500.000";
    doc.CashBank = cashBank;
    doc.Kembali = "1";
    doc.Footer = QStringList{"Terima kasih"};
    return doc;
}

JournalEntry Entry(const ReceiptDocument& doc, const QDateTime& time,
                   JournalEntry::Status status = JournalEntry::Status::Printed, qint64 reprintOf = 0)
{
    JournalEntry entry =
        JournalEntry::OfReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Raw58, "struk-raw");
    entry.time = time;
    entry.raw = "\x1b@" + doc.Title.first().toLatin1() + "\r\nisi\r\n";
    entry.status = status;
    entry.reprintOf = reprintOf;
    return entry;
}

const QDateTime Morning(QDate(2026, 12, 16), QTime(8, 30));

QByteArray FileHash(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// A SQLite file made by a plain connection with the statements given, closed again.
void MakeDatabase(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& sql : statements) {
            QVERIFY2(query.exec(sql), qPrintable(sql + ": " + query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase("maker");
}

// The journal as the first release wrote it: local times without offset, no job ids, no attachments.
const QStringList FirstSchema{
    "CREATE TABLE entries (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, day TEXT NOT NULL,"
    " printer TEXT NOT NULL, kind TEXT NOT NULL, design TEXT NOT NULL, body TEXT NOT NULL, number TEXT NOT "
    "NULL,"
    " items INTEGER NOT NULL, sub_total TEXT NOT NULL, sub_total_value INTEGER NOT NULL, bayar TEXT NOT NULL,"
    " cash_bank TEXT NOT NULL, kembali TEXT NOT NULL, status TEXT NOT NULL, reason TEXT NOT NULL,"
    " reprint_of INTEGER REFERENCES entries(id))",
    "CREATE INDEX entries_day ON entries(day, id)",
    "CREATE TABLE entry_bytes (id INTEGER PRIMARY KEY REFERENCES entries(id), receipt BLOB NOT NULL, raw "
    "BLOB)",
    "CREATE VIRTUAL TABLE entry_search USING fts5(text, tokenize = 'trigram')",
    "INSERT INTO entries VALUES (1, '2026-12-16T23:50:00.000', '2026-12-16', 'struk', 'raw58', '', "
    "'tabulasi',"
    " 'No. 1', 1, '5.000', 5000, '5.000', 'CASH', '0', 'printed', '', NULL)",
    "INSERT INTO entry_bytes VALUES (1, X'', X'1b40')",
    "INSERT INTO entry_search (rowid, text) VALUES (1, 'no. 1')",
    "PRAGMA user_version = 1",
};

// A print service that knows the jobs it is given.
class ScriptedService : public RawJobBackend
{
public:
    explicit ScriptedService(QMap<int, JobState> jobs) : m_jobs(std::move(jobs)) {}
    void BeginDoc(const std::string&, const std::string&) override {}
    void Write(const char*, std::size_t) override {}
    void EndDoc() override {}
    bool Exists(const std::string&) override { return true; }
    bool IsDriverless(const std::string&) override { return true; }
    int DefaultDpi(const std::string&) override { return 0; }
    JobState Job(const std::string&, int id) override
    {
        ++asked;
        return m_jobs.value(id, JobState::Unknown);
    }
    int asked = 0;

private:
    QMap<int, JobState> m_jobs;
};

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void keepsWholeEntry();
    void reopensAndRefusesNewerSchema();
    void lists_data();
    void lists();
    void recapMatchesIndependentSums();
    void recapCsv();
    void unusableJournal_data();
    void unusableJournal();
    void damagedPagesSetAside();
    void readsWithoutWriting();
    void upgradesFirstSchema();
    void timesKeepOffset_data();
    void timesKeepOffset();
    void settlesWaiting_data();
    void settlesWaiting();
    void networkFolderRefused_data();
    void networkFolderRefused();
    void keepsDesignAndLogo();
    void backupWhileAppending();
    void lockedJournalReportedOnce();
    void concurrentWritersLoseNothing();
    void markRawCopy_data();
    void markRawCopy();
    void markReceiptCopy();

private:
    QTemporaryDir m_dir;
};

void TestJournal::keepsWholeEntry()
{
    QTemporaryDir dir;
    JournalStore store(dir.filePath("sub/jurnal.db"));
    const ReceiptDocument doc = Receipt("No. 0012", {"Pulpen", "Kertas"}, "2.000", "BANK");
    JournalEntry printed = Entry(doc, Morning);
    printed.raw.append(QByteArray("\x00\xff\x1dVB\x00", 6));
    const qint64 id = store.append(printed);
    JournalEntry designed = JournalEntry::OfReceipt(doc, BodyMode::Bebas, JournalEntry::Kind::Designed, "hp");
    designed.design = "/x/struknt1ln.lrf";
    designed.raw = "never kept";
    const qint64 designedId = store.append(designed);
    QVERIFY(designedId > id);

    const std::optional<JournalEntry> read = store.entry(id);
    QVERIFY(read);
    QCOMPARE(read->time, Morning);
    QCOMPARE(read->printer, QString("struk-raw"));
    QCOMPARE(read->kind, JournalEntry::Kind::Raw58);
    QCOMPARE(read->number, QString("No. 0012"));
    QCOMPARE(read->itemCount, 2);
    QCOMPARE(read->subTotal, QString("2.000"));
    QCOMPARE(read->bayar, QString("500.000"));
    QCOMPARE(read->cashBank, QString("BANK"));
    QCOMPARE(read->kembali, QString("1"));
    QCOMPARE(read->raw, printed.raw);
    QCOMPARE(read->status, JournalEntry::Status::Printed);
    QCOMPARE(read->Document(), doc);

    store.setStatus(id, JournalEntry::Status::Failed, "Printer \"struk-raw\": kertas habis");
    QCOMPARE(store.entry(id)->status, JournalEntry::Status::Failed);
    QCOMPARE(store.entry(id)->reason, QString("Printer \"struk-raw\": kertas habis"));

    // A free-text receipt prints neither items nor payment.
    const JournalEntry bebas = *store.entry(designedId);
    QCOMPARE(bebas.kind, JournalEntry::Kind::Designed);
    QCOMPARE(bebas.design, QString("/x/struknt1ln.lrf"));
    QCOMPARE(bebas.body, BodyMode::Bebas);
    QCOMPARE(bebas.itemCount, 0);
    QVERIFY(bebas.subTotal.isEmpty());
    QVERIFY(bebas.raw.isNull());
    QVERIFY(!store.entry(designedId + 1));
}

void TestJournal::reopensAndRefusesNewerSchema()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jurnal.db");
    {
        JournalStore store(path);
        store.append(Entry(Receipt("No. 1", {}, "", "CASH"), Morning));
    }
    {
        JournalStore store(path);
        QCOMPARE(store.list({}).size(), 1);
        QSqlQuery query(store.database());
        QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
        QCOMPARE(query.value(0).toString(), QString("wal"));
        QVERIFY(query.exec("PRAGMA user_version = 99"));
    }
    try {
        JournalStore store(path);
        QFAIL("a newer schema was opened");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(path) && e.message().contains("lebih baru"), qPrintable(e.message()));
    }
}

void TestJournal::lists_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("numbers"); // the "No. N" lines listed, in order

    const QDate first(2026, 12, 16);
    QTest::newRow("all, newest first") << QDate() << "" << 0 << QList<int>{4, 3, 2, 1};
    QTest::newRow("limit") << QDate() << "" << 2 << QList<int>{4, 3};
    QTest::newRow("day") << first << "" << 0 << QList<int>{2, 1};
    QTest::newRow("number") << QDate() << "no. 3" << 0 << QList<int>{3};
    QTest::newRow("description, any case") << QDate() << "PULPEN" << 0 << QList<int>{3, 1};
    QTest::newRow("description and day") << first << "pulpen" << 0 << QList<int>{1};
    QTest::newRow("date as typed") << QDate() << "17/12/2026" << 0 << QList<int>{4, 3};
    QTest::newRow("iso date") << QDate() << "2026-12-16" << 0 << QList<int>{2, 1};
    QTest::newRow("no match") << QDate() << "sepatu" << 0 << QList<int>{};
}

void TestJournal::lists()
{
    QFETCH(QDate, day);
    QFETCH(QString, search);
    QFETCH(int, limit);
    QFETCH(QList<int>, numbers);
    QTemporaryDir dir;
    JournalStore store(dir.filePath("jurnal.db"));
    const QStringList items[] = {{"Pulpen"}, {"Kertas HVS"}, {"Pulpen biru", "Tinta"}, {"Map"}};
    for (int n = 1; n <= 4; ++n) {
        const QDateTime time = Morning.addDays(n <= 2 ? 0 : 1).addSecs(n);
        store.append(Entry(Receipt(QString("No. %1").arg(n), items[n - 1], "1.000", "CASH"), time));
    }
    QList<int> listed;
    for (const JournalEntry& entry : store.list({day, search, limit})) {
        listed << entry.number.mid(4).toInt();
        QVERIFY(entry.receipt.isEmpty());
    }
    QCOMPARE(listed, numbers);
}

void TestJournal::recapMatchesIndependentSums()
{
    QTemporaryDir dir;
    JournalStore store(dir.filePath("jurnal.db"));
    QRandomGenerator random(14);
    const QStringList methods{"CASH", "BANK", "cash", "QRIS "};
    qint64 expectedTotal = 0;
    int expectedCount = 0;
    QMap<QString, QPair<int, qint64>> expectedShares;
    for (int n = 0; n < 60; ++n) {
        const qint64 amount = random.bounded(1, 5000) * 500;
        QString text = QString::number(amount);
        for (int at = text.size() - 3; at > 0; at -= 3) {
            text.insert(at, '.');
        }
        const QString method = methods[random.bounded(methods.size())];
        const bool otherDay = n % 7 == 0;
        const auto status =
            n % 5 == 0 ? JournalEntry::Status::Failed
                       : (n % 6 == 0 ? JournalEntry::Status::Waiting : JournalEntry::Status::Printed);
        const QDateTime time = Morning.addDays(otherDay ? 1 : 0).addSecs(n * 60);
        const qint64 id =
            store.append(Entry(Receipt(QString("No. %1").arg(n), {"x"}, text, method), time, status));
        // A reprint of every third original: never counted.
        if (n % 3 == 0) {
            store.append(Entry(Receipt(QString("No. %1").arg(n), {"x"}, text, method), time.addSecs(5),
                               JournalEntry::Status::Printed, id));
        }
        if (!otherDay && status != JournalEntry::Status::Failed) {
            expectedTotal += amount;
            ++expectedCount;
            auto& share = expectedShares[method.trimmed().toUpper()];
            ++share.first;
            share.second += amount;
        }
    }
    const DailyRecap recap = DailyRecap::Of(store, Morning.date());
    QCOMPARE(recap.day, Morning.date());
    QCOMPARE(recap.receipts, expectedCount);
    QCOMPARE(recap.subTotal, expectedTotal);
    QMap<QString, QPair<int, qint64>> shares;
    for (const DailyRecap::Share& share : recap.shares) {
        shares[share.cashBank] = {share.receipts, share.subTotal};
    }
    QCOMPARE(shares, expectedShares);
    QCOMPARE(DailyRecap::Of(store, Morning.date().addDays(5)).receipts, 0);
}

void TestJournal::recapCsv()
{
    DailyRecap recap;
    recap.day = QDate(2026, 12, 16);
    recap.receipts = 3;
    recap.subTotal = 1250000;
    recap.shares = {{"BANK", 1, 1000000}, {"KARTU, DEBIT", 2, 250000}};
    QCOMPARE(RecapCsv(recap), QByteArray("Tanggal,Cash/Bank,Jumlah Struk,Sub Total\r\n"
                                         "2026-12-16,BANK,1,1000000\r\n"
                                         "2026-12-16,\"KARTU, DEBIT\",2,250000\r\n"
                                         "2026-12-16,TOTAL,3,1250000\r\n"));
}

void TestJournal::unusableJournal_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage bytes: set aside") << "garbage"
                                              << "dipindahkan ke";
    QTest::newRow("another program's database") << "foreign"
                                                << "bukan jurnal cetak";
    QTest::newRow("tables of ours without a version") << "unversioned"
                                                      << "bukan jurnal cetak";
    QTest::newRow("folder is a file") << "folder"
                                      << "tidak dapat dibuat";
}

void TestJournal::unusableJournal()
{
    QFETCH(QString, what);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString folder = dir.path();
    const QString path = dir.filePath("jurnal.db");
    if (what == "folder") {
        folder = dir.filePath("kerja");
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (what == "garbage") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
    } else if (what == "foreign") {
        MakeDatabase(path, {"CREATE TABLE pelanggan (nama TEXT)", "INSERT INTO pelanggan VALUES ('Ani')",
                            "PRAGMA user_version = 1"});
    } else {
        MakeDatabase(path, FirstSchema.mid(0, 4));
    }
    const QByteArray before = FileHash(path);
    PrintJournal journal(folder);
    const JournalEntry entry = Entry(Receipt("No. 1", {}, "", "CASH"), Morning);
    const bool setAside = what == "garbage";
    QCOMPARE(journal.record(entry) > 0, setAside);
    const QString problem = journal.takeProblem();
    QVERIFY2(problem.contains(PrintJournal::FileIn(folder)) && problem.contains(reason), qPrintable(problem));
    // Said once: the next prints stay quiet, journalled in the new journal or not at all.
    QCOMPARE(journal.record(entry) > 0, setAside);
    QVERIFY(journal.takeProblem().isEmpty());
    if (setAside) {
        const QStringList aside = QDir(folder).entryList({"jurnal.db.rusak-*"});
        QCOMPARE(aside.size(), 1);
        QVERIFY(QRegularExpression("^jurnal\\.db\\.rusak-\\d{8}-\\d{6}$").match(aside[0]).hasMatch());
        QCOMPARE(FileHash(dir.filePath(aside[0])), before);
        QCOMPARE(JournalStore(path).list({}).size(), 2);
    } else if (what != "folder") {
        QCOMPARE(FileHash(path), before);
        QVERIFY(!QFileInfo::exists(path + "-wal"));
    }
}

void TestJournal::damagedPagesSetAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jurnal.db");
    {
        JournalStore store(path);
        for (int n = 0; n < 200; ++n) {
            store.append(Entry(Receipt(QString("No. %1").arg(n), {"Pulpen"}, "1.000", "CASH"), Morning));
        }
    }
    // The header stays whole, the pages after it are overwritten: found only when written to.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() > 16 * 4096);
    file.seek(4096);
    file.write(QByteArray(8 * 4096, '\x33'));
    file.close();
    PrintJournal journal(dir.path());
    QVERIFY(journal.record(Entry(Receipt("No. X", {}, "", "CASH"), Morning)) > 0);
    QVERIFY2(journal.takeProblem().contains("dipindahkan ke"), "set aside without a word");
    QCOMPARE(QDir(dir.path()).entryList({"jurnal.db.rusak-*"}).size(), 1);
    QCOMPARE(JournalStore(path).list({}).size(), 1);
}

void TestJournal::readsWithoutWriting()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("arsip");
    const QString path = folder + "/jurnal.db";
    {
        JournalStore store(path);
        store.append(Entry(Receipt("No. 1", {}, "1.000", "CASH"), Morning));
    }
    const QByteArray before = FileHash(path);
    // Root writes anyway: then the unchanged file and the refused write show it (the command line's
    // test lists a folder its user cannot write).
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        JournalStore store(path, JournalStore::Access::Read);
        QCOMPARE(store.list({}).size(), 1);
        QSqlQuery query(store.database());
        QVERIFY(!query.exec("DELETE FROM entries"));
    }
    QVERIFY(QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(FileHash(path), before);
}

void TestJournal::upgradesFirstSchema()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jurnal.db");
    MakeDatabase(path, FirstSchema);
    const QByteArray before = FileHash(path);
    const QDateTime localTime(QDate(2026, 12, 16), QTime(23, 50), Qt::LocalTime);
    {
        // Read as it is: the listing works, nothing is upgraded.
        JournalStore store(path, JournalStore::Access::Read);
        const QVector<JournalEntry> entries = store.list({QDate(2026, 12, 16), QString(), 0});
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].time, localTime);
        QCOMPARE(store.entry(1)->raw, QByteArray("\x1b@"));
        QVERIFY(store.entry(1)->designBytes.isEmpty());
    }
    QCOMPARE(FileHash(path), before);
    JournalStore store(path);
    QSqlQuery query(store.database());
    QVERIFY(query.exec("PRAGMA application_id") && query.next());
    QCOMPARE(query.value(0).toInt(), JournalStore::ApplicationId);
    QVERIFY(query.exec("PRAGMA user_version") && query.next());
    QCOMPARE(query.value(0).toInt(), JournalStore::SchemaVersion);
    QCOMPARE(store.list({QDate(2026, 12, 16), "no. 1", 0}).size(), 1);
    const qint64 id = store.append(Entry(Receipt("No. 2", {}, "", "CASH"), Morning));
    store.setJob(id, 42);
    QCOMPARE(store.waiting().size(), 0);
    QCOMPARE(store.entry(id)->jobId, 42);
}

void TestJournal::timesKeepOffset_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("day");
    QTest::newRow("Jakarta, late evening")
        << QDateTime(QDate(2026, 12, 16), QTime(23, 30), Qt::OffsetFromUTC, 7 * 3600)
        << "2026-12-16T23:30:00+07:00" << QDate(2026, 12, 16);
    QTest::newRow("Makassar, the same moment")
        << QDateTime(QDate(2026, 12, 17), QTime(0, 30), Qt::OffsetFromUTC, 8 * 3600)
        << "2026-12-17T00:30:00+08:00" << QDate(2026, 12, 17);
    QTest::newRow("Jayapura, the day before in UTC")
        << QDateTime(QDate(2026, 12, 17), QTime(1, 0), Qt::OffsetFromUTC, 9 * 3600)
        << "2026-12-17T01:00:00+09:00" << QDate(2026, 12, 17);
}

void TestJournal::timesKeepOffset()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, stored);
    QFETCH(QDate, day);
    QTemporaryDir dir;
    JournalStore store(dir.filePath("jurnal.db"));
    const qint64 id = store.append(Entry(Receipt("No. 1", {}, "", "CASH"), time));
    // Another till's entry at a neighbouring day, so that the filter has something to leave out.
    store.append(Entry(Receipt("No. 2", {}, "", "CASH"), time.addDays(1)));
    QSqlQuery query(store.database());
    QVERIFY(query.exec(QString("SELECT time FROM entries WHERE id = %1").arg(id)) && query.next());
    QCOMPARE(query.value(0).toString(), stored);
    const QVector<JournalEntry> entries = store.list({day, QString(), 0});
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].id, id);
    QCOMPARE(entries[0].time, time);
    QCOMPARE(entries[0].time.offsetFromUtc(), time.offsetFromUtc());
}

void TestJournal::settlesWaiting_data()
{
    QTest::addColumn<int>("jobId");
    QTest::addColumn<int>("ageHours");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    const auto waiting = int(JournalEntry::Status::Waiting);
    QTest::newRow("completed") << 11 << 1 << int(JournalEntry::Status::Printed) << "";
    QTest::newRow("cancelled") << 12 << 1 << int(JournalEntry::Status::Failed)
                               << "pekerjaan cetak 12 dibatalkan";
    QTest::newRow("aborted") << 13 << 1 << int(JournalEntry::Status::Failed)
                             << "pekerjaan cetak 13 gagal dicetak";
    QTest::newRow("still pending") << 14 << 30 << waiting << "";
    QTest::newRow("unknown, recent") << 99 << 23 << waiting << "";
    QTest::newRow("unknown after a day")
        << 99 << 25 << int(JournalEntry::Status::Unknown) << "pekerjaan cetak 99 tidak dikenal lagi";
    QTest::newRow("never handed over, a day old")
        << 0 << 25 << int(JournalEntry::Status::Unknown) << "terputus sebelum";
}

void TestJournal::settlesWaiting()
{
    QFETCH(int, jobId);
    QFETCH(int, ageHours);
    QFETCH(int, status);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    PrintJournal journal(dir.path());
    const QDateTime now(QDate(2026, 12, 16), QTime(20, 0));
    JournalEntry entry =
        Entry(Receipt("No. 1", {}, "", "CASH"), now.addSecs(-3600 * ageHours), JournalEntry::Status::Waiting);
    entry.jobId = jobId;
    const qint64 id = journal.record(entry);
    journal.record(Entry(Receipt("No. 2", {}, "", "CASH"), now)); // printed: never asked about
    ScriptedService service({{11, JobState::Printed},
                             {12, JobState::Cancelled},
                             {13, JobState::Aborted},
                             {14, JobState::Pending}});
    SettleWaiting(journal, service, now);
    QCOMPARE(service.asked, jobId > 0 ? 1 : 0);
    const JournalEntry settled = *journal.store().entry(id);
    QCOMPARE(int(settled.status), status);
    QVERIFY2(settled.reason.contains(reason), qPrintable(settled.reason));
    // Settled ones are not asked about again.
    service.asked = 0;
    SettleWaiting(journal, service, now);
    QCOMPARE(service.asked, status == int(JournalEntry::Status::Waiting) && jobId > 0 ? 1 : 0);
}

void TestJournal::networkFolderRefused_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("NFS") << quint32(0x6969) << "NFS";
    QTest::newRow("SMB") << quint32(0x517B) << "SMB";
    QTest::newRow("SMB2") << quint32(0xFE534D42) << "SMB";
    QTest::newRow("CIFS") << quint32(0xFF534D42) << "CIFS";
    QTest::newRow("ext4") << quint32(0xEF53) << "";
    QTest::newRow("tmpfs") << quint32(0x01021994) << "";
    QTest::newRow("unknown") << quint32(0) << "";
}

void TestJournal::networkFolderRefused()
{
    QFETCH(quint32, type);
    QFETCH(QString, name);
    const QString refusal = NetworkFolderRefusal("/mnt/toko/jurnal.db", type);
    QCOMPARE(refusal.isEmpty(), name.isEmpty());
    if (!name.isEmpty()) {
        for (const QString& part : {QString("/mnt/toko/jurnal.db"), "(" + name + ")", QString("WAL"),
                                    QString("beberapa komputer"), QString("server jurnal")}) {
            QVERIFY2(refusal.contains(part), qPrintable(refusal));
        }
    }
    // The folder these tests run in is local.
    QVERIFY(NetworkFileSystemName(FileSystemType(m_dir.path())).isEmpty());
}

void TestJournal::keepsDesignAndLogo()
{
    QTemporaryDir dir;
    const QString design = dir.filePath("desain.lrf");
    const QByteArray designBytes = "<report:content>desain toko</report:content>";
    QFile file(design);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(designBytes);
    file.close();
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(dir.filePath("logo.png")));
    const QByteArray logoHash = FileHash(dir.filePath("logo.png"));

    PrintJournal journal(dir.path());
    ReceiptDocument doc = Receipt("No. 1", {"Pulpen"}, "1.000", "CASH");
    JournalEntry designed =
        JournalEntry::OfReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Designed, "hp");
    designed.design = design;
    const qint64 first = journal.record(designed);
    const qint64 second = journal.record(designed);
    doc.PrintLogoRAW = true;
    doc.FileLogo = dir.filePath("logo.png");
    const qint64 raw = journal.record(Entry(doc, Morning));
    // Edited and removed afterwards: the journal kept what was printed.
    QVERIFY(QFile::remove(design));
    QVERIFY(QFile::remove(dir.filePath("logo.png")));
    JournalStore& store = journal.store();
    QCOMPARE(store.entry(first)->designBytes, designBytes);
    QCOMPARE(store.entry(second)->designBytes, designBytes);
    QCOMPARE(QCryptographicHash::hash(store.entry(raw)->logo, QCryptographicHash::Sha256), logoHash);
    QVERIFY(store.entry(raw)->designBytes.isEmpty());
    QSqlQuery query(store.database());
    QVERIFY(query.exec("SELECT count(*) FROM attachments") && query.next());
    QCOMPARE(query.value(0).toInt(), 2); // the design once, however often printed
}

void TestJournal::backupWhileAppending()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jurnal.db");
    JournalStore store(path);
    store.append(Entry(Receipt("No. 0", {}, "", "CASH"), Morning));
    QProcess writer;
    writer.start(KERTAPOS_JOURNAL_WRITER, {path, "400", "W"});
    QTRY_VERIFY_WITH_TIMEOUT(store.list({}).size() > 20, 30000);
    const QString copy = dir.filePath("salinan.db");
    store.backupTo(copy);
    const int atBackup = store.list({}).size();
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitCode(), 0);
    try {
        store.backupTo(copy);
        QFAIL("an existing copy was overwritten");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("sudah ada"), qPrintable(e.message()));
    }
    // A whole journal of its own: every entry up to one moment, each as the journal holds it.
    JournalStore backup(copy, JournalStore::Access::Read);
    const QVector<JournalEntry> copied = backup.list({});
    QVERIFY(copied.size() >= 21 && copied.size() <= atBackup);
    for (int i = 0; i < copied.size(); ++i) {
        QCOMPARE(copied[i].id, qint64(copied.size() - i));
        QCOMPARE(copied[i].number, store.entry(copied[i].id)->number);
    }
    QCOMPARE(backup.entry(1)->raw, store.entry(1)->raw);
}

void TestJournal::lockedJournalReportedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jurnal.db");
    JournalStore store(path, 100);
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "holder");
    {
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        QVERIFY(hold.exec("BEGIN EXCLUSIVE"));
        QVERIFY(hold.exec("DELETE FROM entries"));
        try {
            store.append(Entry(Receipt("No. 1", {}, "", "CASH"), Morning));
            QFAIL("written while another program held the journal");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(path) && e.message().contains("locked"), qPrintable(e.message()));
        }
        QVERIFY(hold.exec("ROLLBACK"));
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("holder");
    // The lock gone, the same connection writes again.
    QVERIFY(store.append(Entry(Receipt("No. 2", {}, "", "CASH"), Morning)) > 0);
    QCOMPARE(store.list({}).size(), 1);
}

void TestJournal::concurrentWritersLoseNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jurnal.db");
    constexpr int PerWriter = 150;
    QList<QProcess*> writers;
    for (int w = 0; w < 2; ++w) {
        auto* writer = new QProcess(this);
        writer->start(KERTAPOS_JOURNAL_WRITER, {path, QString::number(PerWriter), QString("W%1").arg(w)});
        writers << writer;
    }
    for (QProcess* writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitCode(), 0);
        QVERIFY2(writer->readAllStandardError().isEmpty(), "a writer failed");
    }
    JournalStore store(path);
    const QVector<JournalEntry> entries = store.list({});
    QCOMPARE(entries.size(), 2 * PerWriter);
    QSet<QString> numbers;
    for (const JournalEntry& entry : entries) {
        numbers.insert(entry.number);
    }
    QCOMPARE(numbers.size(), 2 * PerWriter);
}

void TestJournal::markRawCopy_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("titleLines");
    QTest::addColumn<QByteArray>("marked");
    const QByteArray copy = "SALINAN 16-12-2026 08:30:00\r\n";
    QTest::newRow("plain") << QByteArray("TOKO\r\nisi\r\n") << 1 << "TOKO\r\n" + copy + "isi\r\n";
    QTest::newRow("title of three lines") << QByteArray("TOKO\r\nJl. 1\r\nKota\r\nNo. 1\r\n") << 3
                                          << "TOKO\r\nJl. 1\r\nKota\r\n" + copy + "No. 1\r\n";
    QTest::newRow("no title") << QByteArray("\x1b@\x1bt\x10No. 1\r\n") << 0
                              << "\x1b@\x1bt\x10" + copy + "No. 1\r\n";
    QTest::newRow("reset and code page")
        << QByteArray("\x1b@\x1bt\x10TOKO\r\nisi\r\n") << 1 << "\x1b@\x1bt\x10TOKO\r\n" + copy + "isi\r\n";
    // A code page byte that reads as a line feed is no line end.
    QTest::newRow("code page 10") << QByteArray("\x1bt\nTOKO\r\n") << 1 << "\x1bt\nTOKO\r\n" + copy;
    QTest::newRow("no line end") << QByteArray("TOKO") << 1 << "TOKO\r\n" + copy;
    QTest::newRow("fewer lines than the title")
        << QByteArray("TOKO\r\nJl. 1") << 3 << "TOKO\r\nJl. 1\r\n" + copy;
}

void TestJournal::markRawCopy()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, titleLines);
    QFETCH(QByteArray, marked);
    QCOMPARE(MarkRawCopy(raw, CopyLine(Morning), titleLines), marked);
}

void TestJournal::markReceiptCopy()
{
    const ReceiptDocument doc = Receipt("No. 1", {"a"}, "1.000", "CASH");
    ReceiptDocument expected = doc;
    expected.Title = QStringList{"TOKO MAJU", "Jl. Merdeka 1", "SALINAN 16-12-2026 08:30:00"};
    QCOMPARE(MarkReceiptCopy(doc, CopyLine(Morning)), expected);
    QCOMPARE(MarkReceiptCopy(ReceiptDocument(), "x").Title, QStringList{"x"});
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
