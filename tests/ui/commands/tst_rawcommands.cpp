/*
 * Drives the main window's raw-print menu commands end to end. WindowFixture starts a TFormMain
 * with a scripted interaction and a job recorder, and each test triggers actions found by object
 * name. The recorded jobs' printer, title and bytes are then compared with what the ESC/POS
 * helpers build for the same document and settings. Printer choices are scripted as queued dialog
 * answers whose leading flag accepts or cancels, and an accepted choice is saved in kertapos.ini
 * for the next start. Queue names come from environment variables, and the run requires
 * CUPS_SERVER to be set.
 */
#include "core/printerprofile.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/rawlayout.h"
#include "rawprint/printraw.h"
#include "rawprint/rasterjob.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/commands/jobfollower.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

// Registers QList<JobState> so that QTest can hold it as a data column.
Q_DECLARE_METATYPE(QList<JobState>)

// The raw print menu commands of the real window against the test printer's queue names; the
// jobs themselves are kept in memory.
class TestRawCommands : public QObject
{
    Q_OBJECT

private slots:
    // Fails the whole run at once when CUPS_SERVER is unset, because the tests use queue names
    // from that setup.
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through scripts/testprinter.sh");
    }

    void printerChoice()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QString raw = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        const QString driver = qEnvironmentVariable("KERTAPOS_DRIVER_QUEUE");
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer=") + raw);
        // The first answer cancels, so the name stays raw, and the second answer accepts the
        // driver queue.
        f.ui().queuePrinters({{false, driver, {}}, {true, driver, {}}});
        Find<QAction>(w, "MenuPrinter")->trigger();
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer=") + raw);
        Find<QAction>(w, "MenuPrinter")->trigger();
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer=") + driver);
        // The 32-character command sends two jobs, and the second one goes to the driver queue
        // chosen above.
        Find<QAction>(w, "MenuCetakRaw32CHR")->trigger();
        QCOMPARE(f.jobs().jobs.size(), 2);
        QCOMPARE(QString::fromStdString(f.jobs().jobs.at(1).printer), driver);
    }

    void printerChoiceRemembered()
    {
        WindowFixture f;
        TFormMain& first = f.start();
        const QString raw = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        const QString driver = qEnvironmentVariable("KERTAPOS_DRIVER_QUEUE");
        f.ui().queuePrinters({{true, driver, {}}});
        Find<QAction>(first, "MenuPrinter")->trigger();
        QCOMPARE(f.ui().takePrinterDialogs(), QStringList{"Pilih"});
        // Accepting stores the queue name under Printer in kertapos.ini inside the fixture
        // directory.
        QCOMPARE(QSettings(f.path("kertapos.ini"), QSettings::IniFormat).value("Printer").toString(), driver);
        // The next start selects it again, not the system's default.
        TFormMain& next = f.start();
        QCOMPARE(Find<QAction>(next, "MenuPrinter")->text(), QStringLiteral("Printer=") + driver);
        // If the two queues had the same name, the remembered choice could not be told apart from
        // the default.
        QVERIFY(raw != driver);
    }

    void printingToFileRefused()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QString raw = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        // An accepted dialog with no queue but with a file path is refused: one message names both
        // the file and the raw queue that is kept, and no ini file is written.
        f.ui().queuePrinters({{true, {}, f.path("struk.pdf")}});
        Find<QAction>(w, "MenuPrinter")->trigger();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().text.contains(f.path("struk.pdf")));
        QVERIFY(boxes.first().text.contains(raw));
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer=") + raw);
        QVERIFY(!QFile::exists(f.path("kertapos.ini")));
    }

    void previewPrintsRasterOnTheRawQueue_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("no cutter") << false;
        QTest::newRow("auto-cutter") << true;
    }

    // The preview's dialog starts on the printer chosen in the Printer menu; a driverless queue
    // picked there gets the pages as raster through the window's printer service.
    void previewPrintsRasterOnTheRawQueue()
    {
        QFETCH(bool, cut);
        WindowFixture f;
        TFormMain& w = f.start();
        const QString raw = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        const QString driver = qEnvironmentVariable("KERTAPOS_DRIVER_QUEUE");
        // Copies struknt.lrf from the application source tree into the fixture directory so the
        // preview has a design to load.
        QFile design(QStringLiteral(KERTAPOS_APP_SOURCE "/struknt.lrf"));
        QVERIFY(design.open(QIODevice::ReadOnly));
        f.writeFile(QStringLiteral("struknt.lrf"), design.readAll());
        if (cut) {
            Find<QAction>(w, "MenuItemAutoCutter")->trigger();
        }
        // The first answer sets the window's printer to the driver queue, and the second answers
        // the preview's own dialog with the raw queue.
        f.ui().queuePrinters({{true, driver, {}}, {true, raw, {}}});
        Find<QAction>(w, "MenuPrinter")->trigger();
        // Drops the dialog start recorded by the menu choice so that only the preview's dialog is
        // counted below.
        f.ui().takePrinterStarts();
        // When the preview window opens, its print slot is called by name through the meta-object
        // system.
        f.ui().setWindowHandler([](QDialog& window) {
            if (window.objectName() == QLatin1String("PreviewWindow")) {
                QMetaObject::invokeMethod(&window, "print");
            }
        });
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        Find<QAction>(w, "MenuPraCetak")->trigger();

        // The preview's dialog opened on the driver queue chosen from the menu.
        QCOMPARE(f.ui().takePrinterStarts(), QStringList{driver});
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
        const QList<RecordedJobs::Job>& jobs = f.jobs().jobs;
        QCOMPARE(jobs.size(), 1);
        // The single job goes to the raw queue picked in the preview, not to the window's printer.
        QCOMPARE(QString::fromStdString(jobs.first().printer), raw);
        QCOMPARE(QString::fromStdString(jobs.first().title), RawJobTitle);
        // The delivered design is 80 mm wide: GS v 0 rows of 576 dots.
        QVERIFY(jobs.first().bytes.startsWith(escPosInitialize() + QByteArray("\x1dv0\x00\x48\x00", 6)));
        // The cut sequence ends the job only when the auto-cutter was switched on.
        QCOMPARE(jobs.first().bytes.endsWith(escPosCut()), cut);
        // The window stays on its own printer.
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer=") + driver);
    }

    void rawJobFollowedWithoutBlocking_data()
    {
        QTest::addColumn<QList<JobState>>("states");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("shown");
        // An icon of -1 means no box is expected, and that case is recognised by the empty shown
        // text.
        QTest::newRow("printed") << QList<JobState>{JobState::Pending, JobState::Pending, JobState::Printed}
                                 << -1 << QString();
        QTest::newRow("cancelled") << QList<JobState>{JobState::Pending, JobState::Cancelled}
                                   << int(Interaction::Icon::Error)
                                   << QStringLiteral("pekerjaan cetak 2 dibatalkan");
        // With only Pending scripted, the follower stops following and ends with a Warning box.
        QTest::newRow("still queued") << QList<JobState>{JobState::Pending} << int(Interaction::Icon::Warning)
                                      << QStringLiteral("pekerjaan cetak 2 menunggu di antrean");
    }

    // The print command returns at once; the window looks at the job from its event loop.
    void rawJobFollowedWithoutBlocking()
    {
        QFETCH(QList<JobState>, states);
        QFETCH(int, icon);
        QFETCH(QString, shown);
        WindowFixture f;
        TFormMain& w = f.start();
        // The job follower sees these scripted states in order.
        f.scriptJobStates(states);
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        Find<QAction>(w, "MenuCetakRaw32CHR")->trigger();
        QCOMPARE(f.jobs().jobs.size(), 2);
        auto* follower = w.findChild<JobFollower*>();
        // Right after the trigger the follower is still running and no box has appeared, which
        // shows the command returned before the job ended.
        QVERIFY(follower->isFollowing());
        QVERIFY(f.ui().takeMessages().isEmpty());
        // QTRY keeps processing events while it polls, which lets the follower run, and the limit
        // allows DefaultJobWaitMs plus a margin.
        QTRY_VERIFY_WITH_TIMEOUT(!follower->isFollowing(), DefaultJobWaitMs + 5000);
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        if (shown.isEmpty()) {
            QVERIFY(boxes.isEmpty());
            QVERIFY(f.jobs().jobStates == QList<JobState>{JobState::Printed});
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(int(boxes.first().icon), icon);
        QVERIFY2(boxes.first().text.contains(shown), qPrintable(boxes.first().text));
        QVERIFY(boxes.first().text.contains(qEnvironmentVariable("KERTAPOS_RAW_QUEUE")));
    }

    void rawCommandPrintsWhatTheWindowShows_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<bool>("cut");
        QTest::newRow("Tabulasi, 58 mm, logo") << 1 << false << true << false;
        QTest::newRow("Bebas, 80 mm, cut") << 0 << true << false << true;
    }

    void rawCommandPrintsWhatTheWindowShows()
    {
        QFETCH(int, page);
        QFETCH(bool, wide);
        QFETCH(bool, logo);
        QFETCH(bool, cut);
        WindowFixture f;
        TFormMain& w = f.start();
        if (cut) {
            Find<QAction>(w, "MenuItemAutoCutter")->trigger();
        }
        // Changes a copy of the document and shows it, so the command must print what the window
        // displays.
        ReceiptDocument doc = w.Document();
        doc.Title[0] = QStringLiteral("TOKO DI LAYAR");
        doc.PrintLogoRAW = logo;
        w.showDocument(doc);
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(page);
        (wide ? Find<QAction>(w, "MenuCetakRaw42CHR") : Find<QAction>(w, "MenuCetakRaw32CHR"))->trigger();

        const QString paper = wide ? QStringLiteral("80") : QStringLiteral("58");
        const QList<RecordedJobs::Job>& jobs = f.jobs().jobs;
        QCOMPARE(jobs.size(), 2);
        for (const RecordedJobs::Job& job : jobs) {
            QCOMPARE(QString::fromStdString(job.title), RawJobTitle);
        }
        const QImage picture = w.Logo();
        // The first job is the raster page, built from the logo or from nullptr when the logo is
        // off, at the paper width's dot count.
        QCOMPARE(jobs.at(0).bytes, escPosRasterPage(logo ? &picture : nullptr, paperDots(paper)));
        // Rebuilds the expected text job with the window's mode and layout and the paper width
        // that matches the command: 80 for 42 characters, 58 for 32.
        const QList<QByteArray> lines = rawReceiptLines(doc, w.Mode(), w.tabulasiLayout(), paper);
        QVERIFY(lines.first().contains("TOKO DI LAYAR"));
        // The expected text job is all the lines concatenated, with the cut sequence appended only
        // when the cutter is on.
        QCOMPARE(jobs.at(1).bytes, QList<QByteArray>(lines).join() + (cut ? escPosCut() : QByteArray()));
        QVERIFY(f.ui().takeMessages().isEmpty());
    }

    // The profile stored for the printer chosen in the window sets the bytes of both jobs; one
    // stored for another printer changes nothing.
    void storedProfileTakesEffect()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        Find<QAction>(w, "MenuItemAutoCutter")->trigger();
        ReceiptDocument doc = w.Document();
        doc.PrintLogoRAW = true;
        w.showDocument(doc);
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        const QString raw = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        PrinterProfile profile;
        profile.codePage = CodePage::Cp437;
        profile.cut = PrinterProfile::Cut::Full;
        profile.drawer = PrinterProfile::Drawer::Pin2;
        profile.image = PrinterProfile::Image::EscStar;
        // A profile stored under another queue's name leaves the output as it was without a
        // profile.
        PrinterProfiles(f.path("kertapos.ini")).store(raw + "-lain", profile);
        Find<QAction>(w, "MenuCetakRaw32CHR")->trigger();
        const QList<QByteArray> lines = rawReceiptLines(w.Document(), w.Mode(), w.tabulasiLayout(), "58");
        QCOMPARE(f.jobs().jobs.at(1).bytes, QList<QByteArray>(lines).join() + escPosCut());

        // Stored under the window's raw queue, the profile changes both of the next two jobs.
        PrinterProfiles(f.path("kertapos.ini")).store(raw, profile);
        Find<QAction>(w, "MenuCetakRaw32CHR")->trigger();
        const QList<RecordedJobs::Job>& jobs = f.jobs().jobs;
        QCOMPARE(jobs.size(), 4);
        const QImage picture = w.Logo();
        // The raster job now uses the profile's EscStar image mode.
        QCOMPARE(jobs.at(2).bytes, escPosRasterPage(&picture, 384, PrinterProfile::Image::EscStar));
        QVERIFY(jobs.at(2).bytes.startsWith("\x1b@\x1b\x33\x18"));
        QVERIFY(jobs.at(3).bytes.startsWith(QByteArray("\x1b@\x1c.\x1bt\x00", 7) + lines.first()));
        QVERIFY(jobs.at(3).bytes.endsWith(QByteArray("\x1d\x56\x41\x18\x1b\x70\x00\x19\xfa", 9)));
        QVERIFY(f.ui().takeMessages().isEmpty());
    }
};

// Uses its own main so that the window runs under KertaposApplication instead of a plain
// application object.
int main(int argc, char** argv)
{
    KertaposApplication app(argc, argv);
    TestRawCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rawcommands.moc"
