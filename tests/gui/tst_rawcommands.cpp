#include "application.h"
#include "filedialog.h"
#include "main.h"
#include "messagebox.h"
#include "printraw.h"
#include "rawprint/escpos.h"
#include "rawlayout.h"
#include "windowfixture.h"

#include <QAction>
#include <QTabWidget>
#include <QTest>

// The raw print menu commands of the real window against the test printer's queue names; the
// jobs themselves are kept in memory.
class TestRawCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through scripts/testprinter.sh");
    }

    void init()
    {
        MessageBox::setTestMode(true);
        FileDialog::setTestMode(true);
        PrinterService::SetTestDialogAnswer(std::nullopt);
    }

    void printerChoice()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QString raw = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        const QString driver = qEnvironmentVariable("KERTAPOS_DRIVER_QUEUE");
        QCOMPARE(w.MenuPrinter->text(), QStringLiteral("Printer=") + raw);
        PrinterService::SetTestDialogAnswer(PrinterService::DialogAnswer{false, driver});
        w.MenuPrinter->trigger();
        QCOMPARE(w.MenuPrinter->text(), QStringLiteral("Printer=") + raw);
        PrinterService::SetTestDialogAnswer(PrinterService::DialogAnswer{true, driver});
        w.MenuPrinter->trigger();
        QCOMPARE(w.MenuPrinter->text(), QStringLiteral("Printer=") + driver);
        w.MenuCetakRaw32CHR->trigger();
        QCOMPARE(f.jobs().jobs.size(), 2);
        QCOMPARE(QString::fromStdString(f.jobs().jobs.at(1).printer), driver);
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
            w.MenuItemAutoCutter->trigger();
        }
        ReceiptDocument doc = w.Document();
        doc.Title[0] = QStringLiteral("TOKO DI LAYAR");
        doc.PrintLogoRAW = logo;
        w.ShowDocument(doc);
        w.PageControl1->setCurrentIndex(page);
        (wide ? w.MenuCetakRaw42CHR : w.MenuCetakRaw32CHR)->trigger();

        const QString paper = wide ? QStringLiteral("80") : QStringLiteral("58");
        const QList<RecordedJobs::Job>& jobs = f.jobs().jobs;
        QCOMPARE(jobs.size(), 2);
        for (const RecordedJobs::Job& job : jobs) {
            QCOMPARE(QString::fromStdString(job.title), RawJobTitle);
        }
        const QImage picture = w.Logo();
        QCOMPARE(jobs.at(0).bytes, EscPosRasterPage(logo ? &picture : nullptr, PaperDots(paper)));
        const QList<QByteArray> lines = RawReceiptLines(doc, w.Mode(), w.Layout(), paper);
        QVERIFY(lines.first().contains("TOKO DI LAYAR"));
        QCOMPARE(jobs.at(1).bytes, QList<QByteArray>(lines).join() + (cut ? PaperCutCommand : QByteArray()));
        QVERIFY(MessageBox::takeShown().isEmpty());
    }
};

int main(int argc, char** argv)
{
    KertaposApplication app(argc, argv);
    TestRawCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rawcommands.moc"
