#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/appfolder.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/paper/paperrenderer.h"
#include "rawprint/picture.h"
#include "rawprint/printraw.h"
#include "rawprint/rasterjob.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QueueState)
Q_DECLARE_METATYPE(PrinterProfile::Image)

namespace {

QImage Filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QByteArray Band(int bytesPerRow, int rows)
{
    return QByteArray("\x1dv0\x00", 4) + char(bytesPerRow & 0xff) + char(bytesPerRow >> 8) +
           char(rows & 0xff) + char(rows >> 8);
}

// A queue and its job in a state the test chooses; counts the jobs begun.
class ScriptedBackend : public RawJobBackend
{
public:
    ScriptedBackend(QueueState state, JobState job) : m_state(std::move(state)), m_job(job) {}
    void BeginDoc(const std::string&, const std::string&) override { ++begun; }
    void Write(const char*, std::size_t) override {}
    void EndDoc() override {}
    bool exists(const std::string&) override { return true; }
    std::string defaultPrinter() override { return "struk"; }
    bool isDriverless(const std::string&) override { return true; }
    int defaultDpi(const std::string&) override { return 0; }
    QueueState queueState(const std::string&) override { return m_state; }
    int lastJobId() const override { return 17; }
    JobState Job(const std::string&, int id) override { return id == 17 ? m_job : JobState::Printed; }

    int begun = 0;

private:
    QueueState m_state;
    JobState m_job;
};

QueueState Queue(bool stopped, bool accepting, std::vector<std::string> reasons, std::string message = {})
{
    return QueueState{stopped, accepting, std::move(reasons), std::move(message)};
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestPrintRaw : public QObject
{
    Q_OBJECT

private slots:
    void logoRect_data();
    void logoRect();
    void paperDots();
    void rasterExact_data();
    void rasterExact();
    void rasterScaledToPaper_data();
    void rasterScaledToPaper();
    void tallPictureFileBounded();
    void rasterIsDithered();
    void pagesJob_data();
    void pagesJob();
    void imageCommands_data();
    void imageCommands();
    void switchAutoCutter_data();
    void switchAutoCutter();
    void switchAutoCutterWriteFails();
    void queueRefused_data();
    void queueRefused();
    void jobOutcome_data();
    void jobOutcome();
};

void TestPrintRaw::logoRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("202x47") << QSize(202, 47) << QRect(0, 0, 269, 62);
    QTest::newRow("2x2") << QSize(2, 2) << QRect(0, 0, 2, 2);
    QTest::newRow("3x5") << QSize(3, 5) << QRect(0, 0, 4, 6);
}

void TestPrintRaw::logoRect()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, rect);
    QCOMPARE(::logoRect(picture), rect);
}

void TestPrintRaw::paperDots()
{
    QCOMPARE(::paperDots("58"), 384);
    QCOMPARE(::paperDots("80"), 576);
    QVERIFY_EXCEPTION_THROWN(::paperDots("57"), AppError);
    // Designed pages are drawn as wide as the paper: their width gives the paper back.
    QCOMPARE(paperOfDots(::paperDots("58")), QString("58"));
    QCOMPARE(paperOfDots(::paperDots("80")), QString("80"));
}

void TestPrintRaw::rasterExact_data()
{
    QTest::addColumn<QImage>("logo");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no logo") << QImage() << QByteArray("\x1b@");
    // 6x3 stretches to 8x4: one byte a row, every dot black.
    QTest::newRow("black 6x3") << Filled(6, 3, Qt::black)
                               << QByteArray("\x1b@") + Band(1, 4) + QByteArray(4, '\xff');
    // 9x3 stretches to 12x4: the last four bits of each row are padding and stay white.
    QTest::newRow("black 9x3, padded")
        << Filled(9, 3, Qt::black) << QByteArray("\x1b@") + Band(2, 4) + QByteArray("\xff\xf0").repeated(4);
    QTest::newRow("white") << Filled(9, 3, Qt::white)
                           << QByteArray("\x1b@") + Band(2, 4) + QByteArray(8, '\0');
    QTest::newRow("transparent prints nothing")
        << Filled(9, 3, Qt::transparent) << QByteArray("\x1b@") + Band(2, 4) + QByteArray(8, '\0');
    // 10x300 stretches to 13x400: bands of 256 and 144 rows.
    QTest::newRow("tall picture in bands")
        << Filled(10, 300, Qt::black)
        << QByteArray("\x1b@") + Band(2, 256) + QByteArray("\xff\xf8").repeated(256) + Band(2, 144) +
               QByteArray("\xff\xf8").repeated(144);
}

void TestPrintRaw::rasterExact()
{
    QFETCH(QImage, logo);
    QFETCH(QByteArray, expected);
    QCOMPARE(escPosRasterPage(logo.isNull() ? nullptr : &logo, 384), expected);
}

void TestPrintRaw::rasterScaledToPaper_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<int>("rows");

    QTest::newRow("288 wide just fits 58 mm") << QSize(288, 30) << 384 << 48 << 40;
    // 1152x30 stretches to 1536x40, four times 384 dots.
    QTest::newRow("wider than 58 mm") << QSize(1152, 30) << 384 << 48 << 10;
    QTest::newRow("wider than 80 mm") << QSize(1152, 30) << 576 << 72 << 15;
    // 36x2592 stretches to 48x3456; at most three paper widths high, keeping the aspect.
    QTest::newRow("taller than 3 x 58 mm") << QSize(36, 2592) << 384 << 2 << 1152;
    QTest::newRow("taller than 3 x 80 mm") << QSize(36, 2592) << 576 << 3 << 1728;
    // 36x864 stretches to 48x1152: exactly three widths of 58 mm stay.
    QTest::newRow("3 x 58 mm high kept") << QSize(36, 864) << 384 << 6 << 1152;
    // 864x1728 stretches to 1152x2304, to 576x1152 for the height, then to 384x768 for the width.
    QTest::newRow("wide and tall") << QSize(864, 1728) << 384 << 48 << 768;
}

void TestPrintRaw::rasterScaledToPaper()
{
    QFETCH(QSize, picture);
    QFETCH(int, dots);
    QFETCH(int, bytesPerRow);
    QFETCH(int, rows);
    const QImage logo = Filled(picture.width(), picture.height(), Qt::black);
    const QByteArray page = escPosRasterPage(&logo, dots);
    const int bands = (rows + EscPosRasterBandRows - 1) / EscPosRasterBandRows;
    QCOMPARE(page.left(10), QByteArray("\x1b@") + Band(bytesPerRow, qMin(rows, EscPosRasterBandRows)));
    QCOMPARE(page.size(), 2 + 8 * bands + bytesPerRow * rows);
    QCOMPARE(page.count('\xff'), bytesPerRow * rows);
}

// A 1 x 65535 picture passes the loader's pixel limit; printed whole it would take 11 m of paper.
void TestPrintRaw::tallPictureFileBounded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("strip.png");
    QImage strip(1, 65535, QImage::Format_Grayscale8);
    strip.fill(Qt::black);
    QVERIFY(strip.save(path, "PNG"));
    const QImage logo = loadPicture(path);
    QCOMPARE(logo.size(), QSize(1, 65535));
    for (const int dots : {384, 576}) {
        const DotImage printed = logoDots(logo, dots);
        QCOMPARE(printed.width, 1);
        QCOMPARE(printed.height(), 3 * dots);
        // Bands of 256 rows, one byte a row.
        QCOMPARE(escPosRasterPage(&logo, dots).size(), 2 + 8 * ((3 * dots + 255) / 256) + 3 * dots);
    }
}

void TestPrintRaw::rasterIsDithered()
{
    const QImage grey = Filled(96, 48, QColor(128, 128, 128));
    const QByteArray page = escPosRasterPage(&grey, 384);
    QCOMPARE(page.left(10), QByteArray("\x1b@") + Band(16, 64));
    int black = 0;
    for (char byte : page.mid(10)) {
        black += qPopulationCount(quint8(byte));
    }
    const int dots = 128 * 64;
    QVERIFY2(black > dots * 4 / 10 && black < dots * 6 / 10, qPrintable(QString::number(black)));
}

void TestPrintRaw::pagesJob_data()
{
    QTest::addColumn<QList<QImage>>("pages");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QByteArray>("expected");

    const QImage black = Filled(16, 2, Qt::black);
    const QImage white = Filled(12, 1, Qt::white);
    QTest::newRow("two pages, cut") << QList<QImage>{black, white} << true
                                    << QByteArray("\x1b@") + Band(2, 2) + QByteArray(4, '\xff') + Band(2, 1) +
                                           QByteArray(2, '\0') + QByteArray("\x1d\x56\x42\x00", 4);
    QTest::newRow("one page, no cut")
        << QList<QImage>{black} << false << QByteArray("\x1b@") + Band(2, 2) + QByteArray(4, '\xff');
    // Drawn at the paper's width the page is not stretched as the logo is.
    QTest::newRow("page of 384 dots kept") << QList<QImage>{Filled(384, 3, Qt::black)} << false
                                           << QByteArray("\x1b@") + Band(48, 3) + QByteArray(48 * 3, '\xff');
    QTest::newRow("wider page scaled to the paper")
        << QList<QImage>{Filled(768, 10, Qt::black)} << false
        << QByteArray("\x1b@") + Band(48, 5) + QByteArray(48 * 5, '\xff');
    QTest::newRow("no pages, cut") << QList<QImage>{} << true
                                   << QByteArray("\x1b@") + QByteArray("\x1d\x56\x42\x00", 4);
}

void TestPrintRaw::pagesJob()
{
    QFETCH(QList<QImage>, pages);
    QFETCH(bool, cut);
    QFETCH(QByteArray, expected);
    QCOMPARE(escPosPagesJob(pages, 384, cut), expected);
}

void TestPrintRaw::imageCommands_data()
{
    QTest::addColumn<PrinterProfile::Image>("image");
    QTest::newRow("ESC * 24-dot") << PrinterProfile::Image::EscStar;
    QTest::newRow("GS ( L") << PrinterProfile::Image::GsL;
}

// Older printers get the same dots through their own image command, for the logo and for designed
// pages alike; a printer set to print no images gets no logo and refuses designed pages.
void TestPrintRaw::imageCommands()
{
    QFETCH(PrinterProfile::Image, image);
    // Diagonal stripes 50 rows tall: more than one 24-dot band, odd widths.
    QImage logo(101, 50, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, (x + y) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const auto paper = [](const QByteArray& job) {
        PaperRenderer renderer(384);
        const QImage printed = renderer.render(job);
        return renderer.unknownCommands().isEmpty() ? printed : QImage();
    };
    // ESC * prints whole bands of 24 rows: the paper may run on by up to 23 white rows.
    const auto compareTop = [](const QImage& printed, const QImage& expected) {
        QVERIFY(!expected.isNull());
        QVERIFY(printed.height() >= expected.height() && printed.height() < expected.height() + 24);
        QCOMPARE(printed.copy(0, 0, printed.width(), expected.height()), expected);
        for (int y = expected.height(); y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                QVERIFY(printed.pixel(x, y) != PaperRenderer::DotColor);
    };
    compareTop(paper(escPosRasterPage(&logo, 384, image)), paper(escPosRasterPage(&logo, 384)));
    // Pages of whole bands stack as they do with GS v 0.
    const QImage page = logo.copy(0, 0, 101, 48);
    const QList<QImage> pages{page, page.mirrored()};
    compareTop(paper(escPosPagesJob(pages, 384, false, image)), paper(escPosPagesJob(pages, 384, false)));

    QCOMPARE(escPosRasterPage(&logo, 384, PrinterProfile::Image::None), QByteArray("\x1b@"));
    QVERIFY_EXCEPTION_THROWN(escPosPagesJob(pages, 384, true, PrinterProfile::Image::None), AppError);
}

void TestPrintRaw::switchAutoCutter_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("nowOn");

    QTest::newRow("on to off, other lines kept") << QByteArray("1\r\nprinter lebar\r\n\r\nx\r\n") << true
                                                 << QByteArray("0\r\nprinter lebar\r\n\r\nx\r\n") << false;
    QTest::newRow("off to on") << QByteArray("0\r\nA\r\n") << false << QByteArray("1\r\nA\r\n") << true;
    QTest::newRow("odd first line, LF file")
        << QByteArray("1 \nA\n") << false << QByteArray("1\r\nA\r\n") << true;
    QTest::newRow("empty file") << QByteArray() << false << QByteArray("1\r\n") << true;
}

void TestPrintRaw::switchAutoCutter()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, on);
    QFETCH(QByteArray, after);
    QFETCH(bool, nowOn);

    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg.dat");
    QFile file(cfg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();

    AppSettings settings = AppFiles(dir.path()).settings(WhenMissing::fail);
    QCOMPARE(settings.AutoCutter, on);
    ::switchAutoCutter(settings, dir.path());
    QCOMPARE(settings.AutoCutter, nowOn);
    QCOMPARE(ReadAll(cfg), after);

    ::switchAutoCutter(settings, dir.path());
    QCOMPARE(settings.AutoCutter, !nowOn);
    QCOMPARE(AppFiles(dir.path()).settings(WhenMissing::fail).Lines, settings.Lines);
}

void TestPrintRaw::switchAutoCutterWriteFails()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("gone");
    AppSettings settings;
    settings.Lines = QStringList{"0", "A"};
    QVERIFY_EXCEPTION_THROWN(::switchAutoCutter(settings, missing), AppError);
    QVERIFY(settings.AutoCutter);
    QCOMPARE(settings.Lines, (QStringList{"1", "A"}));
    QVERIFY(!QFile::exists(missing));
}

void TestPrintRaw::queueRefused_data()
{
    QTest::addColumn<QueueState>("state");
    QTest::addColumn<QString>("message");

    QTest::newRow("stopped, paper out")
        << Queue(true, true, {"paused", "media-empty-error"})
        << "Printer \"struk\" sedang berhenti (antrean dihentikan, kertas habis); tidak ada yang dikirim";
    QTest::newRow("rejecting, with the service's words")
        << Queue(false, false, {}, "Rusak")
        << "Printer \"struk\" tidak menerima pekerjaan cetak (\"Rusak\"); tidak ada yang dikirim";
    QTest::newRow("stopped, no reason")
        << Queue(true, true, {}) << "Printer \"struk\" sedang berhenti; tidak ada yang dikirim";
}

void TestPrintRaw::queueRefused()
{
    QFETCH(QueueState, state);
    QFETCH(QString, message);
    auto backend = std::make_unique<ScriptedBackend>(state, JobState::Printed);
    ScriptedBackend& jobs = *backend;
    PrinterService printer(std::move(backend));
    try {
        printRawReceipt(printer, printer.target(QString()), {"58", QImage(), "TOKO\r\n" + escPosCut()});
        QFAIL("printed to a queue that cannot print");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(jobs.begun, 0);
}

void TestPrintRaw::jobOutcome_data()
{
    QTest::addColumn<QueueState>("state");
    QTest::addColumn<int>("job");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");

    const QueueState ready = Queue(false, true, {});
    const QString job = "Printer \"struk\": pekerjaan cetak 17 ";
    QTest::newRow("printed") << ready << int(JobState::Printed) << 5000 << int(JobOutcome::Printed) << "";
    QTest::newRow("aborted, paper out")
        << Queue(false, true, {"media-empty-error"}) << int(JobState::Aborted) << 5000
        << int(JobOutcome::Failed) << job + "gagal dicetak (kertas habis)";
    QTest::newRow("cancelled, cover open")
        << Queue(false, true, {"cover-open-report"}) << int(JobState::Cancelled) << 5000
        << int(JobOutcome::Failed) << job + "dibatalkan (penutup terbuka)";
    QTest::newRow("job stopped, offline")
        << Queue(false, true, {"offline-report"}, "Printer mati") << int(JobState::Stopped) << 5000
        << int(JobOutcome::Failed) << job + "terhenti (printer offline, \"Printer mati\")";
    QTest::newRow("printer stopped with the job pending")
        << Queue(true, true, {"paused"}) << int(JobState::Pending) << 5000 << int(JobOutcome::Failed)
        << job + "tertahan: printer berhenti (antrean dihentikan)";
    QTest::newRow("pending at the end of the wait")
        << Queue(false, true, {"connecting-to-device"}) << int(JobState::Pending) << 300
        << int(JobOutcome::Waiting) << job + "menunggu di antrean (printer tidak dapat dihubungi)";
    QTest::newRow("unknown reason kept as it is")
        << Queue(false, true, {"spool-area-full-warning"}) << int(JobState::Aborted) << 5000
        << int(JobOutcome::Failed) << job + "gagal dicetak (spool-area-full)";
    // A job the queue counts as printed, while the printer says why its receipt did not come out.
    const QString notPrinted = job + "tidak tercetak: ";
    QTest::newRow("printed, then paper out")
        << Queue(false, true, {"media-empty-error"}) << int(JobState::Printed) << 5000
        << int(JobOutcome::Failed) << notPrinted + "kertas habis";
    QTest::newRow("printed, paper needed") << Queue(false, true, {"media-needed"}) << int(JobState::Printed)
                                           << 5000 << int(JobOutcome::Failed) << notPrinted + "kertas habis";
    QTest::newRow("printed, cover open and offline")
        << Queue(false, true, {"cover-open-error", "offline-report"}) << int(JobState::Printed) << 5000
        << int(JobOutcome::Failed) << notPrinted + "penutup terbuka, printer offline";
    QTest::newRow("printed, queue paused") << Queue(false, true, {"paused"}) << int(JobState::Printed) << 5000
                                           << int(JobOutcome::Failed) << notPrinted + "antrean dihentikan";
    QTest::newRow("printed, warnings only")
        << Queue(false, true, {"media-low-warning", "cover-open-report", "media-empty-warning"})
        << int(JobState::Printed) << 5000 << int(JobOutcome::Printed)
        << "Printer \"struk\": peringatan: kertas hampir habis, kertas habis";
    QTest::newRow("printed, a report is no warning")
        << Queue(false, true, {"cover-open-report"}) << int(JobState::Printed) << 5000
        << int(JobOutcome::Printed) << "";
    QTest::newRow("wait 0: not followed")
        << ready << int(JobState::Aborted) << 0 << int(JobOutcome::Printed) << "";
}

void TestPrintRaw::jobOutcome()
{
    QFETCH(QueueState, state);
    QFETCH(int, job);
    QFETCH(int, waitMs);
    QFETCH(int, kind);
    QFETCH(QString, message);
    JobWatch watch(std::make_unique<ScriptedBackend>(state, JobState(job)), "struk", 17, waitMs);
    QElapsedTimer timer;
    timer.start();
    const JobOutcome outcome = watch.wait();
    QCOMPARE(int(outcome.kind), kind);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.jobId, 17);
    QVERIFY(kind != JobOutcome::Waiting || timer.elapsed() >= waitMs);
    QVERIFY(timer.elapsed() < qMax(waitMs, 100) + 500);
}

QTEST_MAIN(TestPrintRaw)
#include "tst_printraw.moc"
