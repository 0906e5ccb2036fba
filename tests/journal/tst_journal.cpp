#include "core/amount.h"
#include "core/apperror.h"
#include "core/datafile.h"
#include "journal/copymark.h"
#include "journal/journalcsv.h"
#include "journal/journalfilesystem.h"
#include "journal/journalprint.h"
#include "journal/journalrecap.h"
#include "journal/journalsettings.h"
#include "journal/journalsearch.h"
#include "journal/journalstore.h"
#include "journal/journalsync.h"
#include "journal/printjournal.h"
#include "rawprint/rawjobbackend.h"
#include "testserver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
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
        JournalEntry::ofReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Raw58, "struk-raw");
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
    bool exists(const std::string&) override { return true; }
    bool isDriverless(const std::string&) override { return true; }
    int defaultDpi(const std::string&) override { return 0; }
    JobState Job(const std::string&, int id) override
    {
        ++asked;
        return m_jobs.value(id, JobState::Unknown);
    }
    int asked = 0;

private:
    QMap<int, JobState> m_jobs;
};

const QStringList Backends{"sqlite", "postgresql"};

// The journal of backend: a file in dir, or the test server emptied; nothing without the server.
std::unique_ptr<JournalStore> OpenStore(const QString& backend, const QTemporaryDir& dir)
{
    if (backend == "sqlite") {
        return std::make_unique<JournalStore>(dir.filePath("jurnal.db"));
    }
    const std::optional<JournalServer> server = TestServer::Empty();
    return server ? std::make_unique<JournalStore>(*server) : nullptr;
}

#define OPEN_STORE(store, backend, dir)                                                                      \
    const std::unique_ptr<JournalStore> store##Owned = OpenStore(backend, dir);                              \
    if (!store##Owned) {                                                                                     \
        QSKIP("no journal server (run through ctest)");                                                      \
    }                                                                                                        \
    JournalStore& store = *store##Owned

void AddBackendColumn()
{
    QTest::addColumn<QString>("backend");
    for (const QString& backend : Backends) {
        QTest::newRow(qPrintable(backend)) << backend;
    }
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void keepsWholeEntry_data() { AddBackendColumn(); }
    void keepsWholeEntry();
    void reopensAndRefusesNewerSchema_data() { AddBackendColumn(); }
    void reopensAndRefusesNewerSchema();
    void lists_data();
    void lists();
    void searchesAsPlainScan_data();
    void searchesAsPlainScan();
    void amountsAndNames_data();
    void amountsAndNames();
    void recapCountsEachSaleOnce_data();
    void recapCountsEachSaleOnce();
    void csvOpensInSpreadsheetReader_data();
    void csvOpensInSpreadsheetReader();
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
    void sharesOneJournalThroughServer();
    void serverAddress_data();
    void serverAddress();
    void markRawCopy_data();
    void markRawCopy();
    void markReceiptCopy();

private:
    QTemporaryDir m_dir;
};

void TestJournal::keepsWholeEntry()
{
    QFETCH(QString, backend);
    QTemporaryDir dir;
    OPEN_STORE(store, backend, dir);
    const ReceiptDocument doc = Receipt("No. 0012", {"Pulpen", "Kertas"}, "2.000", "BANK");
    JournalEntry printed = Entry(doc, Morning);
    printed.raw.append(QByteArray("\x00\xff\x1dVB\x00", 6));
    const qint64 id = store.append(printed);
    JournalEntry designed = JournalEntry::ofReceipt(doc, BodyMode::Bebas, JournalEntry::Kind::Designed, "hp");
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

    // A free-text receipt prints no items; its payment is the data file's all the same.
    const JournalEntry bebas = *store.entry(designedId);
    QCOMPARE(bebas.kind, JournalEntry::Kind::Designed);
    QCOMPARE(bebas.design, QString("/x/struknt1ln.lrf"));
    QCOMPARE(bebas.body, BodyMode::Bebas);
    QCOMPARE(bebas.itemCount, 0);
    QCOMPARE(bebas.subTotal, QString("2.000"));
    QCOMPARE(bebas.bayar, QString("500.000"));
    QCOMPARE(bebas.cashBank, QString("BANK"));
    QVERIFY(bebas.raw.isNull());
    QVERIFY(!store.entry(designedId + 1));
}

void TestJournal::reopensAndRefusesNewerSchema()
{
    QFETCH(QString, backend);
    QTemporaryDir dir;
    QString path;
    {
        OPEN_STORE(store, backend, dir);
        path = store.path();
        store.append(Entry(Receipt("No. 1", {}, "", "CASH"), Morning));
    }
    const auto open = [&] {
        return backend == "sqlite" ? std::make_unique<JournalStore>(path)
                                   : std::make_unique<JournalStore>(JournalServer::parse(path));
    };
    {
        const auto store = open();
        QCOMPARE(store->list({}).size(), 1);
        QSqlQuery query(store->database());
        if (backend == "sqlite") {
            QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
            QCOMPARE(query.value(0).toString(), QString("wal"));
            QVERIFY(query.exec("PRAGMA user_version = 99"));
        } else {
            QVERIFY(query.exec("UPDATE journal_meta SET value = '99' WHERE key = 'schema'"));
        }
    }
    try {
        open();
        QFAIL("a newer schema was opened");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(path) && e.message().contains("lebih baru (skema 99)"),
                 qPrintable(e.message()));
    }
}

void TestJournal::lists_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("lastDay");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("before");         // the number whose entry the listing starts below
    QTest::addColumn<QList<int>>("numbers"); // the "No. N" lines listed, in order

    // One table, both backends: the same entries list the same on each.
    for (const QString& backend : Backends) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(backend + ": " + name)) << backend;
        };
        const QDate first(2026, 12, 16);
        row("all, newest first") << QDate() << QDate() << "" << 0 << 0 << QList<int>{5, 4, 3, 2, 1};
        row("limit") << QDate() << QDate() << "" << 2 << 0 << QList<int>{5, 4};
        row("next page") << QDate() << QDate() << "" << 2 << 4 << QList<int>{3, 2};
        row("day") << first << QDate() << "" << 0 << 0 << QList<int>{2, 1};
        row("days") << first << first.addDays(1) << "" << 0 << 0 << QList<int>{4, 3, 2, 1};
        row("number") << QDate() << QDate() << "no. 3" << 0 << 0 << QList<int>{3};
        row("description, any case") << QDate() << QDate() << "PULPEN" << 0 << 0 << QList<int>{3, 1};
        row("description and day") << first << QDate() << "pulpen" << 0 << 0 << QList<int>{1};
        row("one letter") << QDate() << QDate() << "t" << 0 << 0 << QList<int>{3, 2};
        row("two letters, limit") << QDate() << QDate() << "o." << 1 << 0 << QList<int>{5};
        row("two letters, page") << QDate() << QDate() << "ma" << 1 << 5 << QList<int>{4};
        row("date as typed") << QDate() << QDate() << "17/12/2026" << 0 << 0 << QList<int>{4, 3};
        row("iso date") << QDate() << QDate() << "2026-12-16" << 0 << 0 << QList<int>{2, 1};
        row("no match") << QDate() << QDate() << "sepatu" << 0 << 0 << QList<int>{};
    }
}

void TestJournal::lists()
{
    QFETCH(QString, backend);
    QFETCH(QDate, day);
    QFETCH(QDate, lastDay);
    QFETCH(QString, search);
    QFETCH(int, limit);
    QFETCH(int, before);
    QFETCH(QList<int>, numbers);
    QTemporaryDir dir;
    OPEN_STORE(store, backend, dir);
    const QStringList items[] = {{"Pulpen"}, {"Kertas HVS"}, {"Pulpen biru", "Tinta"}, {"Map"}, {"Map"}};
    QMap<int, qint64> ids;
    for (int n = 1; n <= 5; ++n) {
        const QDateTime time = Morning.addDays(n <= 2 ? 0 : (n <= 4 ? 1 : 2)).addSecs(n);
        ids[n] = store.append(Entry(Receipt(QString("No. %1").arg(n), items[n - 1], "1.000", "CASH"), time));
    }
    JournalFilter filter;
    filter.day = day;
    filter.lastDay = lastDay;
    filter.search = search;
    filter.limit = limit;
    filter.before = ids.value(before);
    QList<int> listed;
    for (const JournalEntry& entry : store.list(filter)) {
        listed << entry.number.mid(4).toInt();
        QVERIFY(entry.receipt.isEmpty());
    }
    QCOMPARE(listed, numbers);
}

// A journal of more entries than a short search reads first; the few that hold odd texts are older
// than those, so that the index has to find them.
const QString& SearchJournal()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("jurnal.db");
        JournalStore store(file);
        QSqlQuery(store.database()).exec("PRAGMA synchronous=OFF");
        const QMap<int, QStringList> odd{
            {10, {"Kopi \"Luwak\" 50% diskon_a"}},
            {20, {"ÉCLAIR Ça"}},
            {50, {"Aqua"}},
            {60, {"ka kb kc kd ke kf kg kh ki kj kk kl km kn ko kp kq kr ks kt"}},
            {JournalSearch::NewestScanned + 150, {"Aqua"}}};
        for (int n = 1; n <= JournalSearch::NewestScanned + 200; ++n) {
            // Entry 30 starts its text with "wq", entry 40 ends it with "31": its year.
            const QString number = n == 30 ? "Wq" : "Nota Harian";
            const QDateTime time =
                n == 40 ? QDateTime(QDate(2031, 1, 2), QTime(9, 0)) : Morning.addSecs(60 * n);
            store.append(Entry(Receipt(number, odd.value(n, {"Pensil"}), "1.000", "CASH"), time));
        }
        return file;
    }();
    return path;
}

void TestJournal::searchesAsPlainScan_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("before"); // the id the listing starts below, 0 for the newest

    QTest::newRow("1 letter, common") << "a" << 5 << 0;
    QTest::newRow("1 letter, common, all") << "T" << 0 << 0;
    QTest::newRow("1 letter, rare, old and new") << "q" << 0 << 0;
    QTest::newRow("1 letter, rare, page") << "q" << 1 << JournalSearch::NewestScanned + 150;
    QTest::newRow("1 letter, in many trigrams") << "k" << 0 << 0;
    QTest::newRow("1 letter, none") << "z" << 0 << 0;
    QTest::newRow("2 letters, rare") << "aq" << 0 << 0;
    QTest::newRow("2 letters, start of a text") << "WQ" << 0 << 0;
    QTest::newRow("2 letters, end of a text") << "31" << 0 << 0;
    QTest::newRow("2 letters, none") << "zx" << 0 << 0;
    QTest::newRow("2 letters, page among old ones") << "ka" << 1 << 60;
    QTest::newRow("quote") << "\"l" << 0 << 0;
    QTest::newRow("percent") << "%" << 0 << 0;
    QTest::newRow("percent and digits") << "50%" << 0 << 0;
    QTest::newRow("underscore") << "n_a" << 0 << 0;
    QTest::newRow("across words, with quote") << "kopi \"lu" << 0 << 0;
    QTest::newRow("across words") << "i \"luwak\" 5" << 0 << 0;
    QTest::newRow("capitals beyond ASCII") << "éclair ça" << 0 << 0;
    QTest::newRow("1 letter beyond ASCII") << "É" << 0 << 0;
    QTest::newRow("2 letters beyond ASCII") << "ÇA" << 0 << 0;
    QTest::newRow("common, page") << "pensil" << 3 << 100;
    QTest::newRow("common words, not together") << "pensil nota" << 0 << 0;
    QTest::newRow("date, limit") << "17/12/2026" << 10 << 0;
}

// Whatever way the journal finds them, the entries listed are those whose search text holds the
// needle in any letter case, newest first.
void TestJournal::searchesAsPlainScan()
{
    QFETCH(QString, search);
    QFETCH(int, limit);
    QFETCH(int, before);
    JournalStore store(SearchJournal(), JournalStore::Access::Read);
    QList<qint64> expected;
    QSqlQuery query(store.database());
    QVERIFY(query.exec("SELECT rowid, text FROM entry_search ORDER BY rowid DESC"));
    while (query.next() && (limit == 0 || expected.size() < limit)) {
        const qint64 id = query.value(0).toLongLong();
        if ((before == 0 || id < before) && query.value(1).toString().contains(search.toLower())) {
            expected << id;
        }
    }
    JournalFilter filter;
    filter.search = search;
    filter.limit = limit;
    filter.before = before;
    QList<qint64> listed;
    for (const JournalEntry& entry : store.list(filter)) {
        listed << entry.id;
    }
    QCOMPARE(listed, expected);
}

void TestJournal::amountsAndNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("amount");   // -1: unreadable
    QTest::addColumn<QString>("cashier"); // of the same text as a number line
    QTest::newRow("grouped") << "1.250.000" << qint64(1250000) << "";
    QTest::newRow("plain, spaces") << " 7500 " << qint64(7500) << "";
    QTest::newRow("negative") << "-5.000" << qint64(-5000) << "";
    QTest::newRow("decimals") << "12.500,50" << qint64(-1) << "";
    QTest::newRow("currency") << "Rp 15.000" << qint64(-1) << "";
    QTest::newRow("misgrouped") << "12.50" << qint64(-1) << "";
    QTest::newRow("empty") << "" << qint64(-1) << "";
    QTest::newRow("sample number line") << "NO.  SPJ0001065      OP.: TIWO" << qint64(-1) << "TIWO";
    QTest::newRow("cashier of two words") << "No. 7 op: Siti Aminah " << qint64(-1) << "Siti Aminah";
    QTest::newRow("no cashier") << "SHOP.: X" << qint64(-1) << "";
}

void TestJournal::amountsAndNames()
{
    QFETCH(QString, text);
    QFETCH(qint64, amount);
    QFETCH(QString, cashier);
    QCOMPARE(readAmountText(text).value_or(-1), amount);
    QCOMPARE(cashierOf(text), cashier);
}

void TestJournal::recapCountsEachSaleOnce_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("firstDay"); // days after Morning's
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<bool>("byCashier");
    for (const QString& backend : Backends) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(backend + ": " + name)) << backend;
        };
        row("first day") << 0 << 0 << false;
        row("second day") << 1 << 1 << false;
        row("both days") << 0 << 1 << false;
        row("by cashier") << 0 << 2 << true;
    }
}

// A day of receipts of every kind, each made from a sale the test knows; the recap must find the
// sales again from the prints alone.
void TestJournal::recapCountsEachSaleOnce()
{
    QFETCH(int, firstDay);
    QFETCH(int, lastDay);
    QFETCH(QString, backend);
    QFETCH(bool, byCashier);
    QTemporaryDir dir;
    OPEN_STORE(store, backend, dir);
    const QStringList payments{"Débit", "DÉBIT", "De\u0301bit", "cash", " CASH", "Cash", "QRIS", ""};
    const QStringList cashiers{"ANI", "ani", "Budi", ""};
    const QStringList unreadable{"12.500,50", "Rp 15.000", ""};
    enum Kind
    {
        Once,
        Twice,
        FailedThenReprinted,
        Reprinted,
        Waiting,
        Failed,
        SameNumberOtherTotals,
        UnreadableTotal,
        Bebas,
        FailedThenReprintedNextDay,
        KindCount
    };
    struct Expected
    {
        int receipts = 0;
        qint64 subTotal = 0, bayar = 0, kembali = 0;
        bool operator==(const Expected& o) const
        {
            return std::tie(receipts, subTotal, bayar, kembali) ==
                   std::tie(o.receipts, o.subTotal, o.bayar, o.kembali);
        }
    };
    Expected total;
    QMap<QString, Expected> shares; // "cashier/payment" in capitals
    int waiting = 0, reprints = 0, failed = 0;
    qint64 waitingSubTotal = 0;
    QSet<qint64> unreadableIds;
    QSet<QList<qint64>> twiceIds, conflictIds;
    const auto inRange = [&](int day) { return day >= firstDay && day <= lastDay; };
    QRandomGenerator random(21);
    for (int n = 0; n < 80; ++n) {
        const Kind kind = Kind(n % KindCount);
        const int day = (n / KindCount) % 2;
        const QDateTime time = Morning.addDays(day).addSecs(n * 60);
        const QString cashier = cashiers[n % cashiers.size()];
        const QString payment = payments[(n / 3) % payments.size()];
        const QString number =
            cashier.isEmpty() ? QString("No. %1").arg(n) : QString("No. %1  OP.: %2").arg(n).arg(cashier);
        const qint64 amount = random.bounded(1, 4000) * 250;
        const qint64 paid = amount + random.bounded(0, 50) * 1000;
        const auto receipt = [&](qint64 subTotal) {
            ReceiptDocument doc = Receipt(number, {"Pulpen", QString("Buku %1").arg(n)},
                                          FormatAmount(double(subTotal)), payment);
            doc.Bayar = FormatAmount(double(paid));
            doc.Kembali = paid == subTotal ? "0" : FormatAmount(double(paid - subTotal));
            return doc;
        };
        ReceiptDocument doc = receipt(amount);
        if (kind == UnreadableTotal) {
            doc.SubTotal = unreadable[n % unreadable.size()];
        }
        const auto print = [&](const ReceiptDocument& printed, JournalEntry::Status status, int onDay,
                               qint64 of = 0) {
            JournalEntry entry =
                Entry(printed, time.addDays(onDay - day).addSecs(onDay == day ? 10 : 0), status, of);
            if (kind == Bebas) {
                entry = JournalEntry::ofReceipt(printed, BodyMode::Bebas, JournalEntry::Kind::Designed, "hp");
                entry.time = time;
                entry.status = status;
            }
            return store.append(entry);
        };
        const auto sale = [&](int onDay, qint64 subTotal, bool readable) {
            if (!inRange(onDay)) {
                return;
            }
            const QString key = (byCashier ? cashier.toUpper() : QString()) + "/" +
                                payment.normalized(QString::NormalizationForm_C).trimmed().toUpper();
            for (Expected* e : {&total, &shares[key]}) {
                ++e->receipts;
                e->subTotal += readable ? subTotal : 0;
                e->bayar += paid;
                e->kembali += paid - subTotal;
            }
        };
        const auto count = [&](int onDay, int& counter) { counter += inRange(onDay) ? 1 : 0; };
        switch (kind) {
        case Once:
        case Bebas:
            print(doc, JournalEntry::Status::Printed, day);
            sale(day, amount, true);
            break;
        case Twice: {
            const qint64 first = print(doc, JournalEntry::Status::Printed, day);
            const qint64 second = print(doc, JournalEntry::Status::Printed, day);
            sale(day, amount, true);
            if (inRange(day)) {
                twiceIds.insert({first, second});
            }
            break;
        }
        case FailedThenReprinted:
        case FailedThenReprintedNextDay: {
            const int reprintDay = kind == FailedThenReprinted ? day : day + 1;
            const qint64 original = print(doc, JournalEntry::Status::Failed, day);
            print(doc, JournalEntry::Status::Printed, reprintDay, original);
            count(day, failed);
            sale(reprintDay, amount, true);
            break;
        }
        case Reprinted:
            print(doc, JournalEntry::Status::Printed, day, print(doc, JournalEntry::Status::Printed, day));
            count(day, reprints);
            sale(day, amount, true);
            break;
        case Waiting:
            print(doc, JournalEntry::Status::Waiting, day);
            count(day, waiting);
            waitingSubTotal += inRange(day) ? amount : 0;
            break;
        case Failed:
            print(doc, JournalEntry::Status::Failed, day);
            count(day, failed);
            break;
        case SameNumberOtherTotals: {
            const qint64 first = print(doc, JournalEntry::Status::Printed, day);
            const qint64 second = print(receipt(amount + 500), JournalEntry::Status::Printed, day);
            sale(day, amount, true);
            sale(day, amount + 500, true);
            if (inRange(day)) {
                conflictIds.insert({first, second});
            }
            break;
        }
        case UnreadableTotal: {
            const qint64 id = print(doc, JournalEntry::Status::Printed, day);
            sale(day, amount, false);
            if (inRange(day)) {
                unreadableIds.insert(id);
            }
            break;
        }
        case KindCount:
            break;
        }
    }

    const JournalRecap recap =
        JournalRecap::of(store, Morning.date().addDays(firstDay), Morning.date().addDays(lastDay), byCashier);
    QCOMPARE(recap.receipts, total.receipts);
    QCOMPARE(recap.subTotal, total.subTotal);
    QCOMPARE(recap.bayar, total.bayar);
    QCOMPARE(recap.kembali, total.kembali);
    QMap<QString, Expected> found;
    for (const JournalRecap::Share& share : recap.shares) {
        QVERIFY2(!found.contains(share.cashier + "/" + share.cashBank), qPrintable(share.cashBank));
        found[share.cashier + "/" + share.cashBank] = {share.receipts, share.subTotal, share.bayar,
                                                       share.kembali};
    }
    QCOMPARE(found.keys(), shares.keys());
    QVERIFY(found == shares);
    QCOMPARE(recap.waiting, waiting);
    QCOMPARE(recap.waitingSubTotal, waitingSubTotal);
    QCOMPARE(recap.reprints, reprints);
    QCOMPARE(recap.failed, failed);
    QSet<qint64> unreadableFound;
    QSet<QList<qint64>> twiceFound, conflictFound;
    for (const JournalRecap::Note& note : recap.notes) {
        if (note.text.contains("tidak terbaca") || note.text.contains("kosong")) {
            QVERIFY(note.text.startsWith("Sub Total"));
            unreadableFound.insert(note.ids.first());
        } else if (note.text.contains("isi berbeda")) {
            conflictFound.insert(note.ids.toList());
        } else {
            QVERIFY2(note.text.contains("dihitung sekali"), qPrintable(note.text));
            twiceFound.insert(note.ids.toList());
        }
    }
    QCOMPARE(unreadableFound, unreadableIds);
    QCOMPARE(conflictFound, conflictIds);
    QCOMPARE(twiceFound, twiceIds);
    // Every share's line keeps the amounts' column where the header has it.
    const QStringList lines = recap.text().split('\n');
    const int header = int(lines.indexOf(QRegularExpression("^  .*Cash/Bank +Struk.*")));
    QVERIFY(header > 0);
    const int end = int(lines[header].indexOf("Sub Total") + QString("Sub Total").size());
    for (int i = header + 1; i <= header + recap.shares.size(); ++i) {
        QVERIFY2(lines[i].size() >= end && lines[i][end - 1].isDigit() &&
                     (lines[i].size() == end || lines[i][end] == ' '),
                 qPrintable(lines[i]));
    }
}

void TestJournal::csvOpensInSpreadsheetReader_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("Indonesian") << "id_ID"
                                << ";";
    QTest::newRow("English") << "en_US"
                             << ",";
    QTest::newRow("German") << "de_DE"
                            << ";";
    QTest::newRow("tab") << ""
                         << "\t";
}

// Read back by a CSV reader nobody here wrote: Python's.
void TestJournal::csvOpensInSpreadsheetReader()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) {
        QSKIP("python3 is not installed");
    }
    const QChar sep = locale.isEmpty() ? separator.front() : CsvTable::defaultSeparator(QLocale(locale));
    QCOMPARE(QString(sep), separator);
    // Texts as a cashier may type them, and what a spreadsheet must show for each.
    const QList<QPair<QString, QString>> texts{{"KARTU DÉBIT", "KARTU DÉBIT"},
                                               {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
                                               {"+62 812", "'+62 812"},
                                               {"-", "'-"},
                                               {"-5", "'-5"},
                                               {"@SUM(A1)", "'@SUM(A1)"},
                                               {"\tTAB", "'\tTAB"},
                                               {"a;b,c", "a;b,c"},
                                               {"say \"hi\"\nlagi", "say \"hi\"\nlagi"},
                                               {"", ""}};
    QVector<JournalEntry> entries;
    for (int i = 0; i < texts.size(); ++i) {
        JournalEntry entry = Entry(Receipt("", {}, i % 2 ? "1.250.000" : "Rp 5", ""), Morning);
        entry.id = i + 1;
        entry.number = texts[i].first;
        entry.cashBank = texts[i].first;
        entry.bayar = "-5.000";
        entries << entry;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath("x.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = entriesCsv(entries, sep);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    file.write(bytes);
    file.close();
    QProcess reader;
    reader.start(python, {"-c",
                          "import csv, json, sys\n"
                          "with open(sys.argv[1], encoding='utf-8', newline='') as f:\n"
                          "    text = f.read()\n"
                          "assert text[0] == '\\ufeff'\n"
                          "rows = list(csv.reader(text[1:].splitlines(True), delimiter=sys.argv[2]))\n"
                          "print(json.dumps(rows))",
                          file.fileName(), separator});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.readAllStandardError(), QByteArray());
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    QCOMPARE(rows.size(), texts.size() + 1);
    const QJsonArray header = rows[0].toArray();
    const auto column = [&](const QString& name) {
        for (int c = 0; c < header.size(); ++c) {
            if (header[c].toString() == name) {
                return c;
            }
        }
        return -1;
    };
    for (int i = 0; i < texts.size(); ++i) {
        const QJsonArray row = rows[i + 1].toArray();
        QCOMPARE(row.size(), header.size());
        QCOMPARE(row[column("ID")].toString(), QString::number(i + 1));
        QCOMPARE(row[column("Nomor")].toString(), texts[i].second);
        QCOMPARE(row[column("Cash/Bank")].toString(), texts[i].second);
        // Amounts as numbers; an unreadable one as the receipt holds it.
        QCOMPARE(row[column("Sub Total")].toString(), QString(i % 2 ? "1250000" : "Rp 5"));
        QCOMPARE(row[column("Bayar")].toString(), QString("-5000"));
        QCOMPARE(row[column("Waktu")].toString(), QString("2026-12-16 08:30:00"));
    }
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
    QVERIFY2(problem.contains(PrintJournal::fileIn(folder)) && problem.contains(reason), qPrintable(problem));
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
        const QVector<JournalEntry> entries =
            store.list({QDate(2026, 12, 16), QString(), 0, 0, QDate(), QString()});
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
    QCOMPARE(store.list({QDate(2026, 12, 16), "no. 1", 0, 0, QDate(), QString()}).size(), 1);
    const qint64 id = store.append(Entry(Receipt("No. 2", {}, "", "CASH"), Morning));
    store.setJob(id, 42);
    QCOMPARE(store.waiting().size(), 0);
    QCOMPARE(store.entry(id)->jobId, 42);
    // Entries from before a server was known get uids of their own, and wait to be sent.
    QCOMPARE(store.entry(1)->uid.size(), 32);
    QVERIFY(store.entry(1)->uid != store.entry(id)->uid);
    QCOMPARE(store.pendingCount(), 2);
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
    const QVector<JournalEntry> entries = store.list({day, QString(), 0, 0, QDate(), QString()});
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
    settleWaiting(journal, service, now);
    QCOMPARE(service.asked, jobId > 0 ? 1 : 0);
    const JournalEntry settled = *journal.store().entry(id);
    QCOMPARE(int(settled.status), status);
    QVERIFY2(settled.reason.contains(reason), qPrintable(settled.reason));
    // Settled ones are not asked about again.
    service.asked = 0;
    settleWaiting(journal, service, now);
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
    const QString refusal = networkFolderRefusal("/mnt/toko/jurnal.db", type);
    QCOMPARE(refusal.isEmpty(), name.isEmpty());
    if (!name.isEmpty()) {
        for (const QString& part : {QString("/mnt/toko/jurnal.db"), "(" + name + ")", QString("WAL"),
                                    QString("beberapa komputer"), QString("server jurnal")}) {
            QVERIFY2(refusal.contains(part), qPrintable(refusal));
        }
    }
    // The folder these tests run in is local.
    QVERIFY(networkFileSystemName(fileSystemType(m_dir.path())).isEmpty());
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
        JournalEntry::ofReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Designed, "hp");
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
        // What the writer said names why it failed.
        const QByteArray said = writer->readAllStandardError();
        QVERIFY2(writer->exitCode() == 0 && said.isEmpty(), said.constData());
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

// Two tills and the shop's server: what a till prints while the server is down waits on the till,
// arrives once however often it is sent, later statuses follow it, and a reprint on another till
// points at its original on the server.
void TestJournal::sharesOneJournalThroughServer()
{
    const std::optional<JournalServer> server = TestServer::Empty();
    if (!server) {
        QSKIP("no journal server (run through ctest)");
    }
    QTemporaryDir a, b;
    JournalSettings{"postgresql://kasir@127.0.0.1:1/jurnal", "KASIR-1"}.saveIn(a.path());
    JournalSettings{server->url(), "KASIR-2"}.saveIn(b.path());
    PrintJournal tillA(a.path());
    const qint64 first = tillA.record(
        Entry(Receipt("No. 1", {"Pulpen"}, "1.000", "CASH"), Morning, JournalEntry::Status::Waiting));
    QVERIFY(tillA.record(Entry(Receipt("No. 2", {"Buku"}, "2.000", "QRIS"), Morning.addSecs(60))) > 0);
    QCOMPARE(tillA.store().entry(first)->kasir, QString("KASIR-1"));

    JournalSync down(a.path(), JournalSettings::in(a.path()));
    QCOMPARE(down.pendingCount(), 2);
    try {
        down.send();
        QFAIL("sent to a server that is down");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("postgresql://kasir@127.0.0.1:1/jurnal") &&
                     e.message().contains("tidak dapat dihubungi") && !e.message().contains('\n'),
                 qPrintable(e.message()));
    }
    QCOMPARE(down.pendingCount(), 2);

    JournalSync syncA(a.path(), {server->url(), "KASIR-1"});
    QCOMPARE(syncA.send(), 2);
    QCOMPARE(syncA.send(), 0);
    QCOMPARE(syncA.pendingCount(), 0);
    QVERIFY(tillA.settle(first, JournalEntry::Status::Printed, QString()));
    QCOMPARE(syncA.pendingCount(), 1);
    QCOMPARE(syncA.send(), 1);

    JournalSync syncB(b.path(), JournalSettings::in(b.path()));
    qint64 originalId = 0;
    {
        const auto shop = syncB.openServer();
        const QVector<JournalEntry> listed = shop->list({});
        QCOMPARE(listed.size(), 2);
        originalId = listed.last().id;
        const JournalEntry original = shop->original(originalId);
        QCOMPARE(original.number, QString("No. 1"));
        QCOMPARE(original.kasir, QString("KASIR-1"));
        QCOMPARE(original.status, JournalEntry::Status::Printed);
        QCOMPARE(original.raw, tillA.store().entry(first)->raw);
        JournalEntry copy = reprintEntry(original, "struk-b", Morning.addSecs(120));
        copy.status = JournalEntry::Status::Printed;
        PrintJournal tillB(b.path());
        QVERIFY(tillB.record(copy) > 0);
    }
    QCOMPARE(syncB.pendingCount(), 1);
    QCOMPARE(syncB.send(), 1);
    const auto shop = syncB.openServer();
    const QVector<JournalEntry> entries = shop->list({});
    QCOMPARE(entries.size(), 3);
    const JournalEntry copy = entries.first();
    QCOMPARE(copy.kasir, QString("KASIR-2"));
    QCOMPARE(copy.reprintOf, originalId);
    QCOMPARE(shop->original(copy.id).number, QString("No. 1"));
    JournalFilter onB;
    onB.kasir = "KASIR-2";
    QCOMPARE(shop->list(onB).size(), 1);
    // Sent again, as after a send whose answer was lost: stored once.
    QCOMPARE(shop->receive(*shop->entry(copy.id), 1), copy.id);
    QCOMPARE(shop->list({}).size(), 3);

    const JournalRecap recap = JournalRecap::of(*shop, Morning.date(), Morning.date());
    QCOMPARE(recap.receipts, 2);
    QCOMPARE(recap.subTotal, qint64(3000));
    QCOMPARE(recap.reprints, 1);
    QCOMPARE(recap.tills.size(), 1);
    QCOMPARE(recap.tills[0].kasir, QString("KASIR-1"));
    QCOMPARE(recap.tills[0].subTotal, qint64(3000));
    QVERIFY2(!recap.text().contains("Per mesin kasir"), qPrintable(recap.text()));
    const JournalRecap onlyB = JournalRecap::of(*shop, Morning.date(), Morning.date(), false, "KASIR-2");
    QCOMPARE(onlyB.receipts, 0);
    QCOMPARE(onlyB.reprints, 1);
}

void TestJournal::serverAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("read"); // as url() gives it back; empty: refused
    QTest::addColumn<QString>("refusal");
    QTest::newRow("full") << "postgresql://kasir@192.168.1.10:5433/jurnal"
                          << "postgresql://kasir@192.168.1.10:5433/jurnal"
                          << "";
    QTest::newRow("default port, short scheme") << " postgres://kasir@server/jurnal "
                                                << "postgresql://kasir@server:5432/jurnal"
                                                << "";
    QTest::newRow("password") << "postgresql://kasir:rahasia@server/jurnal"
                              << ""
                              << "memuat kata sandi";
    QTest::newRow("no user") << "postgresql://@server/jurnal"
                             << ""
                             << "PENGGUNA@HOST";
    QTest::newRow("no database") << "postgresql://kasir@server"
                                 << ""
                                 << "PENGGUNA@HOST";
    QTest::newRow("options") << "postgresql://kasir@server/jurnal?sslmode=disable"
                             << ""
                             << "PENGGUNA@HOST";
    QTest::newRow("other scheme") << "mysql://kasir@server/jurnal"
                                  << ""
                                  << "bukan alamat postgresql://";
}

void TestJournal::serverAddress()
{
    QFETCH(QString, url);
    QFETCH(QString, read);
    QFETCH(QString, refusal);
    try {
        QCOMPARE(JournalServer::parse(url).url(), read);
        QVERIFY2(refusal.isEmpty(), "taken");
    } catch (const AppError& e) {
        // Named, but never with its password: the message may be seen by anyone at the till.
        QVERIFY2(!refusal.isEmpty() && e.message().contains(refusal) && e.message().contains("@server") &&
                     !e.message().contains("rahasia"),
                 qPrintable(e.message()));
    }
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
    // As a profile with a code page opens the job: reset, FS . (leave the Chinese mode), ESC t.
    QTest::newRow("FS . before code page 10") << QByteArray("\x1b@\x1c.\x1bt\nTOKO\r\nisi\r\n") << 1
                                              << "\x1b@\x1c.\x1bt\nTOKO\r\n" + copy + "isi\r\n";
    QTest::newRow("no line end") << QByteArray("TOKO") << 1 << "TOKO\r\n" + copy;
    QTest::newRow("fewer lines than the title")
        << QByteArray("TOKO\r\nJl. 1") << 3 << "TOKO\r\nJl. 1\r\n" + copy;
}

void TestJournal::markRawCopy()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, titleLines);
    QFETCH(QByteArray, marked);
    QCOMPARE(::markRawCopy(raw, copyLine(Morning), titleLines), marked);
}

void TestJournal::markReceiptCopy()
{
    const ReceiptDocument doc = Receipt("No. 1", {"a"}, "1.000", "CASH");
    ReceiptDocument expected = doc;
    expected.Title = QStringList{"TOKO MAJU", "Jl. Merdeka 1", "SALINAN 16-12-2026 08:30:00"};
    QCOMPARE(::markReceiptCopy(doc, copyLine(Morning)), expected);
    QCOMPARE(::markReceiptCopy(ReceiptDocument(), "x").Title, QStringList{"x"});
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
