/*
 * Tests the print journal by driving kertapos-cli against the test print queues. A test builds a
 * one-item receipt with SaleReceipt, prints it through Print into the fresh app folder that init
 * makes, and then reads the journal back with "journal list", "show", "recap" or "export". It
 * compares what it reads with the jobs that the capture queue (struk-raw) received, or with a
 * designed receipt rendered in-process. ShowFields, ListRows, CsvRows and RecapLine parse those
 * outputs, and Column names the list columns that tests index. Other tests cover failed and
 * waiting prints, reprints, limits and exports, two programs printing at once, and a journal that
 * is damaged, locked or not a journal.
 */
#include "cli/designedreceipt.h"
#include "core/apperror.h"
#include "core/datafile.h"
#include "journal/copymark.h"
#include "journal/journalstore.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/rasterjob.h"
#include "tests/cli/clirun.h"
#include "tests/rawprint/rawcapture.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <unistd.h>

// The print journal through kertapos-cli: every print journalled once with the bytes the test
// printer received, reprints, the day's recap, and a journal that cannot be written.
namespace {

// One sale's receipt values as strings; subTotal keeps the receipt's own formatting and may not
// parse as a number.
struct Sale
{
    QString number;
    QString subTotal; // as the receipt shows it
    QString cashBank;
};

// Price, total, Sub Total and Bayar all equal subTotal and Kembali is "0". The sale's number goes
// in the header and in the item text, so a search for it finds that one receipt.
ReceiptDocument SaleReceipt(const Sale& sale)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU", "Jl. Merdeka 1"};
    doc.Header = QStringList{sale.number, "Kasir: Ani"};
    ItemRow row;
    row[ItemRow::Nomor] = "1";
    row[ItemRow::Deskripsi] = "Pulpen " + sale.number;
    row[ItemRow::Harga] = sale.subTotal;
    row[ItemRow::Jml] = "1";
    row[ItemRow::Total] = sale.subTotal;
    doc.Items = {row};
    doc.SubTotal = sale.subTotal;
    doc.Bayar = sale.subTotal;
    doc.CashBank = sale.cashBank;
    doc.Kembali = "0";
    doc.Footer = QStringList{"Terima kasih"};
    return doc;
}

// The fields of "journal show" up to the empty line, and the receipt after it.
QMap<QString, QString> ShowFields(const QByteArray& out)
{
    QMap<QString, QString> fields;
    // Only the part before the first blank line is parsed. Each line is split at the first ": ",
    // and a later line with the same key replaces an earlier one.
    for (const QByteArray& line : out.left(out.indexOf("\n\n")).split('\n')) {
        const int colon = line.indexOf(": ");
        fields.insert(QString::fromUtf8(line.left(colon)), QString::fromUtf8(line.mid(colon + 2)));
    }
    return fields;
}

// "journal list" rows after its header line, each split into its columns.
QList<QStringList> ListRows(const QByteArray& out)
{
    QList<QStringList> rows;
    // trimmed() drops the final newline, so no empty last row appears. Output with a header only
    // yields no rows.
    const QList<QByteArray> lines = out.trimmed().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        rows << QString::fromUtf8(lines[i]).split('\t');
    }
    return rows;
}

// CSV lines after the byte order mark, each split at sep (the tests' values hold no quotes).
QList<QStringList> CsvRows(const QByteArray& out, char sep = ',')
{
    QList<QStringList> rows;
    // Without the UTF-8 byte order mark or the CRLF ending, no rows are returned, so any count
    // check on a malformed export fails.
    if (!out.startsWith("\xEF\xBB\xBF") || !out.endsWith("\r\n")) {
        return rows;
    }
    // The header line is kept as the first row; the SkipEmptyParts flag drops the empty piece
    // after the final CRLF.
    for (const QString& line : QString::fromUtf8(out.mid(3)).split("\r\n", Qt::SkipEmptyParts)) {
        rows << line.split(sep);
    }
    return rows;
}

// The recap CSV's line whose Cash/Bank reads cashBank: Jumlah Struk, Sub Total.
QPair<int, qint64> RecapLine(const QByteArray& out, const QString& cashBank)
{
    for (const QStringList& row : CsvRows(out)) {
        if (row.value(3) == cashBank) {
            // Column 3 is the Cash/Bank label, column 4 the receipt count and column 6 the summed
            // Sub Total. A missing label gives {-1, -1}, which no expected pair equals.
            return {row.value(4).toInt(), row.value(6).toLongLong()};
        }
    }
    return {-1, -1};
}

enum Column
{
    // Indexes into a "journal list" row split at tabs; only the columns these tests read are
    // named.
    Id = 0,
    Number = 2,
    Printer = 6,
    Kind = 7,
    Status = 8,
    ReprintOf = 9,
    Reason = 10
};

} // namespace

class TestCliJournal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void printJournalsOnce_data();
    void printJournalsOnce();
    void failedPrintJournalsFailed_data();
    void failedPrintJournalsFailed();
    void rawReprintAddsCopyLine();
    void designedReprintRendersCopyLine();
    void designedReprintAfterDesignRemoved();
    void unsettledPrintSettledByListing_data();
    void unsettledPrintSettledByListing();
    void listsReadOnlyFolder();
    void backupListsTheSame();
    void recapMatchesPrintedSales();
    void listLimitsAndExports();
    void concurrentProgramsLoseNothing();
    void unusableJournalKeepsPrinting_data();
    void unusableJournalKeepsPrinting();
    void commandErrors_data();
    void commandErrors();

private:
    QString Print(const Sale& sale, const QStringList& how, const QString& queue = "struk-raw");
    // Every CLI call is pointed at this test's own folder, never at a shared one.
    QStringList Dir() const { return {"--app-dir", m_dir->path()}; }
    QList<QStringList> List(const QStringList& options = {}) const
    {
        return ListRows(RunCli(QStringList{"journal", "list"} + options + Dir()).out);
    }

    // Replaced in each init(), which deletes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliJournal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    WriteFile(m_dir->filePath("tabulasi.txt"), TabulasiTxt(false));
    WriteFile(m_dir->filePath("cfg.dat"), "1\r\n");
    // The .lrf designs are copied in, so designed prints find struknt.lrf in the app folder.
    for (const QString& name : QDir(KERTAPOS_APP_DIR).entryList({"*.lrf"})) {
        QVERIFY(QFile::copy(QDir(KERTAPOS_APP_DIR).filePath(name), m_dir->filePath(name)));
    }
    // Discards jobs left by earlier tests, so each JobCount() check starts from zero.
    TakeJobs();
}

// Writes the sale's receipt and prints it; returns the data file.
QString TestCliJournal::Print(const Sale& sale, const QStringList& how, const QString& queue)
{
    const QString file = m_dir->filePath(sale.number + ".str");
    // A failed print is only warned about; the tests then judge it by what the journal recorded.
    writeDataFile(file, SaleReceipt(sale));
    const Run run = RunCli(QStringList{"print", "--printer", queue} + how + Dir() + QStringList{file});
    if (run.exitCode != 0) {
        qWarning("print: %s", run.err.constData());
    }
    return file;
}

void TestCliJournal::printJournalsOnce_data()
{
    QTest::addColumn<QStringList>("how");
    QTest::addColumn<QString>("kind");
    QTest::newRow("raw 58") << QStringList{"--paper", "58"} << "raw58";
    QTest::newRow("raw 80, free text") << QStringList{"--paper", "80", "--mode", "bebas"} << "raw80";
    QTest::newRow("designed") << QStringList{"--designed"} << "designed";
}

void TestCliJournal::printJournalsOnce()
{
    QFETCH(QStringList, how);
    QFETCH(QString, kind);
    const QString file = Print({"No. 0007", "12.500", "CASH"}, how);
    // The entry is listed only once the printer has received something.
    QTRY_VERIFY_WITH_TIMEOUT(JobCount() >= 1, 30000);
    const QList<QStringList> rows = List();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][Number], QString("No. 0007"));
    QCOMPARE(rows[0][Kind], kind);
    QCOMPARE(rows[0][Status], QString("printed"));
    QCOMPARE(rows[0][Printer], QString("struk-raw"));

    const Run show = RunCli(QStringList{"journal", "show", rows[0][Id]} + Dir());
    QCOMPARE(show.exitCode, 0);
    // The whole receipt follows, as its data file holds it.
    QFile data(file);
    QVERIFY(data.open(QIODevice::ReadOnly));
    // After the fields and a blank line comes the receipt's data file, byte for byte.
    QVERIFY(show.out.endsWith("\n\n" + data.readAll()));
    const bool bebas = how.contains("bebas");
    // Free text prints no items, yet the sale's payment is kept.
    QCOMPARE(ShowFields(show.out).value("Sub Total"), QString("12.500"));
    QCOMPARE(ShowFields(show.out).value("Item"), bebas ? QString("0") : QString("1"));
    if (kind != "designed") {
        // The raw job is the last one; the logo job comes first.
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
        const QByteArray raw = TakeJobs().last();
        QCOMPARE(ShowFields(show.out).value("Byte RAW"), QString::number(raw.size()));
        QVERIFY(raw.startsWith("TOKO MAJU\r\nJl. Merdeka 1\r\nNo. 0007"));
    } else {
        // A designed print records the design it used; with no design given, that is struknt.lrf
        // in the app folder.
        QVERIFY(ShowFields(show.out).value("Desain").endsWith("struknt.lrf"));
    }
}

void TestCliJournal::failedPrintJournalsFailed_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    // Columns: the queue, the --wait seconds, the status expected in the journal and a part of the
    // expected reason.
    QTest::newRow("stopped queue") << "struk-stopped"
                                   << "5"
                                   << "failed"
                                   << "sedang berhenti";
    QTest::newRow("queue stops with the job") << "struk-halting"
                                              << "15"
                                              << "failed"
                                              << "tertahan: printer berhenti";
    QTest::newRow("still in the queue") << "struk-dead"
                                        << "1"
                                        << "waiting"
                                        << "menunggu di antrean";
}

void TestCliJournal::failedPrintJournalsFailed()
{
    QFETCH(QString, queue);
    QFETCH(QString, wait);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    // The exit code is not checked; the journal entry carries the outcome.
    Print({"No. 0009", "1.000", "CASH"}, {"--paper", "58", "--wait", wait}, queue);
    const QList<QStringList> rows = List();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][Status], status);
    QVERIFY2(rows[0][Reason].contains(queue) && rows[0][Reason].contains(reason),
             qPrintable(rows[0][Reason]));
    // Neither is takings: a waiting print is shown apart, a failed one counted.
    const Run recap = RunCli(QStringList{"journal", "recap", "--csv"} + Dir());
    // TOTAL counts neither case: 0 receipts and 0 amount. Only a waiting print shows under
    // MENUNGGU, with 1 receipt of 1000.
    QCOMPARE(RecapLine(recap.out, "TOTAL"), qMakePair(0, qint64(0)));
    QCOMPARE(RecapLine(recap.out, "MENUNGGU"),
             status == "waiting" ? qMakePair(1, qint64(1000)) : qMakePair(0, qint64(0)));
    QCOMPARE(RecapLine(recap.out, "GAGAL").first, status == "failed" ? 1 : 0);
    // Cancelled only now: a listing settles a waiting print with what became of it.
    QProcess::execute("cancel", {"-a", queue});
    if (queue == "struk-halting") {
        QProcess::execute("cupsenable", {queue});
    }
    QCOMPARE(List().at(0).at(Status), QString("failed"));
}

void TestCliJournal::rawReprintAddsCopyLine()
{
    Print({"No. 0011", "3.000", "BANK"}, {"--paper", "80"});
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
    const QByteArray original = TakeJobs().last();
    // The original job ends with the ESC/POS cut, which the copy keeps at its end.
    QVERIFY(original.endsWith(escPosCut()));
    const QString id = List().at(0).at(Id);

    for (int round = 0; round < 2; ++round) {
        // A reprint of the reprint prints the original again, with one copy line.
        const QString of = round == 0 ? id : List().at(0).at(Id);
        const Run reprint = RunCli(QStringList{"journal", "reprint", of, "--printer", "struk-raw"} + Dir());
        QCOMPARE(reprint.err, QByteArray());
        QCOMPARE(reprint.exitCode, 0);
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
        const QByteArray copy = TakeJobs().last();
        const QList<QStringList> rows = List();
        QCOMPARE(rows.size(), 2 + round);
        QCOMPARE(rows[0][ReprintOf], id);
        QCOMPARE(rows[0][Status], QString("printed"));
        const QDateTime time = QDateTime::fromString(
            ShowFields(RunCli(QStringList{"journal", "show", rows[0][Id]} + Dir()).out).value("Waktu"),
            "yyyy-MM-dd HH:mm:ss");
        QVERIFY(time.isValid());
        // After the title's two lines.
        const int titleEnd = original.indexOf('\n', original.indexOf('\n') + 1) + 1;
        // The copy line is "SALINAN " and the journal's Waktu reformatted as dd-MM-yyyy HH:mm:ss,
        // inserted between the title and the rest of the original.
        QCOMPARE(copy, original.left(titleEnd) + "SALINAN " +
                           time.toString("dd-MM-yyyy HH:mm:ss").toLatin1() + "\r\n" + original.mid(titleEnd));
    }
    // Reprints are not takings.
    const QByteArray recap = RunCli(QStringList{"journal", "recap", "--csv"} + Dir()).out;
    // Only the original's 3.000 counts as takings; both reprints appear under CETAK ULANG.
    QCOMPARE(RecapLine(recap, "TOTAL"), qMakePair(1, qint64(3000)));
    QCOMPARE(RecapLine(recap, "CETAK ULANG").first, 2);
}

void TestCliJournal::designedReprintRendersCopyLine()
{
    const Sale sale{"No. 0012", "4.500", "CASH"};
    const QString file = Print(sale, {"--designed"});
    // A designed print is a single job, with no separate logo job.
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
    const QByteArray original = TakeJobs().last();
    const Run reprint =
        RunCli(QStringList{"journal", "reprint", List().at(0).at(Id), "--printer", "struk-raw"} + Dir());
    QCOMPARE(reprint.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
    const QByteArray copy = TakeJobs().last();

    const QStringList row = List().at(0);
    const QMap<QString, QString> fields =
        ShowFields(RunCli(QStringList{"journal", "show", row[Id]} + Dir()).out);
    const QDateTime time = QDateTime::fromString(fields.value("Waktu"), "yyyy-MM-dd HH:mm:ss");
    // The expected copy is rebuilt here: the receipt is marked with the copy line for the
    // reprint's time, rendered with the app folder's design, rasterised and wrapped as an ESC/POS
    // job. The reprint must equal it byte for byte.
    const QVector<QImage> pages = renderDesignedReceipt(markReceiptCopy(SaleReceipt(sale), copyLine(time)),
                                                        BodyMode::Tabulasi, QString(), m_dir->path())
                                      .rasterPages();
    QCOMPARE(copy, escPosPagesJob(pages.toList(), pages.first().width(), true));
    QVERIFY(copy != original);
    QCOMPARE(fields.value("Jenis"), QString("designed"));
    // The reprint is the newest row, so the original is List().at(1).
    QCOMPARE(fields.value("Salinan dari"), List().at(1).at(Id));
}

void TestCliJournal::designedReprintAfterDesignRemoved()
{
    // The shop's own design: a copy of the standard one, edited and then removed after printing.
    const QString design = m_dir->filePath("toko.lrf");
    // An unchanged copy of the standard design, so it renders what struknt.lrf renders.
    QVERIFY(QFile::copy(m_dir->filePath("struknt.lrf"), design));
    const Sale sale{"No. 0013", "7.000", "BANK"};
    Print(sale, {"--design", design});
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
    TakeJobs();
    // The file is first overwritten with text that is no design and then removed. The reprint
    // succeeds, and the test checks that it prints what the design rendered at print time.
    WriteFile(design, "<bukan desain>");
    QVERIFY(QFile::remove(design));
    const Run reprint =
        RunCli(QStringList{"journal", "reprint", List().at(0).at(Id), "--printer", "struk-raw"} + Dir());
    QVERIFY2(reprint.exitCode == 0, reprint.err.constData());
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
    const QMap<QString, QString> fields =
        ShowFields(RunCli(QStringList{"journal", "show", List().at(0).at(Id)} + Dir()).out);
    const QDateTime time = QDateTime::fromString(fields.value("Waktu"), "yyyy-MM-dd HH:mm:ss");
    // Rendered with no design path and the app folder; toko.lrf was an unchanged copy of
    // struknt.lrf, so the pages must match.
    const QVector<QImage> pages = renderDesignedReceipt(markReceiptCopy(SaleReceipt(sale), copyLine(time)),
                                                        BodyMode::Tabulasi, QString(), m_dir->path())
                                      .rasterPages();
    QCOMPARE(TakeJobs().last(), escPosPagesJob(pages.toList(), pages.first().width(), true));
}

void TestCliJournal::unsettledPrintSettledByListing_data()
{
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    // Columns: whether the print process is killed, then lpmove (which moves the queued job to
    // struk-raw so it prints) or cancel, and the status and reason expected once a listing settles
    // the entry.
    QTest::newRow("killed, then printed") << true << "lpmove"
                                          << "printed"
                                          << "";
    QTest::newRow("killed, then cancelled") << true << "cancel"
                                            << "failed"
                                            << "dibatalkan";
    QTest::newRow("--wait 0, then printed") << false << "lpmove"
                                            << "printed"
                                            << "";
    QTest::newRow("--wait 0, then cancelled") << false << "cancel"
                                              << "failed"
                                              << "dibatalkan";
}

void TestCliJournal::unsettledPrintSettledByListing()
{
    QFETCH(bool, killed);
    QFETCH(QString, then);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    const QString file = m_dir->filePath("struk.str");
    writeDataFile(file, SaleReceipt({"No. 50", "2.000", "CASH"}));
    const QStringList args =
        QStringList{"print", "--paper", "58", "--printer", "struk-dead", "--wait", killed ? "60" : "0"} +
        Dir() + QStringList{file};
    const QString journal = m_dir->filePath("jurnal.db");
    // Reads the journal read-only for the first waiting entry's job number. An AppError means the
    // journal does not exist yet, and gives 0 so the polling continues.
    const auto jobId = [&] {
        try {
            return JournalStore(journal, JournalStore::Access::Read).waiting().value(0).jobId;
        } catch (const AppError&) {
            return 0; // not made yet
        }
    };
    if (killed) {
        QProcess print;
        print.start(KERTAPOS_CLI, args);
        // Killed while it follows the job its bytes went out with.
        QTRY_VERIFY_WITH_TIMEOUT(jobId() > 0, 30000);
        print.kill();
        QVERIFY(print.waitForFinished(10000));
    } else {
        const Run run = RunCli(args);
        QVERIFY2(run.exitCode == 0, run.err.constData());
    }
    const Run listed = RunCli(QStringList{"journal", "list"} + Dir());
    QVERIFY2(listed.exitCode == 0 && listed.err.isEmpty(), listed.err.constData());
    // struk-dead holds the job, so the first listing still finds it waiting.
    QCOMPARE(ListRows(listed.out).value(0).value(Status), QString("waiting"));
    QVERIFY(jobId() > 0);
    if (then == "lpmove") {
        QCOMPARE(QProcess::execute("lpmove", {"struk-dead", "struk-raw"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(List().at(0).at(Status), status, 30000);
        // Two jobs, the logo's and the receipt's, because the whole raw print moved to the capture
        // queue.
        const QList<QByteArray> jobs = TakeJobs(); // the logo's job and the receipt's, in either order
        QVERIFY(std::any_of(jobs.begin(), jobs.end(), [](const QByteArray& job) {
            return job.startsWith("TOKO MAJU\r\nJl. Merdeka 1\r\nNo. 50");
        }));
    } else {
        QCOMPARE(QProcess::execute("cancel", {"-a", "struk-dead"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(List().at(0).at(Status), status, 30000);
    }
    const QStringList row = List().at(0);
    // Settling updates the one entry; it never adds a second.
    QCOMPARE(List().size(), 1);
    QVERIFY2(row.value(Reason).contains(reason), qPrintable(row.value(Reason)));
}

void TestCliJournal::listsReadOnlyFolder()
{
    Print({"No. 60", "1.000", "CASH"}, {"--paper", "58"});
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
    const QString journal = m_dir->filePath("jurnal.db");
    QFile file(journal);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    file.close();
    // A folder its user may read and not write: root writes anywhere, so root lists as nobody.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnly));
    QVERIFY(QFile::setPermissions(journal,
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QProcess list;
    const QStringList args = QStringList{"journal", "list"} + Dir();
    // Root ignores permission bits, so as root the listing runs as nobody to meet a folder it
    // cannot write.
    if (getuid() == 0) {
        list.start("runuser", QStringList{"-u", "nobody", "--", KERTAPOS_CLI} + args);
    } else {
        list.start(KERTAPOS_CLI, args);
    }
    QVERIFY(list.waitForFinished(30000));
    const QByteArray err = list.readAllStandardError();
    // Write access is restored before the checks, so the temporary folder can still be removed
    // when one of them fails.
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnly | QFileDevice::WriteOwner));
    QVERIFY2(list.exitCode() == 0, err.constData());
    const QList<QStringList> rows = ListRows(list.readAllStandardOutput());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][Number], QString("No. 60"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The journal's bytes must hash the same as before: listing changed nothing.
    QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
}

void TestCliJournal::backupListsTheSame()
{
    Print({"No. 70", "1.000", "CASH"}, {"--paper", "58"});
    Print({"No. 71", "2.000", "BANK"}, {"--paper", "80"});
    // The target folder must exist beforehand. A second backup to the same path must fail with
    // "sudah ada" rather than overwrite.
    const QString copy = m_dir->filePath("cadangan/jurnal-2026-12-16.db");
    QVERIFY(QDir().mkpath(m_dir->filePath("cadangan")));
    const Run backup = RunCli(QStringList{"journal", "backup", copy} + Dir());
    QVERIFY2(backup.exitCode == 0, backup.err.constData());
    const Run again = RunCli(QStringList{"journal", "backup", copy} + Dir());
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains("sudah ada"), again.err.constData());
    // The copy is a journal: moved into a folder of its own, it lists what the original lists.
    QTemporaryDir other;
    QVERIFY(QFile::copy(copy, other.filePath("jurnal.db")));
    const Run copied = RunCli(QStringList{"journal", "list", "--app-dir", other.path()});
    QCOMPARE(copied.exitCode, 0);
    // The copy, alone in another folder, must list exactly the rows the original lists.
    QCOMPARE(ListRows(copied.out), List());
    QCOMPARE(List().size(), 2);
}

void TestCliJournal::recapMatchesPrintedSales()
{
    // Sales as a cashier rings them up; the recap must find each once from what was printed.
    const QList<Sale> sales{{"No. 1", "10.000", "CASH"},   {"No. 2", "1.250.000", "Débit"},
                            {"No. 3", "7.500", "cash"},    {"No. 4", "99.999", "DÉBIT"},
                            {"No. 5", "500", "CASH"},      {"No. 6", "3.000", "QRIS"},
                            {"No. 7", "12.500,50", "QRIS"}};
    for (const Sale& sale : sales.mid(0, 4)) {
        Print(sale, {"--paper", "58"});
    }
    // Failed, then printed again from the journal: the reprint is the sale.
    Print(sales[4], {"--paper", "58"}, "struk-stopped");
    QCOMPARE(
        RunCli(QStringList{"journal", "reprint", List().first().at(Id), "--printer", "struk-raw"} + Dir())
            .exitCode,
        0);
    // Printed twice as it was: one sale. Free text: its totals all the same.
    Print(sales[5], {"--paper", "58", "--mode", "bebas"});
    Print(sales[5], {"--paper", "58", "--mode", "bebas"});
    Print(sales[6], {"--paper", "58"});

    qint64 total = 0;
    QMap<QString, QPair<int, qint64>> shares;
    for (const Sale& sale : sales) {
        // A subTotal with a comma counts as 0. Otherwise the thousands dots are removed, e.g.
        // "1.250.000" becomes 1250000.
        const bool readable = !sale.subTotal.contains(',');
        const qint64 amount = readable ? QString(sale.subTotal).remove('.').toLongLong() : 0;
        total += amount;
        auto& share = shares[sale.cashBank.toUpper()];
        ++share.first;
        share.second += amount;
    }
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    // A single --date and a one-day --from/--to range must give the same recap.
    for (const QStringList& range : {QStringList{"--date", day}, QStringList{"--from", day, "--to", day}}) {
        const Run csv = RunCli(QStringList{"journal", "recap", "--csv", "--separator", ","} + range + Dir());
        QCOMPARE(csv.exitCode, 0);
        QMap<QString, QPair<int, qint64>> found;
        // The header is skipped. Each row starts with the range's from and to dates, and TOTAL
        // ends the per-label rows.
        for (const QStringList& row : CsvRows(csv.out).mid(1)) {
            QCOMPARE(row.mid(0, 2), (QStringList{day, day}));
            if (row[3] == "TOTAL") {
                QCOMPARE(qMakePair(row[4].toInt(), row[6].toLongLong()), qMakePair(int(sales.size()), total));
                break;
            }
            found[row[3]] = {row[4].toInt(), row[6].toLongLong()};
        }
        QCOMPARE(found, shares);
        QCOMPARE(RecapLine(csv.out, "GAGAL").first, 1);
        // The note's quotes are doubled as CSV escaping requires.
        QVERIFY2(csv.out.contains("No. 7: Sub Total \"\"12.500,50\"\" tidak terbaca") &&
                     csv.out.contains("No. 6: dicetak 2 kali"),
                 csv.out.constData());
    }
    const Run text = RunCli(QStringList{"journal", "recap", "--date", day} + Dir());
    // The text recap also shows labels uppercased: DÉBIT appears and Débit does not.
    QVERIFY2(text.out.contains(QString("Jumlah struk : %1\n").arg(sales.size()).toUtf8()) &&
                 text.out.contains("DÉBIT ") && !text.out.contains("Débit"),
             text.out.constData());
    // A range with no prints must give a zero TOTAL rather than fail.
    QCOMPARE(RecapLine(RunCli(QStringList{"journal", "recap", "--from", "2001-01-01", "--to", "2001-01-31",
                                          "--csv"} +
                              Dir())
                           .out,
                       "TOTAL"),
             qMakePair(0, qint64(0)));
    // The listing filters as the window does.
    QCOMPARE(List({"--search", "PULPEN NO. 3"}).size(), 1);
    // 9 entries today: 4 prints, the failed print and its reprint, the two free-text prints and
    // No. 7.
    QCOMPARE(List({"--date", day}).size(), 9);
    QCOMPARE(List({"--date", "2001-01-01"}).size(), 0);
}

// A journal larger than a listing: the default limit, --limit, --all and the entries exported.
void TestCliJournal::listLimitsAndExports()
{
    constexpr int Count = 1005;
    const QDate first(2026, 12, 1);
    {
        JournalStore store(m_dir->filePath("jurnal.db"));
        // Turning off SQLite's synchronous writes only makes the 1005 inserts faster.
        QSqlQuery(store.database()).exec("PRAGMA synchronous=OFF");
        for (int n = 1; n <= Count; ++n) {
            ReceiptDocument doc =
                SaleReceipt({QString("No. %1").arg(n), "1.500", n == 2 ? "=1+1" : "KARTU DÉBIT"});
            JournalEntry entry =
                JournalEntry::ofReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Raw58, "p");
            // Entries 1 to 3 fall on the first day and the rest on the next. Each is n seconds
            // after 09:00, so the order follows n.
            entry.time = QDateTime(first.addDays(n <= 3 ? 0 : 1), QTime(9, 0).addSecs(n));
            entry.status = JournalEntry::Status::Printed;
            store.append(entry);
        }
    }
    const Run list = RunCli(QStringList{"journal", "list"} + Dir());
    // The default listing stops at 1000 rows, newest first (No. 1005), and says on stderr that
    // there are more and how to see them all.
    QCOMPARE(ListRows(list.out).size(), 1000);
    QCOMPARE(ListRows(list.out).first().at(Number), QString("No. %1").arg(Count));
    QVERIFY2(list.err.contains("1000") && list.err.contains("--all"), list.err.constData());
    QCOMPARE(List({"--limit", "3"}).size(), 3);
    const Run all = RunCli(QStringList{"journal", "list", "--all"} + Dir());
    QCOMPARE(ListRows(all.out).size(), Count);
    QCOMPARE(all.err, QByteArray());

    // The first day's entries, oldest first, under the Indonesian locale's separator.
    const Run exported = RunCli(
        QStringList{"journal", "export", "--from", "2026-12-01", "--to", "2026-12-01", "--csv"} + Dir(),
        "id_ID.UTF-8");
    QCOMPARE(exported.exitCode, 0);
    const QList<QStringList> rows = CsvRows(exported.out, ';');
    // The header and the first day's three entries, separated by ';' under the Indonesian locale:
    // column 2 is the number, 5 the amount, 7 Cash/Bank.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].mid(0, 3), (QStringList{"ID", "Waktu", "Nomor"}));
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(rows[n][2], QString("No. %1").arg(n));
        QCOMPARE(rows[n][5], QString("1500"));
        QCOMPARE(rows[n][7], n == 2 ? QString("'=1+1") : QString("KARTU DÉBIT"));
    }
    // Every entry plus the header: 1006 rows.
    QCOMPARE(CsvRows(RunCli(QStringList{"journal", "export", "--csv"} + Dir()).out).size(), Count + 1);
    // Without --csv the export is read like a listing: 1002 entries from the second day on.
    QCOMPARE(ListRows(RunCli(QStringList{"journal", "export", "--from", "2026-12-02"} + Dir()).out).size(),
             Count - 3);
}

void TestCliJournal::concurrentProgramsLoseNothing()
{
    constexpr int PerProgram = 4;
    const QString file = m_dir->filePath("struk.str");
    writeDataFile(file, SaleReceipt({"No. 20", "2.000", "CASH"}));
    QList<QProcess*> programs;
    for (int p = 0; p < 2; ++p) {
        // Each program prints its receipts one after the other, both at once.
        auto* program = new QProcess(this);
        QStringList script;
        for (int n = 0; n < PerProgram; ++n) {
            // "|| exit 1" ends a script at its first failing print, so a failure shows in its exit
            // code.
            script << QString(
                          "'%1' print --paper 58 --wait 0 --printer struk-raw --app-dir '%2' '%3' || exit 1")
                          .arg(KERTAPOS_CLI, m_dir->path(), file);
        }
        program->start("sh", {"-c", script.join('\n')});
        programs << program;
    }
    for (QProcess* program : programs) {
        QVERIFY(program->waitForFinished(120000));
        QCOMPARE(program->exitCode(), 0);
        QCOMPARE(program->readAllStandardError(), QByteArray());
    }
    QCOMPARE(List().size(), 2 * PerProgram);
    // 2 programs × 4 prints × 2 jobs (logo and receipt) = 16 captured jobs.
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2 * 2 * PerProgram, 60000);
}

void TestCliJournal::unusableJournalKeepsPrinting_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");
    // Set aside and started anew: the print is journalled.
    QTest::newRow("damaged") << "damaged" << 0 << "dipindahkan ke";
    QTest::newRow("locked by another program") << "locked" << 5 << "locked";
    QTest::newRow("another program's database") << "foreign" << 5 << "bukan jurnal cetak";
}

void TestCliJournal::unusableJournalKeepsPrinting()
{
    QFETCH(QString, what);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);
    const QString journal = m_dir->filePath("jurnal.db");
    // A named connection, so the test's own handle is separate and can be removed at the end.
    QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
    QSqlQuery hold;
    if (what == "locked") {
        Print({"No. 30", "1.000", "CASH"}, {"--paper", "58", "--wait", "0"});
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
        TakeJobs();
        holder.setDatabaseName(journal);
        QVERIFY(holder.open());
        hold = QSqlQuery(holder);
        // The exclusive transaction holds the lock for the whole print. Its DELETE is rolled back
        // afterwards, so the earlier entry survives.
        QVERIFY(hold.exec("BEGIN EXCLUSIVE"));
        QVERIFY(hold.exec("DELETE FROM entries"));
    } else if (what == "foreign") {
        holder.setDatabaseName(journal);
        QVERIFY(holder.open());
        // A valid database holding only an unrelated table, which the CLI must leave untouched.
        QVERIFY(QSqlQuery(holder).exec("CREATE TABLE stok (barang TEXT, jumlah INTEGER)"));
        holder.close();
    } else {
        // Patterned bytes in place of the journal, for the damaged case.
        QByteArray garbage(8192, '\0');
        for (int i = 0; i < garbage.size(); ++i) {
            garbage[i] = char(i * 7 + 3);
        }
        WriteFile(journal, garbage);
    }
    QFile before(journal);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray hash = QCryptographicHash::hash(before.readAll(), QCryptographicHash::Sha256);
    const QString file = m_dir->filePath("struk.str");
    writeDataFile(file, SaleReceipt({"No. 31", "1.000", "CASH"}));
    const Run run =
        RunCli(QStringList{"print", "--paper", "58", "--printer", "struk-raw"} + Dir() + QStringList{file});
    QCOMPARE(run.exitCode, exitCode);
    // The receipt still reaches the printer as two jobs, whatever state the journal is in.
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
    // Said once, on one line.
    QVERIFY2(run.err.startsWith("kertapos-cli: ") && run.err.contains(journal.toUtf8()) &&
                 run.err.contains(reason.toUtf8()) && run.err.count('\n') == 1,
             run.err.constData());
    if (what == "locked") {
        QVERIFY(hold.exec("ROLLBACK"));
        hold = QSqlQuery();
        holder.close();
        // The lock gone, the earlier entry is there and the print made meanwhile is not.
        QCOMPARE(List().size(), 1);
    } else if (what == "foreign") {
        QFile after(journal);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(after.readAll(), QCryptographicHash::Sha256), hash);
    } else {
        QCOMPARE(QDir(m_dir->path()).entryList({"jurnal.db.rusak-*"}).size(), 1);
        QCOMPARE(List().size(), 1);
        QCOMPARE(List().at(0).at(Number), QString("No. 31"));
    }
    // The handle is dropped before removeDatabase, so the connection is no longer in use when it
    // is removed.
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("holder");
}

void TestCliJournal::commandErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Only this row runs on a folder without a journal, and it expects exit 2; every other error
    // is exit 1.
    QTest::newRow("no journal yet") << QStringList{"journal", "list"} << 2 << "jurnal cetak belum ada";
    QTest::newRow("no such entry") << QStringList{"journal", "show", "99"} << 1 << "tidak ada struk #99";
    QTest::newRow("id not a number") << QStringList{"journal", "show", "x"} << 1
                                     << "ID harus bilangan bulat positif";
    QTest::newRow("bad date") << QStringList{"journal", "recap", "--date", "16-12-2026"} << 1 << "YYYY-MM-DD";
    QTest::newRow("range backwards") << QStringList{"journal",    "recap", "--from",
                                                    "2026-12-02", "--to",  "2026-12-01"}
                                     << 1 << "--from 2026-12-02 lebih akhir";
    QTest::newRow("date and range") << QStringList{"journal",    "export", "--date",
                                                   "2026-12-02", "--to",   "2026-12-03"}
                                    << 1 << "--date tidak dapat digabung";
    QTest::newRow("separator of two") << QStringList{"journal", "recap", "--csv", "--separator", ";;"} << 1
                                      << "--separator harus satu tanda";
    QTest::newRow("limit not positive")
        << QStringList{"journal", "list", "--limit", "0"} << 1 << "--limit harus bilangan bulat positif";
    QTest::newRow("limit and all") << QStringList{"journal", "list", "--limit", "5", "--all"} << 1
                                   << "--all tidak dapat digabung";
    QTest::newRow("reprint without printer")
        << QStringList{"journal", "reprint", "1"} << 1 << "--printer wajib";
    QTest::newRow("unknown") << QStringList{"journal", "hapus"} << 1
                             << "perintah journal tidak dikenal: hapus";
}

void TestCliJournal::commandErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Every row but the no-journal one needs a journal, so a print makes one first.
    if (exitCode != 2) {
        Print({"No. 40", "1.000", "CASH"}, {"--paper", "58", "--wait", "0"});
    }
    const Run run = RunCli(args + Dir());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.startsWith("kertapos-cli: ") && run.err.contains(message.toUtf8()), run.err.constData());
    QCOMPARE(run.out, QByteArray());
}

QTEST_MAIN(TestCliJournal)
#include "tst_cli_journal.moc"
