/*
 * Runs the kertapos-cli `raw`, `print` and `render` commands as a child process through `RunCli`
 * and checks their exit code, stdout and stderr. Each test first calls `prepare`, which writes a
 * receipt file, a tabulation layout, an auto-cutter flag and a logo into one temporary app
 * directory. The expected bytes come from the worked examples or from another CLI run given
 * different options. Jobs sent to the test printer queue are counted and collected through
 * `JobCount` and `TakeJobs`. A raw socket printer is stood in for by `RawListener`, and driver
 * output is read from the capture directory.
 */
#include "cli/designedreceipt.h"
#include "core/appfiles.h"
#include "core/datafile.h"
#include "core/printerprofile.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/printraw.h"
#include "rawprint/rasterjob.h"
#include "tests/cli/clirun.h"
#include "tests/core/qrisexamples.h"
#include "tests/rawprint/capturedjobs.h"
#include "tests/rawprint/escpos/workedexamples.h"
#include "tests/rawprint/paper/paperprobe.h"
#include "tests/rawprint/rawcapture.h"
#include "tests/rawprint/rawlistener.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// kertapos-cli raw and print, run as a separate process; print goes to the test printer.
using namespace WorkedExamples;
using namespace QrisExamples;

// Each private slot is one Qt Test function; slots named with `_data` supply the rows for the slot
// of the same name.
class TestCliRaw : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function, so each test starts from the same state.
    void init();
    void rawWorkedExamples_data();
    void rawWorkedExamples();
    void rawBebas();
    void openedPrintsAsRecalculated_data();
    void openedPrintsAsRecalculated();
    void print();
    void printDirect();
    void printFollowsJob_data();
    void printFollowsJob();
    void printDesigned_data();
    void printDesigned();
    void printDesignedThroughDriver();
    void printDesignedImageCommand();
    void printProfiles_data();
    void printProfiles();
    void storedProfile();
    void columns48();
    void qrFromPaper_data();
    void qrFromPaper();
    void errors_data();
    void errors();

private:
    // The worked-example receipt as typed: prices, quantities and discounts, nothing computed.
    void prepare(bool potShown, bool autoCutter, bool printLogo = false);

    // Lives as long as the test object, so every test writes into the same directory and `prepare`
    // overwrites the files each time.
    QTemporaryDir m_dir;
    // Path of the receipt file `struk.str` that `prepare` writes; most commands take it as their
    // last argument.
    QString m_file;
    // Path of the 30×12 logo image, kept so tests can load it and build the expected raster job.
    QString m_logo;
};

void TestCliRaw::prepare(bool potShown, bool autoCutter, bool printLogo)
{
    // The tabulation layout depends on whether the discount column is shown, which changes the
    // expected item block.
    WriteFile(m_dir.filePath("tabulasi.txt"), TabulasiTxt(potShown));
    // The flag written here decides whether the cut command is appended; tests expect
    // `escPosCut()` only when `autoCutter` is true.
    WriteFile(m_dir.filePath("cfg.dat"), autoCutter ? "1\r\n" : "0\r\n");
    // An all-black logo, so its raster bytes are fixed for comparison.
    QImage logo(30, 12, QImage::Format_RGB32);
    logo.fill(Qt::black);
    m_logo = m_dir.filePath("logo.png");
    QVERIFY(logo.save(m_logo));

    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU"};
    doc.Nota = QStringList{"Nota bebas", "baris dua"};
    // `row` is a by-value copy, so clearing it leaves the worked-example rows untouched.
    for (ItemRow row : {Pulpen(), Kertas()}) {
        // Clears every column from `Total` onward, so the file stores only what was typed and
        // `--recalc` (or reading the file) must derive the rest.
        for (int c = ItemRow::Total; c < ItemRow::ColumnCount; ++c) {
            row[c].clear();
        }
        doc.Items.append(row);
    }
    // The amount paid, stored as text the way the file holds it.
    doc.Bayar = "150.000";
    doc.Footer = QStringList{"Terima kasih"};
    doc.FileLogo = m_logo;
    // Only when this is set does `print` send the logo as a separate first job.
    doc.PrintLogoRAW = printLogo;
    m_file = m_dir.filePath("struk.str");
    QVERIFY(writeDataFile(m_file, doc));
}

void TestCliRaw::init()
{
    // Collects any jobs left over from earlier tests, so `JobCount()` counts only this test's
    // jobs.
    TakeJobs();
}

void TestCliRaw::rawWorkedExamples_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("potShown");
    QTest::addColumn<bool>("autoCutter");
    // Covers both paper widths, each with the discount shown and hidden and with the cutter on and
    // off, four rows in all.
    QTest::newRow("58 discount shown") << "58" << true << false;
    QTest::newRow("58 discount hidden, cut") << "58" << false << true;
    QTest::newRow("80 discount shown, cut") << "80" << true << true;
    QTest::newRow("80 discount hidden") << "80" << false << false;
}

void TestCliRaw::rawWorkedExamples()
{
    QFETCH(QString, paper);
    QFETCH(bool, potShown);
    QFETCH(bool, autoCutter);
    prepare(potShown, autoCutter);

    // `--recalc` recomputes the cleared totals; `raw` writes the printer bytes to stdout.
    const Run run = RunCli({"raw", "--paper", paper, "--recalc", "--app-dir", m_dir.path(), m_file});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Expected output is the title, then the tabulation block for this paper and discount setting,
    // then the footer, all as printer lines.
    const QByteArray expected =
        Lines(QStringList{"TOKO·MAJU"} + TabulasiBlock(paper, potShown) + QStringList{"Terima·kasih"}).join();
    // The cut command is the only difference the cutter flag makes, and it comes at the very end.
    QCOMPARE(run.out, expected + (autoCutter ? escPosCut() : QByteArray()));
}

void TestCliRaw::rawBebas()
{
    prepare(true, false);
    // In `bebas` mode the free-text Nota lines replace the item table, so neither item appears.
    const Run run = RunCli({"raw", "--paper", "80", "--mode", "bebas", "--app-dir", m_dir.path(), m_file});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, Lines({"TOKO·MAJU", "Nota·bebas", "baris·dua", "Terima·kasih"}).join());
}

void TestCliRaw::openedPrintsAsRecalculated_data()
{
    QTest::addColumn<QString>("paper");
    QTest::newRow("58") << "58";
    QTest::newRow("80") << "80";
}

// The 80 mm layout prints cells that the file does not store: reading derives them.
void TestCliRaw::openedPrintsAsRecalculated()
{
    QFETCH(QString, paper);
    prepare(true, false);
    const QString sample = m_dir.filePath("contoh.str");
    // The `sample` command writes the example receipt that the rest of this test prints.
    QCOMPARE(RunCli({"sample", sample}).exitCode, 0);
    const QStringList options{"--paper", paper, "--app-dir", m_dir.path(), sample};
    const Run opened = RunCli(QStringList{"raw"} + options);
    QCOMPARE(opened.exitCode, 0);
    // Reading the file already derives the stored-out cells, so output without `--recalc` must
    // equal output with it.
    QCOMPARE(opened.out, RunCli(QStringList{"raw", "--recalc"} + options).out);
    QVERIFY(opened.out.contains("BUKU TULIS PAPERLINE"));
    // The 58 row short-circuits here; only the 80 mm layout must show the derived quantity, price
    // and total on one line.
    QVERIFY(paper == "58" || opened.out.contains("PAPERLINE  4.000 100    400.000\r\n"));
}

void TestCliRaw::print()
{
    prepare(true, true, true);
    const QStringList options{"--paper", "80", "--recalc", "--app-dir", m_dir.path(), m_file};
    const Run raw = RunCli(QStringList{"raw"} + options);
    // The queue name comes from the environment, so the test runs against whatever raw queue the
    // setup created.
    const Run print =
        RunCli(QStringList{"print", "--printer", qEnvironmentVariable("KERTAPOS_RAW_QUEUE")} + options);
    QCOMPARE(print.err, QByteArray());
    QCOMPARE(print.exitCode, 0);
    // Delivery through the queue is asynchronous, so this waits up to 30 s for both jobs.
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
    const QImage logo(m_logo);
    // With the logo enabled, print sends two jobs: the logo as a raster page 576 dots wide for 80
    // mm, then the same bytes `raw` produced.
    QCOMPARE(TakeJobs(), (QList<QByteArray>{escPosRasterPage(&logo, 576), raw.out}));
}

// A raw socket printer gets the same two jobs, and the command ends once they are written; one
// that never answers status is asked once, and the receipt is only sent.
void TestCliRaw::printDirect()
{
    prepare(true, true, true);
    const QStringList options{"--paper", "58", "--app-dir", m_dir.path(), m_file};
    const Run raw = RunCli(QStringList{"raw"} + options);
    RawListener listener;
    // The listener's address is given as the printer, so the CLI opens a socket instead of using a
    // queue.
    const Run print = RunCli(QStringList{"print", "--printer", listener.address()} + options);
    // The receipt was sent but the listener never answers the status request, so the command
    // reports it could not confirm printing.
    QCOMPARE(print.err,
             "kertapos-cli: Printer \"" + listener.address().toUtf8() +
                 "\": terkirim, tidak dapat dipastikan tercetak (printer tidak menjawab status)\n");
    // Exit code 4 marks that case: sent but not confirmed, unlike the hard failures below, which
    // exit with 1.
    QCOMPARE(print.exitCode, 4);
    QTRY_COMPARE(listener.jobs().size(), 2);
    const QImage logo(m_logo);
    // The status request goes out ahead of the logo. The logo is 384 dots wide because this run
    // uses 58 mm paper.
    QCOMPARE(listener.jobs(), (QList<QByteArray>{"\x10\x04\x01" + escPosRasterPage(&logo, 384), raw.out}));
    // A socket printer bypasses the test queue, so the queue sees no job.
    QCOMPARE(JobCount(), 0);

    // Port 1 on localhost has no listener, so the connection is refused before anything is sent.
    const Run refused = RunCli(QStringList{"print", "--printer", "tcp://127.0.0.1:1"} + options);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.startsWith("kertapos-cli: Printer \"tcp://127.0.0.1:1\": tidak dapat dihubungi: "
                                    "sambungan ditolak"),
             refused.err.constData());
    // A device path is a printer too; this one takes no bytes.
    const Run full = RunCli(QStringList{"print", "--printer", "/dev/full"} + options);
    // On Linux, writes to `/dev/full` fail with "no space left", so sending stops partway and the
    // command exits with 1.
    QCOMPARE(full.exitCode, 1);
    QVERIFY2(full.err.startsWith("kertapos-cli: Printer \"/dev/full\": pengiriman terhenti: "),
             full.err.constData());
}

void TestCliRaw::printFollowsJob_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("wait");
    // `wait` is passed as `--wait`, and the exit code and message show how the CLI follows the job
    // after submitting it.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("printed") << "struk-raw"
                             << "5" << 0 << "";
    // The job cannot leave this queue, so after the wait it is reported as still queued, with exit
    // code 3.
    QTest::newRow("device port closed") << "struk-dead"
                                        << "1" << 3 << "menunggu di antrean";
    QTest::newRow("queue stops with the job") << "struk-halting"
                                              << "15" << 1 << "tertahan: printer berhenti";
    QTest::newRow("stopped queue") << "struk-stopped"
                                   << "5" << 1 << "sedang berhenti";
    QTest::newRow("queue rejects jobs") << "struk-rejecting"
                                        << "5" << 1 << "tidak menerima pekerjaan cetak";
    // The same queue with `--wait 0`: the job is not followed, so the command succeeds silently.
    QTest::newRow("not followed") << "struk-dead"
                                  << "0" << 0 << "";
}

void TestCliRaw::printFollowsJob()
{
    QFETCH(QString, queue);
    QFETCH(QString, wait);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    prepare(true, false);

    const Run run = RunCli(
        {"print", "--paper", "58", "--printer", queue, "--wait", wait, "--app-dir", m_dir.path(), m_file});
    // Removes whatever the row left in the queue, so later rows and tests find it empty.
    QProcess::execute("cancel", {"-a", queue});
    if (queue == "struk-halting") {
        // The queue stopped itself; the stopped queue stays stopped for the other tests.
        QProcess::execute("cupsenable", {queue});
    }
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    if (message.isEmpty()) {
        QCOMPARE(run.err, QByteArray());
    } else {
        // Failures are one line that names the queue.
        QVERIFY2(run.err.startsWith("kertapos-cli: Printer \"" + queue.toUtf8() + "\"") &&
                     run.err.count('\n') == 1,
                 run.err.constData());
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    }
    if (exitCode == 3) {
        // The job is named so that it can be found in the queue.
        QVERIFY2(QRegularExpression("pekerjaan cetak \\d+ menunggu di antrean").match(run.err).hasMatch(),
                 run.err.constData());
    }
    if (queue == "struk-raw") {
        // Only the working queue delivers, and its two jobs are awaited here so that the next test
        // does not count them.
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
    }
}

void TestCliRaw::printDesigned_data()
{
    QTest::addColumn<QStringList>("design");
    QTest::addColumn<int>("body");
    QTest::addColumn<bool>("autoCutter");

    QTest::newRow("standard tabulasi, cut") << QStringList{"--designed"} << int(BodyMode::Tabulasi) << true;
    QTest::newRow("standard bebas") << QStringList{"--designed", "--mode", "bebas"} << int(BodyMode::Bebas)
                                    << false;
    // A bare `.lrf` name is rewritten to a path in the temporary directory before the run.
    QTest::newRow("design file, cut")
        << QStringList{"--design", "struknt1ln.lrf", "--mode", "bebas"} << int(BodyMode::Bebas) << true;
    // Pictures have no text columns: the text layout options are taken and change nothing.
    QTest::newRow("standard, 32 columns, code page")
        << QStringList{"--designed", "--columns", "32", "--codepage", "cp858"} << int(BodyMode::Tabulasi)
        << true;
    QTest::newRow("design file, 48 columns")
        << QStringList{"--design", "struknt1ln.lrf", "--mode", "bebas", "--columns", "48"}
        << int(BodyMode::Bebas) << false;
}

// The designed receipt on a queue without a driver arrives as ESC/POS raster, never as PDF.
void TestCliRaw::printDesigned()
{
    QFETCH(QStringList, design);
    QFETCH(int, body);
    QFETCH(bool, autoCutter);
    prepare(true, autoCutter);
    // The design files are copied into the temporary app directory. The old copy is removed first
    // because `QFile::copy` does not overwrite an existing file.
    for (const QString& name : QDir(KERTAPOS_APP_DIR).entryList({"*.lrf"})) {
        QFile::remove(m_dir.filePath(name));
        QVERIFY(QFile::copy(QDir(KERTAPOS_APP_DIR).filePath(name), m_dir.filePath(name)));
    }
    // Turns, for example, `struknt1ln.lrf` into the full path inside `m_dir`, so `design.at(1)`
    // below is that path.
    design.replaceInStrings(QRegularExpression("^(.*\\.lrf)$"), m_dir.filePath("\\1"));

    const Run run = RunCli(QStringList{"print", "--printer", qEnvironmentVariable("KERTAPOS_RAW_QUEUE"),
                                       "--app-dir", m_dir.path(), m_file} +
                           design);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
    const QByteArray job = TakeJobs().at(0);

    const QString designFile = design.contains("--design") ? design.at(1) : QString();
    ReceiptDocument doc;
    QCOMPARE(readExistingDataFile(m_file, doc), DataFileOutcome::Read);
    // Renders the same receipt in process to learn how many raster rows the printer should receive
    // in total.
    const QVector<QImage> pages =
        renderDesignedReceipt(doc, BodyMode(body), designFile, m_dir.path()).rasterPages();
    int pageRows = 0;
    for (const QImage& page : pages) {
        QVERIFY(page.width() == 384 || page.width() == 576);
        pageRows += page.height();
    }
    QVERIFY(pageRows > 0);
    QVERIFY(job.startsWith("\x1b@"));
    QVERIFY(!job.contains("%PDF"));
    // Skips the two initialisation bytes at the start of the job.
    int at = 2;
    int rows = 0;
    // Walks each `GS v 0` band: four command bytes, then the width in bytes and the height in
    // rows, each two bytes little-endian.
    while (job.mid(at, 4) == QByteArray("\x1dv0\x00", 4)) {
        // For example, a 384-dot page gives width bytes 0x30 0x00, so width is 48 bytes and `48 *
        // 8 = 384`.
        const int width = quint8(job[at + 4]) | quint8(job[at + 5]) << 8;
        const int height = quint8(job[at + 6]) | quint8(job[at + 7]) << 8;
        QCOMPARE(width * 8, pages.first().width());
        rows += height;
        // Jumps past the 8 header bytes and the `width * height` bytes of bitmap data to the next
        // band.
        at += 8 + width * height;
    }
    // The bands may split the picture differently from the pages, so only the row totals are
    // compared.
    QCOMPARE(rows, pageRows);
    // After the last band only the cut may follow, and only when the cutter is on.
    QCOMPARE(job.mid(at), autoCutter ? escPosCut() : QByteArray());
}

// A queue with a driver gets the drawn pages through it, as from the preview.
void TestCliRaw::printDesignedThroughDriver()
{
    prepare(true, true);
    // Old capture files are deleted, so the single file awaited below comes from this run.
    const QDir capture(qEnvironmentVariable("KERTAPOS_DRIVER_CAPTURE"));
    for (const QString& name : capture.entryList({"job-*.bin"})) {
        QFile::remove(capture.filePath(name));
    }
    const Run run = RunCli({"print", "--designed", "--printer", qEnvironmentVariable("KERTAPOS_DRIVER_QUEUE"),
                            "--app-dir", KERTAPOS_APP_DIR, m_file});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(capture.entryList({"job-*.bin"}).size(), 1, 30000);
    QFile job(capture.filePath(capture.entryList({"job-*.bin"}).at(0)));
    QVERIFY(job.open(QIODevice::ReadOnly));
    const QByteArray bytes = job.readAll();
    // The driver's own printer language: a page of raster, not the PDF it was handed.
    QVERIFY2(bytes.size() > 1000, QByteArray::number(bytes.size()).constData());
    QVERIFY(bytes.startsWith("\x1b@"));
    QVERIFY(!bytes.contains("%PDF"));
    // The job went through the driver queue, so the raw queue stays empty.
    QCOMPARE(JobCount(), 0);
}

void TestCliRaw::printProfiles_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("logoStart");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Only the first four bytes are taken: this prefix marks a logo job that starts with
    // initialisation and the raster command.
    const QByteArray gsv0("\x1b@\x1dv0", 4);
    QTest::newRow("full cut") << QStringList{"--cut", "full"} << gsv0 << QByteArray()
                              << QByteArray("\x1d\x56\x41\x18");
    // A feed of 4 lines is sent before the partial cut; the feed count 4 appears as its own byte.
    QTest::newRow("partial cut after 4 lines") << QStringList{"--cut", "partial", "--feed", "4"} << gsv0
                                               << QByteArray() << QByteArray("\x1b\x64\x04\x1d\x56\x42\x18");
    QTest::newRow("no cut") << QStringList{"--cut", "none"} << gsv0 << QByteArray() << QByteArray();
    QTest::newRow("classic cut by name, drawer pin 2")
        << QStringList{"--cut", "classic", "--drawer", "2"} << gsv0 << QByteArray()
        << escPosCut() + QByteArray("\x1b\x70\x00\x19\xfa", 5);
    QTest::newRow("drawer pin 5, no cut") << QStringList{"--drawer", "5", "--cut", "none"} << gsv0
                                          << QByteArray() << QByteArray("\x1b\x70\x01\x19\xfa");
    QTest::newRow("drawer off") << QStringList{"--drawer", "off"} << gsv0 << QByteArray() << escPosCut();
    QTest::newRow("cp858") << QStringList{"--codepage", "cp858"} << gsv0
                           << QByteArray("\x1b\x40\x1c\x2e\x1b\x74\x13") << escPosCut();
    // The code page number 32 is sent as byte 0x20. With `--fs-dot off`, no `FS .` comes before
    // it.
    QTest::newRow("cp1252 as ESC t 32, no FS .")
        << QStringList{"--codepage", "CP1252", "--codepage-number", "32", "--fs-dot", "off"} << gsv0
        << QByteArray("\x1b\x40\x1b\x74\x20") << escPosCut();
    // UTF-8 sends no code-page commands at all, even with `FS .` turned on.
    QTest::newRow("FS . on, utf8: nothing")
        << QStringList{"--fs-dot", "ON"} << gsv0 << QByteArray() << escPosCut();
    QTest::newRow("utf8") << QStringList{"--codepage", "utf8"} << gsv0 << QByteArray() << escPosCut();
    QTest::newRow("logo as ESC * 24-dot")
        << QStringList{"--image", "escstar"} << QByteArray("\x1b@\x1b\x33\x18\x1b*\x21") << QByteArray()
        << escPosCut();
    QTest::newRow("logo as GS ( L") << QStringList{"--image", "gsl"} << QByteArray("\x1b@\x1d(L")
                                    << QByteArray() << escPosCut();
    QTest::newRow("no logo") << QStringList{"--image", "none"} << QByteArray("\x1b@") << QByteArray()
                             << escPosCut();
}

// What the printer receives for each profile field given on the command line: the logo job with the
// image command, then the receipt text (ASCII: the same under any code page) with the profile's
// commands around it.
void TestCliRaw::printProfiles()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, logoStart);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    prepare(true, true, true);
    const QStringList common{"--paper", "58", "--recalc", "--app-dir", m_dir.path(), m_file};
    // The receipt text with no trailing commands, used as the middle part of every expected job.
    const Run plain = RunCli(QStringList{"raw", "--cut", "none"} + common);
    QCOMPARE(plain.exitCode, 0);

    const Run raw = RunCli(QStringList{"raw"} + options + common);
    QCOMPARE(raw.err, QByteArray());
    // The profile options only add bytes before and after the text and never change the text,
    // because the text is ASCII.
    QCOMPARE(raw.out, before + plain.out + after);
    const Run print = RunCli(QStringList{"print", "--printer", qEnvironmentVariable("KERTAPOS_RAW_QUEUE")} +
                             options + common);
    QCOMPARE(print.err, QByteArray());
    QCOMPARE(print.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
    const QList<QByteArray> jobs = TakeJobs();
    QVERIFY2(jobs.at(0).startsWith(logoStart), jobs.at(0).left(12).toHex(' ').constData());
    // A prefix of only two bytes means no logo, so that job must hold nothing else.
    QVERIFY(logoStart.size() > 2 || jobs.at(0) == logoStart);
    QCOMPARE(jobs.at(1), before + plain.out + after);
}

// A profile stored for the printer takes effect without options; --profile starts raw from it and
// options override single fields.
void TestCliRaw::storedProfile()
{
    prepare(true, true);
    const QString queue = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
    const QStringList common{"--paper", "80", "--recalc", "--app-dir", m_dir.path(), m_file};
    const QByteArray plain = RunCli(QStringList{"raw"} + common).out;
    QVERIFY(plain.endsWith(escPosCut()));
    // The default bytes minus the cut: the bare text that `--cut none` should give.
    const QByteArray text = plain.chopped(escPosCut().size());

    PrinterProfile profile;
    profile.cut = PrinterProfile::Cut::Partial;
    profile.drawer = PrinterProfile::Drawer::Pin5;
    profile.columns80 = 48;
    // The profile is stored in the temporary app directory's ini file under the queue's name,
    // which is how `print` finds it.
    PrinterProfiles(m_dir.filePath("kertapos.ini")).store(queue, profile);

    const Run print = RunCli(QStringList{"print", "--printer", queue} + common);
    QCOMPARE(print.err, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
    // The second job is the receipt; the first is the logo, taken here only to empty the queue.
    const QByteArray job = TakeJobs().at(1);
    // A partial cut, then the pin 5 drawer pulse, with the same bytes as the matching rows in
    // `printProfiles_data`.
    QVERIFY(job.endsWith("\x1d\x56\x42\x18\x1b\x70\x01\x19\xfa"));
    QVERIFY(job.contains(QByteArray(48, '-')));
    QCOMPARE(RunCli(QStringList{"raw", "--profile", queue} + common).out, job);
    // Overriding each stored field with its default value gives back the default bytes.
    QCOMPARE(RunCli(QStringList{"raw", "--profile", queue, "--columns", "42", "--drawer", "off", "--cut",
                                "classic"} +
                    common)
                 .out,
             plain);
    // Without --profile raw knows no printer: the default bytes.
    QCOMPARE(RunCli(QStringList{"raw"} + common).out, plain);
    QCOMPARE(RunCli(QStringList{"raw", "--cut", "none"} + common).out, text);
}

// 48 columns have room for a 3-digit quantity; 42 columns keep it apart from the price by moving
// the price into the description's room.
void TestCliRaw::columns48()
{
    prepare(true, false);
    const QString sample = m_dir.filePath("contoh.str");
    QCOMPARE(RunCli({"sample", sample}).exitCode, 0);
    const QStringList common{"--paper", "80", "--app-dir", m_dir.path(), sample};
    // At the default 42 columns, the quantity 100 sits next to the price, which has moved into the
    // description's room.
    QVERIFY(RunCli(QStringList{"raw"} + common).out.contains("PAPERLINE  4.000 100    400.000\r\n"));
    const QByteArray wide = RunCli(QStringList{"raw", "--columns", "48"} + common).out;
    // At 48 columns the quantity has its own field, padded apart from the price and the total.
    QVERIFY2(wide.contains("     4.000  100      400.000\r\n"), wide.constData());
    QCOMPARE(RunCli(QStringList{"raw", "--columns", "42"} + common).out,
             RunCli(QStringList{"raw"} + common).out);
    QCOMPARE(RunCli({"raw", "--columns", "32", "--paper", "58", "--app-dir", m_dir.path(), sample}).out,
             RunCli({"raw", "--paper", "58", "--app-dir", m_dir.path(), sample}).out);
}

void TestCliRaw::qrFromPaper_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("throughRender");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("text, native, raw --png")
        << QStringList{"--paper", "58", "--qr", "https://toko-maju.example/nota/001"} << false
        << QByteArray("https://toko-maju.example/nota/001");
    QTest::newRow("text, ESC * image, render")
        << QStringList{"--paper", "80", "--qr", "TOKO MAJU", "--qr-mode", "image", "--image", "escstar"}
        << true << QByteArray("TOKO MAJU");
    QTest::newRow("QRIS, GS ( L image, cp850, 48 columns, raw --png")
        << QStringList{"--paper", "80",  "--qris",     kStatic, "--qr-mode", "image",
                       "--image", "gsl", "--codepage", "cp850", "--columns", "48"}
        << false << QByteArray();
    // QRIS rows leave `payload` empty; the test then checks the amount and CRC instead of exact
    // text.
    QTest::newRow("QRIS, native, render")
        << QStringList{"--paper", "58", "--qris", kStatic} << true << QByteArray();
}

// The QR code a phone reads from the drawn paper; a QRIS code carries the receipt's Sub Total and a
// CRC that holds when computed apart.
void TestCliRaw::qrFromPaper()
{
    QFETCH(QStringList, options);
    QFETCH(bool, throughRender);
    QFETCH(QByteArray, payload);
    prepare(true, false, true);
    const QString png = m_dir.filePath("kertas.png");
    QFile::remove(png);
    const QStringList common = options + QStringList{"--recalc", "--app-dir", m_dir.path(), m_file};
    // One path sends the `raw` stream through `render`; the other has `raw --png` draw the paper
    // directly.
    if (throughRender) {
        const Run raw = RunCli(QStringList{"raw"} + common);
        QCOMPARE(raw.exitCode, 0);
        const QString stream = m_dir.filePath("job.bin");
        WriteFile(stream, raw.out);
        // `options.at(1)` is the paper size, because every row starts with `--paper`.
        const Run render = RunCli({"render", "--paper", options.at(1), "--png", png, stream});
        QCOMPARE(render.err, QByteArray());
        QCOMPARE(render.exitCode, 0);
    } else {
        const Run run = RunCli(QStringList{"raw", "--png", png} + common);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // With `--png`, raw writes only the image and nothing to stdout.
        QCOMPARE(run.out, QByteArray());
    }
    const QImage paper(png);
    // Paper is 384 dots wide for 58 mm and 576 dots wide for 80 mm.
    QCOMPARE(paper.width(), options.at(1) == "58" ? 384 : 576);
    const QByteArray decoded = DecodeQr(paper);
    if (!payload.isEmpty()) {
        QCOMPARE(decoded, payload);
        return;
    }
    // Sub Total of the recalculated worked example: 127.800.
    QVERIFY2(decoded.startsWith("000201010212") && decoded.contains("5406127800"), decoded.constData());
    // The code ends with the CRC tag `6304` and four hex digits.
    QCOMPARE(decoded.right(8).left(4), QByteArray("6304"));
    // The CRC covers everything before its four digits, including the `6304` tag itself.
    QCOMPARE(decoded.right(4).toUInt(nullptr, 16), uint(referenceCrc(decoded.chopped(4))));
}

// Designed pages take the image command of the printer's profile, as the logo does.
void TestCliRaw::printDesignedImageCommand()
{
    prepare(true, false);
    const Run run =
        RunCli({"print", "--designed", "--image", "gsl", "--printer",
                qEnvironmentVariable("KERTAPOS_RAW_QUEUE"), "--app-dir", KERTAPOS_APP_DIR, m_file});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
    const QByteArray job = TakeJobs().at(0);
    // The designed pages use `GS ( L` as the profile asks, and no `GS v 0` raster.
    QVERIFY(job.startsWith("\x1b@\x1d(L"));
    QVERIFY(!job.contains(QByteArray("\x1dv0\x00", 4)));
}

void TestCliRaw::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // A missing receipt file exits with 2; every other usage error below exits with 1.
    QTest::newRow("missing file") << QStringList{"raw", "--paper", "58", "APP", "tidak-ada.str"} << 2
                                  << "tidak-ada.str";
    QTest::newRow("bad paper") << QStringList{"raw", "--paper", "76", "APP", "FILE"} << 1 << "\"76\"";
    QTest::newRow("no paper") << QStringList{"raw", "APP", "FILE"} << 1 << "--paper";
    QTest::newRow("bad mode") << QStringList{"raw", "--paper", "58", "--mode", "logo", "APP", "FILE"} << 1
                              << "logo";
    QTest::newRow("unknown printer") << QStringList{"print",  "--paper", "58",  "--printer",
                                                    "Gudang", "APP",     "FILE"}
                                     << 1 << "\"Gudang\"";
    QTest::newRow("print without printer")
        << QStringList{"print", "--paper", "58", "APP", "FILE"} << 1 << "--printer";
    QTest::newRow("print raw and designed")
        << QStringList{"print", "--paper", "58", "--designed", "--printer", "struk-raw", "APP", "FILE"} << 1
        << "--paper";
    QTest::newRow("print neither raw nor designed")
        << QStringList{"print", "--printer", "struk-raw", "APP", "FILE"} << 1 << "--design";
    QTest::newRow("bad wait") << QStringList{"print",     "--paper",   "58",  "--wait", "-1",
                                             "--printer", "struk-raw", "APP", "FILE"}
                              << 1 << "--wait";
    // Builds a `raw` run on 80 mm paper with the given extra options.
    const auto option = [](const QStringList& extra) {
        return QStringList{"raw", "--paper", "80", "APP", "FILE"} + extra;
    };
    QTest::newRow("columns 40") << option({"--columns", "40"}) << 1 << "--columns";
    // 32 columns is only valid on 58 mm, so the message names that option and value.
    QTest::newRow("32 columns on 80 mm") << option({"--columns", "32"}) << 1 << "--columns 32";
    QTest::newRow("unknown code page") << option({"--codepage", "cp999"}) << 1 << "--codepage";
    QTest::newRow("code page number 256") << option({"--codepage-number", "256"}) << 1 << "--codepage-number";
    QTest::newRow("unknown image command") << option({"--image", "bmp"}) << 1 << "--image";
    QTest::newRow("unknown cut") << option({"--cut", "half"}) << 1 << "--cut";
    QTest::newRow("feed 21 lines") << option({"--feed", "21"}) << 1 << "--feed";
    // Values above 20 are rejected with a message that states the accepted range and quotes the
    // value given.
    QTest::newRow("feed 99 lines: the range taken")
        << option({"--feed", "99"}) << 1 << "opsi --feed harus bilangan 0 sampai 20: \"99\"";
    QTest::newRow("feed 300 lines: the range taken")
        << option({"--feed", "300"}) << 1 << "opsi --feed harus bilangan 0 sampai 20: \"300\"";
    QTest::newRow("FS . neither on nor off") << option({"--fs-dot", "ya"}) << 1 << "--fs-dot";
    QTest::newRow("drawer pin 3") << option({"--drawer", "3"}) << 1 << "--drawer";
    QTest::newRow("unknown QR mode") << option({"--qr-mode", "text"}) << 1 << "--qr-mode";
    QTest::newRow("empty QR text") << option({"--qr", ""}) << 1 << "--qr";
    QTest::newRow("broken static QRIS") << option({"--qris", "000201"}) << 1 << "--qris";
    QTest::newRow("QR and QRIS") << option({"--qr", "A", "--qris", kStatic}) << 1 << "--qris";
    QTest::newRow("profile not stored") << option({"--profile", "Gudang"}) << 1 << "\"Gudang\"";
    // The receipt from `prepare` has its totals cleared and is read without `--recalc`, so there
    // is no Sub Total to put into the QRIS code.
    QTest::newRow("QRIS without Sub Total") << option({"--qris", kStatic}) << 1 << "Sub Total";
    QTest::newRow("QR image without image command")
        << option({"--qr", "A", "--qr-mode", "image", "--image", "none"}) << 1 << "gambar";
    QTest::newRow("QR image without image command, printed")
        << QStringList{"print",   "--paper", "58",        "--qr",      "A",   "--qr-mode", "image",
                       "--image", "none",    "--printer", "struk-raw", "APP", "FILE"}
        << 1 << "Printer \"struk-raw\": Kode QR tidak dapat dicetak sebagai gambar";
    QTest::newRow("designed, 40 columns")
        << QStringList{"print", "--designed", "--columns", "40", "--printer", "struk-raw", "APP", "FILE"} << 1
        << "--columns 40";
    QTest::newRow("QRIS print without Sub Total")
        << QStringList{"print", "--paper", "58", "--qris", kStatic, "--printer", "struk-raw", "APP", "FILE"}
        << 1 << "Sub Total";
    QTest::newRow("designed without image command")
        << QStringList{"print",     "--designed", "--image",        "none", "--printer",
                       "struk-raw", "--app-dir",  KERTAPOS_APP_DIR, "FILE"}
        << 1 << "Printer \"struk-raw\": struk desain tidak dapat dicetak";
    QTest::newRow("render without --png") << QStringList{"render", "FILE"} << 1 << "--png";
    QTest::newRow("render paper 76") << QStringList{"render", "--png", "x.png", "--paper", "76", "FILE"} << 1
                                     << "--paper";
    QTest::newRow("designed to a stopped queue")
        << QStringList{"print",     "--designed",     "--printer", "struk-stopped",
                       "--app-dir", KERTAPOS_APP_DIR, "FILE"}
        << 1 << "Printer \"struk-stopped\" sedang berhenti";
}

void TestCliRaw::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    prepare(true, true, true);
    // `APP` becomes one `--app-dir=` argument and `FILE` becomes the receipt path, so the rows can
    // stay independent of the temporary directory.
    args.replaceInStrings("APP", "--app-dir=" + m_dir.path());
    args.replaceInStrings("FILE", m_file);

    const Run run = RunCli(args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    // Every failure is one line on stderr with the program prefix, and stdout stays empty.
    QVERIFY2(run.err.startsWith("kertapos-cli: ") && run.err.count('\n') == 1, run.err.constData());
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    // No failing command reaches the printer queue.
    QCOMPARE(JobCount(), 0);
}

// Creates the application object and runs every test slot in order.
QTEST_MAIN(TestCliRaw)
#include "tst_cli_raw.moc"
