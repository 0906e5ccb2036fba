/*
 * Checks that the paper preview window, opened from the main window's button, shows exactly what
 * PaperRenderer draws from the bytes the raw print captured for the same settings. The helpers
 * open the dialog through the fixture's window handler, which runs while the dialog is open. They
 * wait until the background drawing has arrived and read the label's pixmap in one pixel format so
 * it can be compared. The tests cover the paper choice and profile, an error reported by both the
 * print and the preview, the loading state, the zoom limits and copying to the clipboard.
 */
#include "core/printerprofile.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/profilecommands.h"
#include "rawprint/paper/paperrenderer.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/dialogs/paperpreviewwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

// What the window shows, in one pixel format for comparing.
QImage Shown(const PaperPreviewWindow& window)
{
    // QImage equality also compares the pixel format, so the pixmap's image is brought to RGB32,
    // the format every expected image in this file is converted to.
    return Find<QLabel>(window, "imgKertas")
        ->pixmap(Qt::ReturnByValue)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Waits for the paper drawn off the window's thread.
void WaitDrawn(const PaperPreviewWindow& window)
{
    // QTRY_VERIFY keeps processing events until the condition holds or it times out, which lets
    // the drawn paper be delivered back to the window.
    QTRY_VERIFY(!window.isLoading());
}

// Opens "Pratinjau Kertas" with the button and runs look on its window while it is open, once its
// paper is drawn.
void LookAtPreview(WindowFixture& f, const std::function<void(PaperPreviewWindow&)>& look)
{
    bool opened = false;
    // The handler runs while the dialog is open, so look must be called inside it; opened records
    // that the handler ran at all.
    f.ui().setWindowHandler([&](QDialog& window) {
        opened = true;
        auto& preview = *qobject_cast<PaperPreviewWindow*>(&window);
        WaitDrawn(preview);
        look(preview);
    });
    Find<QPushButton>(f.window(), "bbtnPratinjauKertas")->click();
    // Cleared so a later dialog in the same test does not run this look again.
    f.ui().setWindowHandler({});
    QVERIFY(opened);
    // takeWindows checks that exactly one preview window opened and empties the record, so the
    // next call starts fresh.
    QCOMPARE(f.ui().takeWindows(), QStringList{"PaperPreviewWindow"});
}

} // namespace

// The paper preview of the real window: the picture is the virtual printer's over the very bytes
// the raw print then sends to a driverless queue.
class TestPaperPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The raw queue and its captured jobs only exist under the test printer script, which sets
        // CUPS_SERVER.
        QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through scripts/testprinter.sh");
    }

    void showsWhatTheRawPrintSends_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<bool>("cutter");
        QTest::addColumn<bool>("profiled");
        // Columns: the PageControl1 tab (1 for the Tabulasi rows, 0 for Bebas), the paper width,
        // the logo checkbox, the auto cutter, and whether a profile is stored before starting.
        QTest::newRow("Tabulasi, 80 mm, logo, cutter") << 1 << QStringLiteral("80") << true << true << false;
        QTest::newRow("Tabulasi, 58 mm") << 1 << QStringLiteral("58") << false << false << false;
        QTest::newRow("Bebas, 58 mm, logo") << 0 << QStringLiteral("58") << true << false << false;
        QTest::newRow("printer profile, 80 mm") << 1 << QStringLiteral("80") << true << true << true;
    }

    void showsWhatTheRawPrintSends()
    {
        QFETCH(int, page);
        QFETCH(QString, paper);
        QFETCH(bool, logo);
        QFETCH(bool, cutter);
        QFETCH(bool, profiled);
        WindowFixture f;
        if (profiled) {
            PrinterProfile profile;
            profile.columns80 = 48;
            profile.image = PrinterProfile::Image::EscStar;
            profile.cut = PrinterProfile::Cut::Full;
            profile.feedLines = 3;
            profile.drawer = PrinterProfile::Drawer::Pin2;
            // Stored under the raw queue's name in the fixture's settings file, so that both the
            // raw print and the preview pick it up.
            PrinterProfiles(f.path("kertapos.ini"))
                .store(qEnvironmentVariable("KERTAPOS_RAW_QUEUE"), profile);
        }
        TFormMain& w = f.start();
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(page);
        Find<QCheckBox>(w, "cbxPrintLogoRAW")->setChecked(logo);
        if (cutter) {
            // Triggering toggles the menu item, so it is triggered only when the cutter is wanted.
            Find<QAction>(w, "MenuItemAutoCutter")->trigger();
        }
        // A 58 mm paper uses the 32-character raw print; every other paper uses the 42-character
        // one.
        Find<QAction>(w, paper == QLatin1String("58") ? "MenuCetakRaw32CHR" : "MenuCetakRaw42CHR")->trigger();
        // The raw print sends two jobs; joined in order they make the full byte stream that the
        // preview must draw.
        QCOMPARE(f.jobs().jobs.size(), 2);
        const QByteArray sent = f.jobs().jobs.at(0).bytes + f.jobs().jobs.at(1).bytes;
        // The classic cut, or the profile's drawer pulse after its own cut.
        QCOMPARE(sent.endsWith(escPosCut()), cutter && !profiled);
        // When a profile is stored, its Pin2 drawer pulse is the last command sent.
        QCOMPARE(sent.endsWith(ProfileCommands::drawer(PrinterProfile::Drawer::Pin2)), profiled);
        PaperRenderer renderer(paperDots(paper));
        // The profile is read back from the same file and queue, so the expected picture uses
        // whatever the window would load, including the no-profile case.
        renderer.setProfile(
            PrinterProfiles(f.path("kertapos.ini")).profile(qEnvironmentVariable("KERTAPOS_RAW_QUEUE")));
        const QImage expected = renderer.render(sent).convertToFormat(QImage::Format_RGB32);

        LookAtPreview(f, [&](PaperPreviewWindow& window) {
            auto* choice = Find<QComboBox>(window, "cbxKertas");
            // The preview may start on another paper, so the row's paper is chosen explicitly;
            // choosing it starts a new drawing, which is waited for again.
            choice->setCurrentIndex(choice->findData(paper));
            WaitDrawn(window);
            QCOMPARE(Shown(window), expected);
        });
        QVERIFY(f.ui().takeMessages().isEmpty());
        // Looking sends nothing.
        QCOMPARE(f.jobs().jobs.size(), 2);
    }

    void startsOnTheProfilesPaper_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("paper");
        // With no stored profile, the preview starts on 80 mm.
        QTest::newRow("no profile") << QString() << QStringLiteral("80");
        QTest::newRow("58 mm profile") << QStringLiteral("58") << QStringLiteral("58");
    }

    void startsOnTheProfilesPaper()
    {
        QFETCH(QString, stored);
        QFETCH(QString, paper);
        WindowFixture f;
        if (!stored.isEmpty()) {
            PrinterProfile profile;
            profile.paper = stored;
            PrinterProfiles(f.path("kertapos.ini"))
                .store(qEnvironmentVariable("KERTAPOS_RAW_QUEUE"), profile);
        }
        f.start();
        LookAtPreview(f, [&](PaperPreviewWindow& window) {
            QCOMPARE(Find<QComboBox>(window, "cbxKertas")->currentData().toString(), paper);
            // The drawn paper is exactly as wide as the chosen paper's dot width.
            QCOMPARE(window.paper().width(), paperDots(paper));
        });
    }

    // A profile that cannot print the receipt: the print and the preview both say which printer's.
    void namesThePrinterWhoseProfileCannotPrint()
    {
        WindowFixture f;
        const QString queue = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        PrinterProfile profile;
        profile.qr = PrinterProfile::Qr::Text;
        profile.qrText = QStringLiteral("https://toko.example");
        profile.qrMode = PrinterProfile::QrMode::Image;
        profile.image = PrinterProfile::Image::None;
        PrinterProfiles(f.path("kertapos.ini")).store(queue, profile);
        TFormMain& w = f.start();
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        const QString expected =
            QStringLiteral("Printer \"%1\": Kode QR tidak dapat dicetak sebagai gambar").arg(queue);
        // takeMessages also empties the message list, so each call checks a single new message
        // since the last one.
        const auto shownOnce = [&] {
            const QList<Interaction::Message> shown = f.ui().takeMessages();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].text.startsWith(expected), qPrintable(shown[0].text));
        };

        // Through the event loop, whose error box shows what a command throws.
        QMetaObject::invokeMethod(Find<QAction>(w, "MenuCetakRaw42CHR"), &QAction::trigger,
                                  Qt::QueuedConnection);
        // Running the queued trigger inside the event loop lets the command's exception reach the
        // error box instead of leaving the test.
        QCoreApplication::processEvents();
        shownOnce();
        // The failing profile stops the print before any job is sent.
        QCOMPARE(f.jobs().jobs.size(), 0);
        // The preview opens with no paper and reports the same message as the print.
        LookAtPreview(f, [](PaperPreviewWindow& window) { QVERIFY(window.paper().isNull()); });
        shownOnce();
    }

    // The window says it is loading until the paper, drawn elsewhere, arrives: drawn as the profile's
    // printer prints, here its own ESC t number for cp866.
    void drawsOffTheWindowThread()
    {
        WindowFixture f;
        PrinterProfile profile;
        profile.codePage = CodePage::Cp866;
        profile.codePageNumber = 7;
        // The generator ignores its argument and always returns the same bytes; the 58 mm paper is
        // 384 dots wide.
        PaperPreviewWindow window([](const QString&) { return QByteArray("\x1bt\x07\x8F\x8E\n"); },
                                  QStringLiteral("58"), profile, f.ui());
        // Straight after construction the drawing has not arrived yet: no paper, and the label
        // shows loading text.
        QVERIFY(window.isLoading());
        QVERIFY(window.paper().isNull());
        QCOMPARE(Find<QLabel>(window, "imgKertas")->text(), QStringLiteral("Memuat..."));
        WaitDrawn(window);
        // The expected picture is drawn by a profile-less 384-dot renderer from bytes whose ESC t
        // argument differs from the job's 7. So the window must apply the profile's code-page
        // number rather than draw the bytes as sent.
        QCOMPARE(window.paper(), PaperRenderer(384).render("\x1bt\x11\x8F\x8E\n"));
        QCOMPARE(Shown(window), window.paper().convertToFormat(QImage::Format_RGB32));
    }

    void zoomChangesTheShownSize()
    {
        WindowFixture f;
        f.start();
        LookAtPreview(f, [](PaperPreviewWindow& window) {
            const QSize paper = window.paper().size();
            const auto shown = [&] { return Find<QLabel>(window, "imgKertas")->size(); };
            const auto zoomShown = [&] { return Find<QLabel>(window, "lblZoom")->text(); };
            // At 100% the label is exactly the paper's size.
            QCOMPARE(shown(), paper);
            QCOMPARE(zoomShown(), QStringLiteral("100%"));
            QTest::mouseClick(Find<QPushButton>(window, "btnPerbesar"), Qt::LeftButton);
            // One click on enlarge gives 150%; a 384-dot-wide paper is then shown 576 wide.
            QCOMPARE(shown(), paper * 3 / 2);
            QCOMPARE(zoomShown(), QStringLiteral("150%"));
            QCOMPARE(Find<QLabel>(window, "imgKertas")->pixmap(Qt::ReturnByValue).size(), paper * 3 / 2);
            // Six reductions from 150% go past the limit, so the size stops at the floor.
            for (int i = 0; i < 6; ++i) {
                QTest::mouseClick(Find<QPushButton>(window, "btnPerkecil"), Qt::LeftButton);
            }
            // 25% is the smallest.
            QCOMPARE(shown(), QSize(paper.width() / 4, paper.height() / 4));
            QCOMPARE(zoomShown(), QStringLiteral("25%"));
            QTest::mouseClick(Find<QPushButton>(window, "btnUkuranAsli"), Qt::LeftButton);
            // Returning to actual size shows the paper pixel for pixel again.
            QCOMPARE(Shown(window), window.paper().convertToFormat(QImage::Format_RGB32));
        });
    }

    void copyPutsThePaperOnTheClipboard()
    {
        WindowFixture f;
        f.start();
        // Cleared first so that an image left over from earlier cannot satisfy the check.
        QGuiApplication::clipboard()->clear();
        LookAtPreview(f, [](PaperPreviewWindow& window) {
            // The whole paper, whatever the zoom.
            QTest::mouseClick(Find<QPushButton>(window, "btnPerbesar"), Qt::LeftButton);
            QTest::mouseClick(Find<QPushButton>(window, "btnSalinGambar"), Qt::LeftButton);
            const QImage copied = QGuiApplication::clipboard()->image();
            QVERIFY(!copied.isNull());
            QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                     window.paper().convertToFormat(QImage::Format_RGB32));
        });
    }
};

int main(int argc, char** argv)
{
    KertaposApplication app(argc, argv);
    TestPaperPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paperpreview.moc"
