#include "core/apperror.h"
#include "core/datafile.h"
#include "journal/copymark.h"
#include "journal/journalcsv.h"
#include "journal/journalrecap.h"
#include "journal/journalstore.h"
#include "journal/printjournal.h"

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
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folderIsFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage bytes") << QByteArray(4096, '\x5a') << false << "not a database";
    QTest::newRow("folder is a file") << QByteArray() << true << "tidak dapat dibuat";
}

void TestJournal::unusableJournal()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folderIsFile);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString folder = dir.path();
    if (folderIsFile) {
        folder = dir.filePath("kerja");
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QFile file(dir.filePath("jurnal.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PrintJournal journal(folder);
    const JournalEntry entry = Entry(Receipt("No. 1", {}, "", "CASH"), Morning);
    QCOMPARE(journal.record(entry), 0);
    const QString problem = journal.takeProblem();
    QVERIFY2(problem.contains(PrintJournal::FileIn(folder)) && problem.contains(reason), qPrintable(problem));
    // Said once: the next failures stay quiet.
    QCOMPARE(journal.record(entry), 0);
    QVERIFY(journal.takeProblem().isEmpty());
    if (!folderIsFile) {
        QCOMPARE(QFile(dir.filePath("jurnal.db")).size(), qint64(content.size()));
    }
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
