#include "core/apperror.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/printerstatus.h"
#include "rawprint/printraw.h"
#include "rawprint/rasterjob.h"
#include "tests/rawprint/capturedjobs.h"
#include "tests/rawprint/rawlistener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <cups/cups.h>

// Prints through the private scheduler of scripts/testprinter.sh and reads what its two
// capturing printers received.
namespace {

QString RawQueue()
{
    return qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
}

QString DriverQueue()
{
    return qEnvironmentVariable("KERTAPOS_DRIVER_QUEUE");
}

QDir Capture(const QString& queue)
{
    return QDir(
        qEnvironmentVariable(queue == RawQueue() ? "KERTAPOS_RAW_CAPTURE" : "KERTAPOS_DRIVER_CAPTURE"));
}

QStringList JobFiles(const QString& queue)
{
    return CapturedJobFiles(Capture(queue));
}

// The jobs the printer of queue received since the last call, oldest first.
QList<QByteArray> TakeJobs(const QString& queue)
{
    return TakeCapturedJobs(Capture(queue));
}

QStringList LastJobTitles(const QString& queue, int count)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<cups_job_t*> sorted;
    for (int i = 0; i < n; ++i) {
        sorted.append(&jobs[i]);
    }
    std::sort(sorted.begin(), sorted.end(), [](cups_job_t* a, cups_job_t* b) { return a->id < b->id; });
    QStringList titles;
    for (cups_job_t* job : sorted.mid(qMax(0, n - count))) {
        titles.append(QString::fromUtf8(job->title));
    }
    cupsFreeJobs(n, jobs);
    return titles;
}

QList<QByteArray> ReceiptLines()
{
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte.append(char(b));
    }
    return {"TOKO MAJU\r\n", "--------------------------------\r\n", "PULPEN GEL HITAM\r\n",
            everyByte + "\r\n", "            KEMBALI:      22.200\r\n"};
}

QImage Logo()
{
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 5; y < 25; ++y) {
        for (int x = 5; x < 55; ++x) {
            logo.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return logo;
}

// Passes everything to the real backend but fails the write of one chosen line.
class FailingBackend : public RawJobBackend
{
public:
    FailingBackend(QByteArray failOn) : m_real(createSystemRawJobBackend()), m_failOn(std::move(failOn)) {}
    void BeginDoc(const std::string& printer, const std::string& title) override
    {
        m_real->BeginDoc(printer, title);
    }
    void Write(const char* data, std::size_t size) override
    {
        if (QByteArray(data, int(size)) == m_failOn) {
            throw RawJobError("kertas habis");
        }
        m_real->Write(data, size);
    }
    void EndDoc() override { m_real->EndDoc(); }
    bool exists(const std::string& printer) override { return m_real->exists(printer); }
    bool isDriverless(const std::string& printer) override { return m_real->isDriverless(printer); }
    std::string defaultPrinter() override { return m_real->defaultPrinter(); }
    int defaultDpi(const std::string& printer) override { return m_real->defaultDpi(printer); }

private:
    std::unique_ptr<RawJobBackend> m_real;
    QByteArray m_failOn;
};

} // namespace

class TestPrintRawCups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void printerChoice();
    void rawPrint_data();
    void rawPrint();
    void drawnPageOnDriverQueue();
    void unknownPrinterSendsNothing();
    void errorWhileWritingStillEndsJob();
    void queueRefused_data();
    void queueRefused();
    void designedPages();
    void followJob_data();
    void followJob();
    void directGetsTheQueuesBytes_data();
    void directGetsTheQueuesBytes();
};

void TestPrintRawCups::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through scripts/testprinter.sh");
    QVERIFY(PrinterService().Printers().contains(RawQueue()));
    QVERIFY(PrinterService().Printers().contains(DriverQueue()));
}

void TestPrintRawCups::init()
{
    TakeJobs(RawQueue());
    TakeJobs(DriverQueue());
}

void TestPrintRawCups::printerChoice()
{
    PrinterService printer;
    QCOMPARE(printer.defaultPrinter(), RawQueue());
    QCOMPARE(printer.target(QString()).printer, RawQueue());
    QCOMPARE(printer.target(DriverQueue()).printer, DriverQueue());
    try {
        printer.target("Printer Gudang");
        QFAIL("an unknown printer was selected");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("\"Printer Gudang\""), qPrintable(e.message()));
    }
}

void TestPrintRawCups::rawPrint_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("withLogo");
    QTest::addColumn<bool>("autoCutter");
    QTest::addColumn<QString>("paper");

    QTest::newRow("raw queue, no logo, no cut") << RawQueue() << false << false << "58";
    QTest::newRow("raw queue, logo, cut") << RawQueue() << true << true << "80";
    QTest::newRow("driver queue, no logo, cut") << DriverQueue() << false << true << "58";
    QTest::newRow("driver queue, logo, no cut") << DriverQueue() << true << false << "80";
}

void TestPrintRawCups::rawPrint()
{
    QFETCH(QString, queue);
    QFETCH(bool, withLogo);
    QFETCH(bool, autoCutter);
    QFETCH(QString, paper);

    const QImage logo = Logo();
    PrinterService printer;
    printRawReceipt(printer, printer.target(queue),
                    {paper, withLogo ? logo : QImage(),
                     ReceiptLines().join() + (autoCutter ? escPosCut() : QByteArray())});

    QTRY_COMPARE_WITH_TIMEOUT(JobFiles(queue).size(), 2, 30000);
    const QList<QByteArray> jobs = TakeJobs(queue);
    QCOMPARE(jobs.at(1), ReceiptLines().join() + (autoCutter ? escPosCut() : QByteArray()));
    if (queue == RawQueue()) {
        QCOMPARE(jobs.at(0), escPosRasterPage(withLogo ? &logo : nullptr, paperDots(paper)));
    } else {
        QVERIFY(!jobs.at(0).startsWith("%PDF"));
        QVERIFY(jobs.at(0).startsWith("\x1b@"));
    }
    QCOMPARE(LastJobTitles(queue, 2), QStringList({RawJobTitle, RawJobTitle}));
    QVERIFY(JobFiles(RawQueue()).isEmpty() && JobFiles(DriverQueue()).isEmpty());
}

void TestPrintRawCups::drawnPageOnDriverQueue()
{
    // The driver turns the drawn page into dot graphics: a blank page has none.
    const QImage logo = Logo();
    PrinterService printer;
    const PrintTarget target = printer.target(DriverQueue());
    printer.printDrawnJob(target, RawJobTitle, nullptr, "58");
    printer.printDrawnJob(target, RawJobTitle, &logo, "58");
    QTRY_COMPARE_WITH_TIMEOUT(JobFiles(DriverQueue()).size(), 2, 30000);
    const QList<QByteArray> pages = TakeJobs(DriverQueue());
    QVERIFY2(pages.at(1).size() > pages.at(0).size() + 100,
             qPrintable(QString("%1 vs %2 bytes").arg(pages.at(1).size()).arg(pages.at(0).size())));
}

void TestPrintRawCups::unknownPrinterSendsNothing()
{
    const QImage logo = Logo();
    PrinterService printer;
    try {
        printRawReceipt(printer, printer.target("Printer Gudang"),
                        {"58", logo, ReceiptLines().join() + escPosCut()});
        QFAIL("printed to an unknown printer");
    } catch (const AppError& e) {
        QVERIFY(e.message().contains("Printer Gudang"));
    }
    // A marker job sent afterwards must be the first thing the printer got.
    printer.beginRawJob(printer.target(QString()), "penanda");
    printer.writeRaw("MARKER");
    printer.endRawJob();
    QTRY_COMPARE_WITH_TIMEOUT(JobFiles(RawQueue()).size(), 1, 30000);
    QCOMPARE(TakeJobs(RawQueue()), QList<QByteArray>{"MARKER"});
}

void TestPrintRawCups::errorWhileWritingStillEndsJob()
{
    QList<QByteArray> lines = ReceiptLines();
    lines.insert(2, "RUSAK\r\n");
    PrinterService printer(std::make_unique<FailingBackend>("RUSAK\r\n"));
    try {
        printRawReceipt(printer, printer.target(RawQueue()), {"58", QImage(), lines.join() + escPosCut()});
        QFAIL("the write error was swallowed");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QString("kertas habis"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(JobFiles(RawQueue()).size(), 2, 30000);
    QCOMPARE(TakeJobs(RawQueue()).at(1), lines.at(0) + lines.at(1));
}

void TestPrintRawCups::queueRefused_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("reason");
    QTest::newRow("stopped") << "struk-stopped"
                             << "sedang berhenti";
    QTest::newRow("rejecting jobs") << "struk-rejecting"
                                    << "tidak menerima pekerjaan cetak";
}

void TestPrintRawCups::queueRefused()
{
    QFETCH(QString, queue);
    QFETCH(QString, reason);
    const QImage logo = Logo();
    PrinterService printer;
    try {
        printRawReceipt(printer, printer.target(queue), {"58", logo, ReceiptLines().join() + escPosCut()});
        QFAIL("printed to a queue that cannot print");
    } catch (const AppError& e) {
        QVERIFY2(e.message().startsWith("Printer \"" + queue + "\" " + reason), qPrintable(e.message()));
        QVERIFY2(e.message().contains("untuk uji"), qPrintable(e.message()));
    }
    QCOMPARE(LastJobTitles(queue, 1), QStringList());
    QVERIFY(JobFiles(RawQueue()).isEmpty());
}

void TestPrintRawCups::designedPages()
{
    QList<QImage> pages;
    for (int height : {300, 40}) {
        QImage page(384, height, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int y = 10; y < height - 10; ++y) {
            for (int x = 20; x < 300; ++x) {
                page.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        pages.append(page);
    }
    PrinterService printer;
    const PrintTarget target = printer.target(RawQueue());
    QVERIFY(printer.isDriverless(target));
    printer.printRasterPages(target, "Kertapos - Struk", pages, "58", true);
    QTRY_COMPARE_WITH_TIMEOUT(JobFiles(RawQueue()).size(), 1, 30000);
    const QByteArray job = TakeJobs(RawQueue()).at(0);

    QVERIFY(job.startsWith("\x1b@"));
    QVERIFY(!job.contains("%PDF"));
    QVERIFY(job.endsWith(escPosCut()));
    // Every GS v 0 band 48 bytes (384 dots) wide; their heights add up to the pages'.
    int at = 2;
    int rows = 0;
    while (job.mid(at, 4) == QByteArray("\x1dv0\x00", 4)) {
        const int width = quint8(job[at + 4]) | quint8(job[at + 5]) << 8;
        const int height = quint8(job[at + 6]) | quint8(job[at + 7]) << 8;
        QCOMPARE(width, 48);
        rows += height;
        at += 8 + width * height;
    }
    QCOMPARE(rows, 340);
    QCOMPARE(job.mid(at), escPosCut());
    QCOMPARE(job, escPosPagesJob(pages, 384, true));
}

void TestPrintRawCups::followJob_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("printed") << RawQueue() << 5000 << int(JobOutcome::Printed) << "";
    QTest::newRow("device refuses connections")
        << "struk-dead" << 1500 << int(JobOutcome::Waiting) << "menunggu di antrean";
    QTest::newRow("queue stops with the job in it")
        << "struk-halting" << 15000 << int(JobOutcome::Failed) << "tertahan: printer berhenti";
    QTest::newRow("not followed") << "struk-dead" << 0 << int(JobOutcome::Printed) << "";
}

void TestPrintRawCups::followJob()
{
    QFETCH(QString, queue);
    QFETCH(int, waitMs);
    QFETCH(int, kind);
    QFETCH(QString, text);

    PrinterService printer;
    printer.beginRawJob(printer.target(queue), RawJobTitle);
    printer.writeRaw("TOKO MAJU\r\n");
    printer.endRawJob();
    QElapsedTimer timer;
    timer.start();
    const JobOutcome outcome = printer.watchLastJob(waitMs)->wait();
    const qint64 elapsed = timer.elapsed();
    QProcess::execute("cancel", {"-a", queue});
    QProcess::execute("cupsenable", {queue});

    QCOMPARE(int(outcome.kind), kind);
    QVERIFY(outcome.jobId > 0);
    if (text.isEmpty()) {
        QVERIFY(outcome.message.isEmpty());
    } else {
        QVERIFY2(
            outcome.message.startsWith(
                QString("Printer \"%1\": pekerjaan cetak %2 %3").arg(queue).arg(outcome.jobId).arg(text)),
            qPrintable(outcome.message));
    }
    if (kind == JobOutcome::Waiting) {
        QVERIFY(elapsed >= waitMs);
    }
    QVERIFY2(elapsed < waitMs + 3000, qPrintable(QString::number(elapsed)));
    if (queue == RawQueue()) {
        QTRY_COMPARE_WITH_TIMEOUT(JobFiles(queue).size(), 1, 30000);
        QCOMPARE(TakeJobs(queue), QList<QByteArray>{"TOKO MAJU\r\n"});
    }
}

void TestPrintRawCups::directGetsTheQueuesBytes_data()
{
    QTest::addColumn<bool>("byProfile");
    QTest::addColumn<bool>("withLogo");
    QTest::addColumn<bool>("autoCutter");
    QTest::addColumn<QString>("paper");

    QTest::newRow("named by address, logo, cut") << false << true << true << "80";
    QTest::newRow("named by address, no logo") << false << false << false << "58";
    QTest::newRow("queue whose profile connects directly") << true << true << true << "58";
}

// A printer on a raw socket gets exactly what the driverless queue passes on, with no queue between.
void TestPrintRawCups::directGetsTheQueuesBytes()
{
    QFETCH(bool, byProfile);
    QFETCH(bool, withLogo);
    QFETCH(bool, autoCutter);
    QFETCH(QString, paper);

    const QImage logo = Logo();
    const QImage printedLogo = withLogo ? logo : QImage();
    const QByteArray job = ReceiptLines().join() + (autoCutter ? escPosCut() : QByteArray());
    PrinterService queued;
    printRawReceipt(queued, queued.target(RawQueue()), {paper, printedLogo, job});
    QTRY_COMPARE_WITH_TIMEOUT(JobFiles(RawQueue()).size(), 2, 30000);
    const QList<QByteArray> queueJobs = TakeJobs(RawQueue());

    RawListener listener;
    QTemporaryDir dir;
    PrinterService direct;
    QString printer = listener.address();
    if (byProfile) {
        PrinterProfile profile;
        profile.connection = listener.address();
        PrinterProfiles(dir.filePath("kertapos.ini")).store(RawQueue(), profile);
        direct.useProfiles(dir.filePath("kertapos.ini"));
        printer = RawQueue();
    }
    printRawReceipt(direct, direct.target(printer), {paper, printedLogo, job});
    // The listener never answers status: asked once, then remembered, and never known printed.
    QCOMPARE(int(direct.watchLastJob()->wait().kind), int(JobOutcome::Sent));
    QTRY_COMPARE(listener.jobs().size(), 2);
    QCOMPARE(listener.jobs(),
             (QList<QByteArray>{QByteArray::fromStdString(statusRequest(1)) + queueJobs[0], queueJobs[1]}));
    QTest::qWait(200);
    QVERIFY(JobFiles(RawQueue()).isEmpty());
}

QTEST_MAIN(TestPrintRawCups)
#include "tst_printraw_cups.moc"
