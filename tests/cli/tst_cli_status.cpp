/*
 * Runs kertapos-cli print against a virtual printer process or a raw socket listener, then checks
 * three things against each other: the exit code and stderr message, the Status and Reason columns
 * of the newest journal entry, and the bytes the printer received. Before each test, init writes a
 * fresh app folder holding one receipt file, and stores what the "raw" command produces for it in
 * m_raw. Printed strips status requests out of a received job so that what remains can be compared
 * with m_raw. statusField also stores a printer profile in kertapos.ini, prints through it in two
 * separate processes, and checks whether the printer ends up remembered as silent.
 */
#include "core/datafile.h"
#include "core/printerprofile.h"
#include "tests/cli/clirun.h"
#include "tests/cli/virtualprinterprocess.h"
#include "tests/rawprint/rawlistener.h"

#include <QTemporaryDir>

// What kertapos-cli print says and journals for a printer reached directly, by what the printer
// answers to status requests, compared with the bytes the printer got.
namespace {

// The three status requests, three bytes each, in the order they were asked; a refused print
// leaves exactly these 9 bytes as its only job.
const QByteArray Asked = QByteArray("\x10\x04\x01\x10\x04\x02\x10\x04\x04", 9);

// Everything the job held beyond status requests.
QByteArray Printed(QByteArray job)
{
    // Each n builds one of the three-byte requests in Asked, and every occurrence is removed, so a
    // job shaped like Asked + m_raw + Asked reduces to m_raw.
    for (int n : {1, 2, 4}) {
        job.replace(QByteArray("\x10\x04") + char(n), QByteArray());
    }
    return job;
}

// Indexes into the tab-split fields of a "journal list" line, as returned by LastEntry.
enum Column
{
    Printer = 6,
    Status = 8,
    Reason = 10
};

} // namespace

class TestCliStatus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void virtualPrinterStates_data();
    void virtualPrinterStates();
    void bytesWrittenAreNotPrinted_data();
    void bytesWrittenAreNotPrinted();
    void statusField_data();
    void statusField();

private:
    // The same paper, app folder and receipt serve both "raw" and every print, which is what lets
    // a printed job be compared with m_raw.
    QStringList Options() const { return {"--paper", "58", "--app-dir", m_dir->path(), m_file}; }
    Run Print(const QString& printer) const
    {
        return RunCli(QStringList{"print", "--printer", printer} + Options());
    }
    // The journal's newest entry, its columns.
    QStringList LastEntry() const
    {
        const Run list = RunCli({"journal", "list", "--app-dir", m_dir->path()});
        const QList<QByteArray> lines = list.out.trimmed().split('\n');
        return lines.size() < 2 ? QStringList() : QString::fromUtf8(lines[1]).split('\t');
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    // The reference bytes for m_file, built in init, with no status requests around them.
    QByteArray m_raw;
};

void TestCliStatus::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    WriteFile(m_dir->filePath("tabulasi.txt"), TabulasiTxt(true));
    WriteFile(m_dir->filePath("cfg.dat"), "1\r\n");
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU"};
    doc.Nota = QStringList{"Nota bebas"};
    doc.Footer = QStringList{"Terima kasih"};
    m_file = m_dir->filePath("struk.str");
    QVERIFY(writeDataFile(m_file, doc));
    // Runs after the app folder and receipt are written, since raw reads them; the size check
    // keeps an empty output from making later comparisons pass vacuously.
    m_raw = RunCli(QStringList{"raw"} + Options()).out;
    QVERIFY(m_raw.size() > 100);
}

void TestCliStatus::virtualPrinterStates_data()
{
    QTest::addColumn<QStringList>("printerOptions");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");

    // Exit code 0 means printed, 1 means refused with nothing sent, and 4 means sent but
    // unconfirmed; the message is expected on stderr and in the Reason column.
    QTest::newRow("ready") << QStringList{"--state", "ready"} << 0 << ""
                           << "printed";
    QTest::newRow("paper near end") << QStringList{"--state", "paper-near-end"} << 0
                                    << "Kertas printer %1 hampir habis"
                                    << "printed";
    QTest::newRow("paper out") << QStringList{"--state", "paper-out"} << 1
                               << "Kertas printer %1 habis; tidak ada yang dikirim"
                               << "failed";
    QTest::newRow("cover open") << QStringList{"--state", "cover-open"} << 1
                                << "Tutup printer %1 terbuka; tidak ada yang dikirim"
                                << "failed";
    QTest::newRow("offline") << QStringList{"--state", "offline"} << 1
                             << "Printer %1 offline; tidak ada yang dikirim"
                             << "failed";
    QTest::newRow("never answers")
        << QStringList{"--no-status"} << 4
        << "Printer \"%1\": terkirim, tidak dapat dipastikan tercetak (printer tidak "
           "menjawab status)"
        << "sent";
}

void TestCliStatus::virtualPrinterStates()
{
    QFETCH(QStringList, printerOptions);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QString, status);
    VirtualPrinterProcess printer(KERTAPOS_CLI, printerOptions << "--paper"
                                                               << "58");
    // %1 is filled only when there is a message, so the ready row expects an empty stderr and an
    // empty Reason.
    const QString expected = message.isEmpty() ? message : message.arg(printer.address());
    const Run print = Print(printer.address());
    QCOMPARE(print.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(print.err),
             expected.isEmpty() ? QString() : "kertapos-cli: " + expected + "\n");
    const QStringList entry = LastEntry();
    QCOMPARE(entry.value(Status), status);
    QCOMPARE(entry.value(Reason), expected);

    const QList<QByteArray> jobs = printer.jobs();
    // Gives the printer process's exit code and its output lines, one line per job it received.
    const auto [stopped, lines] = printer.stop();
    QCOMPARE(stopped, 0);
    if (status == "failed") {
        // Asked, refused: the logo job's connection got the requests and nothing more.
        QCOMPARE(jobs, QList<QByteArray>{Asked});
        QVERIFY2(lines.first().startsWith("job1.bin 9 byte, tidak dicetak: "), lines.first().constData());
        return;
    }
    // A print that was not refused makes two connections: the logo job first, then the receipt.
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(Printed(jobs[1]), m_raw);
    if (status == "sent") {
        // Asked once, then remembered as a printer that does not answer.
        QCOMPARE(jobs[0].left(3), Asked.left(3));
        QCOMPARE(jobs[1], m_raw);
    } else {
        // Asked before the first byte and after the last.
        QCOMPARE(jobs[1], Asked + m_raw + Asked);
    }
    // Each line reports the job's byte count and the image the virtual printer rendered from it;
    // the receipt's image must load.
    QCOMPARE(lines.mid(0, 2),
             (QList<QByteArray>{"job1.bin " + QByteArray::number(jobs[0].size()) + " byte, job1.png",
                                "job2.bin " + QByteArray::number(jobs[1].size()) + " byte, job2.png"}));
    QVERIFY(!QImage(printer.folder() + "/job2.png").isNull());
}

void TestCliStatus::bytesWrittenAreNotPrinted_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    // NotReading accepts the connection but never reads, so the writes fit into socket buffers and
    // nothing confirms them, giving exit 4. Resetting reads 100 bytes and then resets the
    // connection, giving exit 1.
    QTest::newRow("accepts, never reads") << int(RawListener::NotReading) << 4 << "sent"
                                          << "terkirim, tidak dapat dipastikan tercetak";
    QTest::newRow("reads 100 bytes, resets") << int(RawListener::Resetting) << 1 << "failed"
                                             << "memutus sambungan";
}

// A receipt small enough for the socket buffers is still not printed.
void TestCliStatus::bytesWrittenAreNotPrinted()
{
    QFETCH(int, mode);
    QFETCH(int, exitCode);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    RawListener listener{RawListener::Mode(mode)};
    const Run print = Print(listener.address());
    QCOMPARE(print.exitCode, exitCode);
    QVERIFY2(print.err.startsWith("kertapos-cli: Printer \"" + listener.address().toUtf8() + "\""),
             print.err.constData());
    QVERIFY2(print.err.contains(reason.toUtf8()), print.err.constData());
    const QStringList entry = LastEntry();
    QCOMPARE(entry.value(Status), status);
    QVERIFY2(entry.value(Reason).contains(reason), qPrintable(entry.value(Reason)));
}

void TestCliStatus::statusField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("exitCode");
    // Per print, of its two jobs: how many began with a status request.
    QTest::addColumn<QList<int>>("askedPerPrint");
    QTest::addColumn<bool>("remembered");

    // With "otomatis" and a silent printer, {1, 0} means the first print asks once and gets no
    // answer; the printer is then remembered as silent, so the second print does not ask at all.
    // "selalu" asks every time, and "mati" never asks yet still exits 4, since nothing confirms
    // the print.
    QTest::newRow("otomatis, answers") << "otomatis" << true << 0 << QList<int>{2, 2} << false;
    QTest::newRow("otomatis, silent") << "otomatis" << false << 4 << QList<int>{1, 0} << true;
    QTest::newRow("selalu, silent") << "selalu" << false << 4 << QList<int>{2, 2} << false;
    QTest::newRow("mati, answers") << "mati" << true << 4 << QList<int>{0, 0} << false;
}

// The profile's "Status printer" field, over two prints, one process each.
void TestCliStatus::statusField()
{
    QFETCH(QString, field);
    QFETCH(bool, answers);
    QFETCH(int, exitCode);
    QFETCH(QList<int>, askedPerPrint);
    QFETCH(bool, remembered);
    VirtualPrinterProcess printer(KERTAPOS_CLI, answers ? QStringList() : QStringList{"--no-status"});
    const QString ini = m_dir->filePath("kertapos.ini");
    PrinterProfile profile;
    profile.paper = "58";
    profile.connection = printer.address();
    // The optional is dereferenced, so every field in the data rows has to be a name
    // statusFromName knows.
    profile.status = *PrinterProfiles::statusFromName(field);
    PrinterProfiles(ini).store("Kasir", profile);
    // A new PrinterProfiles reading the same file shows that the status field survived the store.
    QCOMPARE(PrinterProfiles(ini).profile("Kasir").status, profile.status);

    int seen = 0;
    for (int asked : askedPerPrint) {
        // Prints by profile name, so the address and the status setting both come from
        // kertapos.ini.
        const Run print = Print("Kasir");
        QCOMPARE(print.exitCode, exitCode);
        if (exitCode == 4) {
            QVERIFY2(print.err.contains(field == "mati" ? "(status printer tidak ditanyakan)"
                                                        : "(printer tidak menjawab status)"),
                     print.err.constData());
        }
        const QList<QByteArray> jobs = printer.jobs();
        // jobs() accumulates over the printer's whole life, so this print's two jobs sit at seen
        // and seen + 1.
        QCOMPARE(jobs.size(), seen + 2);
        // Only Asked's first three bytes, the first request, are checked as a prefix of each job.
        const int began =
            int(jobs[seen].startsWith(Asked.left(3))) + int(jobs[seen + 1].startsWith(Asked.left(3)));
        QCOMPARE(began, asked);
        QCOMPARE(Printed(jobs[seen + 1]), m_raw);
        seen = jobs.size();
    }
    // True only for the "otomatis" row with a silent printer, where the first print's unanswered
    // request was written to the ini.
    QCOMPARE(PrinterProfiles(ini).isSilent(printer.address()), remembered);
    // Saving the profile forgets it: the printer is asked again.
    PrinterProfiles(ini).store("Kasir", profile);
    QVERIFY(!PrinterProfiles(ini).isSilent(printer.address()));
}

QTEST_MAIN(TestCliStatus)
#include "tst_cli_status.moc"
