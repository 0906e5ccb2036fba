/*
 * Drives the main window through WindowFixture and checks the print journal. Each test triggers a
 * print menu and waits with QTRY until the captured job count and the newest journal entry's
 * status settle. It then compares the entry with the window's document, the bytes the printer got
 * and any message box. Dialogs are answered through the fixture's ui(), which queues printers and
 * files, runs a window handler for each dialog, and collects what was shown through takeMessages
 * and takeWindows. The journal is read by opening jurnal.db in the fixture's folder.
 */
#include "journal/copymark.h"
#include "journal/journalcsv.h"
#include "journal/journalrecap.h"
#include "journal/journalstore.h"
#include "rawprint/jobwatch.h"
#include "rawprint/paperrenderer.h"
#include "tests/rawprint/rawcapture.h"
#include "ui/application.h"
#include "ui/paperpreviewwindow.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

// The window's prints in the journal, printed through the test printer, and the "Jurnal Cetak"
// window on them.
namespace {

// Opens the journal anew on each call so polling loops see fresh rows; an empty filter lists every
// entry, newest first (in journalWindow the reprint is first and the first print is last).
QVector<JournalEntry> Entries(const WindowFixture& f)
{
    return JournalStore(f.path("jurnal.db")).list({});
}

// Puts a receipt of its own into the window: its number line and takings.
void Compose(TFormMain& w, const QString& number, const QString& subTotal, const QString& cashBank)
{
    // The number becomes the header's first line.
    Find<QPlainTextEdit>(w, "memoHeader")->setPlainText(number + "\nKasir: Ani");
    Find<QLineEdit>(w, "ledTotal")->setText(subTotal);
    Find<QLineEdit>(w, "ledCashBank")->setText(cashBank);
}

// Prints the receipt in front raw on 58 mm paper and waits until the journal knows its outcome.
void PrintRaw(WindowFixture& f, int jobsBefore)
{
    // Each raw print sends a logo job and then the raw job, hence jobsBefore + 2.
    WindowFixture::triggerQueued(Find<QAction>(f.window(), "MenuCetakRaw32CHR"));
    QTRY_COMPARE_WITH_TIMEOUT(JobCount(), jobsBefore + 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Entries(f).first().status != JournalEntry::Status::Waiting, 10000);
}

} // namespace

class TestJournalWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through scripts/testprinter.sh");
    }
    // Discards jobs captured by an earlier test, so every count here starts at zero.
    void init() { TakeJobs(); }

    void rawPrintJournalsOnce_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("kind");
        // MenuCetakRaw32CHR journals as Raw58 and MenuCetakRaw42CHR as Raw80.
        QTest::newRow("58 mm") << "MenuCetakRaw32CHR" << int(JournalEntry::Kind::Raw58);
        QTest::newRow("80 mm") << "MenuCetakRaw42CHR" << int(JournalEntry::Kind::Raw80);
    }

    void rawPrintJournalsOnce()
    {
        QFETCH(QString, menu);
        QFETCH(int, kind);
        WindowFixture f;
        TFormMain& w = f.startOnSystemPrinters();
        Compose(w, "No. 0001", "25.000", "BANK");
        WindowFixture::triggerQueued(Find<QAction>(w, qPrintable(menu)));
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Entries(f).value(0).status, JournalEntry::Status::Printed, 10000);
        // A good print shows no message box.
        QCOMPARE(f.ui().takeMessages().size(), 0);

        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 1);
        // The full entry is read by id, and its document and raw bytes are compared with the
        // window and the printer.
        const JournalEntry entry = *JournalStore(f.path("jurnal.db")).entry(entries.first().id);
        QCOMPARE(int(entry.kind), kind);
        QCOMPARE(entry.printer, qEnvironmentVariable("KERTAPOS_RAW_QUEUE"));
        QCOMPARE(entry.number, QString("No. 0001"));
        QCOMPARE(entry.subTotal, QString("25.000"));
        QCOMPARE(entry.cashBank, QString("BANK"));
        QCOMPARE(entry.Document(), w.Document());
        // Exactly the bytes the printer got in the raw job, which follows the logo job.
        QCOMPARE(entry.raw, TakeJobs().last());
    }

    // The queue check refuses the print: nothing is sent.
    void failedPrintJournalsFailed()
    {
        const QString queue = "struk-stopped";
        const QString reason = "sedang berhenti";
        WindowFixture f;
        TFormMain& w = f.startOnSystemPrinters();
        // Answers the printer choice that MenuPrinter opens with the stopped queue, before
        // anything is printed.
        f.ui().queuePrinters({{true, queue, {}}});
        Find<QAction>(w, "MenuPrinter")->trigger();
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuCetakRaw32CHR"));
        QTRY_COMPARE_WITH_TIMEOUT(Entries(f).value(0).status, JournalEntry::Status::Failed, 20000);
        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries.first().reason.contains(queue) && entries.first().reason.contains(reason),
                 qPrintable(entries.first().reason));
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        // The one box shows the journal's reason word for word.
        QCOMPARE(boxes.first().text, entries.first().reason);
    }

    // The job was sent, then failed in the queue: the entry made at hand-over becomes failed.
    void followedJobFailureJournalled()
    {
        WindowFixture f;
        // The fixture's backend reports the job pending, then aborted, and f.jobs() keeps what was
        // sent to it.
        f.scriptJobStates({JobState::Pending, JobState::Aborted});
        TFormMain& w = f.start();
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuCetakRaw32CHR"));
        QTRY_COMPARE_WITH_TIMEOUT(Entries(f).value(0).status, JournalEntry::Status::Failed, 10000);
        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries.first().reason.contains("gagal dicetak"), qPrintable(entries.first().reason));
        // The stored bytes are those of the last job handed over, kept even though the job failed.
        QCOMPARE(JournalStore(f.path("jurnal.db")).entry(entries.first().id)->raw,
                 f.jobs().jobs.last().bytes);
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, entries.first().reason);
    }

    void previewPrintJournalsDesigned_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("status");
        QTest::newRow("printed") << qEnvironmentVariable("KERTAPOS_RAW_QUEUE")
                                 << int(JournalEntry::Status::Printed);
        QTest::newRow("stopped queue") << "struk-stopped" << int(JournalEntry::Status::Failed);
    }

    // The preview's "Cetak" on a driverless queue journals a designed print with its design.
    void previewPrintJournalsDesigned()
    {
        QFETCH(QString, queue);
        QFETCH(int, status);
        WindowFixture f;
        TFormMain& w = f.startOnSystemPrinters();
        QFile design(QStringLiteral(KERTAPOS_APP_SOURCE "/struknt.lrf"));
        QVERIFY(design.open(QIODevice::ReadOnly));
        f.writeFile("struknt.lrf", design.readAll());
        f.ui().queuePrinters({{true, queue, {}}});
        // Every dialog that opens goes through this handler, and on the preview it calls the print
        // slot.
        f.ui().setWindowHandler([](QDialog& window) {
            if (window.objectName() == QLatin1String("PreviewWindow")) {
                QMetaObject::invokeMethod(&window, "print");
            }
        });
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        Find<QAction>(w, "MenuPraCetak")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(int(Entries(f).value(0).status), status, 30000);
        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().kind, JournalEntry::Kind::Designed);
        QCOMPARE(entries.first().printer, queue);
        QCOMPARE(entries.first().design, f.path("struknt.lrf"));
        // A designed print stores no raw bytes, only the design's path.
        QVERIFY(JournalStore(f.path("jurnal.db")).entry(entries.first().id)->raw.isNull());
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        if (status == int(JournalEntry::Status::Printed)) {
            // Success sends exactly one job; failure sends none and shows the reason instead.
            QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
            QCOMPARE(boxes.size(), 0);
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first().text, entries.first().reason);
            QVERIFY(entries.first().reason.contains(queue));
            QCOMPARE(JobCount(), 0);
        }
    }

    void journalWindow()
    {
        WindowFixture f;
        TFormMain& w = f.startOnSystemPrinters();
        Compose(w, "No. A1", "10.000", "CASH");
        PrintRaw(f, 0);
        Compose(w, "No. B2", "2.500", "BANK");
        PrintRaw(f, 2);
        // After two raw prints the jobs are logo A1, raw A1, logo B2 and raw B2, so at(1) is the
        // first receipt's raw bytes; taking them also resets the count for the reprint.
        const QByteArray firstRaw = TakeJobs().at(1);
        const ReceiptDocument second = w.Document();
        // A third receipt is put in front, so that Buka bringing back No. B2 can be seen.
        Compose(w, "No. C3", "1", "CASH");

        const QString csv = f.path("rekap.csv");
        // Answers the CSV save dialog.
        f.ui().queueFiles({csv});
        QStringList shown;
        // Runs for each dialog the journal opens, in order: the journal window itself, the paper
        // preview from Lihat, then the recap.
        f.ui().setWindowHandler([&](QDialog& window) {
            const QString name = window.objectName();
            if (auto* paper = qobject_cast<PaperPreviewWindow*>(&window)) {
                // An empty placeholder counts the preview in shown, so the recap's text is
                // shown.value(1).
                shown << QString();
                QCOMPARE(paper->paper(), PaperRenderer(384).render(firstRaw));
                return;
            }
            if (name == "JurnalLihat" || name == "JurnalRekap") {
                shown << Find<QPlainTextEdit>(window, "memoTeks")->toPlainText();
                if (name == "JurnalRekap") {
                    Find<QPushButton>(window, "btnSimpanCsv")->click();
                }
                return;
            }
            QCOMPARE(name, QString("JurnalCetak"));
            auto* table = Find<QTableWidget>(window, "tblJurnal");
            // Rows run newest first: row 0 is No. B2, and row 1 is No. A1, with its sub total in
            // column 3 and its status in column 5.
            QCOMPARE(table->rowCount(), 2);
            QCOMPARE(table->item(0, 1)->text(), QString("No. B2"));
            QCOMPARE(table->item(1, 3)->text(), QString("10.000"));
            QCOMPARE(table->item(1, 5)->text(), QString("tercetak"));
            // The search ignores case, so a1 matches only No. A1, while today's date matches both.
            Find<QLineEdit>(window, "edCari")->setText("a1");
            QCOMPARE(table->rowCount(), 1);
            Find<QLineEdit>(window, "edCari")->setText(QDate::currentDate().toString("dd/MM/yyyy"));
            QCOMPARE(table->rowCount(), 2);
            Find<QCheckBox>(window, "cbxTanggal")->setChecked(true);
            QCOMPARE(table->rowCount(), 2);

            // Row 1 is No. A1: Lihat shows its paper, and Cetak Ulang reprints it and adds a row
            // on top.
            table->selectRow(1);
            Find<QPushButton>(window, "btnLihat")->click();
            Find<QPushButton>(window, "btnCetakUlang")->click();
            QCOMPARE(table->rowCount(), 3);
            QVERIFY(table->item(0, 5)->text().contains("(salinan #"));
            Find<QPushButton>(window, "btnRekap")->click();
            // After the reprint the rows are the copy, B2 and A1, so row 1 is No. B2, which Buka
            // loads into the window.
            table->selectRow(1);
            Find<QPushButton>(window, "btnBuka")->click();
            QVERIFY(!window.isVisible() || window.result() == QDialog::Accepted);
        });
        Find<QAction>(w, "MenuJurnalCetak")->trigger();
        QCOMPARE(f.ui().takeWindows(), (QStringList{"JurnalCetak", "PaperPreviewWindow", "JurnalRekap"}));
        // One save dialog, from btnSimpanCsv.
        QCOMPARE(f.ui().takeFileDialogs().size(), 1);

        // "Lihat" showed the paper of the stored bytes (compared in the handler).
        QCOMPARE(shown.size(), 2);
        // "Cetak Ulang": the first receipt's bytes with the copy line after the title.
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Entries(f).value(0).status, JournalEntry::Status::Printed, 10000);
        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 3);
        // The reprint points to the oldest entry, No. A1.
        QCOMPARE(entries.first().reprintOf, entries.last().id);
        // The copy line follows the whole title (both receipts have the window's), one raw line a title line.
        int titleEnd = 0;
        // Each pass moves past the next line feed, so with a two-line title titleEnd ends one past
        // the second '\n' of firstRaw.
        for (int line = 0; line < second.Title.size(); ++line) {
            titleEnd = firstRaw.indexOf('\n', titleEnd) + 1;
        }
        QVERIFY(titleEnd > 0);
        QCOMPARE(TakeJobs().last(), firstRaw.left(titleEnd) + CopyLine(entries.first().time).toLatin1() +
                                        "\r\n" + firstRaw.mid(titleEnd));
        // The recap counts the two originals, not the reprint.
        QVERIFY2(shown.value(1).contains("Jumlah struk : 2\n") &&
                     shown.value(1).contains("Sub Total    : 12.500\n"),
                 qPrintable(shown.value(1)));
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray day = QDate::currentDate().toString("yyyy-MM-dd").toLatin1();
        // One row per day and cash/bank, with amounts written without the thousands dot: 2.500
        // becomes 2500, and the total is 12500 = 10000 + 2500.
        QCOMPARE(saved.readAll(), "Tanggal,Cash/Bank,Jumlah Struk,Sub Total\r\n" + day + ",BANK,1,2500\r\n" +
                                      day + ",CASH,1,10000\r\n" + day + ",TOTAL,2,12500\r\n");
        // "Buka" on the second row (the second receipt) made it the window's receipt.
        QCOMPARE(w.Document(), second);
    }

    void damagedJournalSaidOnce()
    {
        WindowFixture f;
        // 4096 equal bytes that the journal cannot open as its database.
        f.writeFile("jurnal.db", QByteArray(4096, '\x42'));
        f.startOnSystemPrinters();
        for (int print = 0; print < 2; ++print) {
            WindowFixture::triggerQueued(Find<QAction>(f.window(), "MenuCetakRaw32CHR"));
            QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2 * (print + 1), 30000);
        }
        // Two poll periods pass, so a second message would have arrived by now if there were one.
        QTest::qWait(2 * JobWatch::PollMs);
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QString("Jurnal Cetak"));
        QVERIFY2(boxes.first().text.contains(f.path("jurnal.db")) &&
                     boxes.first().text.contains("not a database") &&
                     boxes.first().text.contains("dipindahkan ke"),
                 qPrintable(boxes.first().text));
        // Set aside as it was, and both prints journalled in the new journal.
        const QStringList aside = QFileInfo(f.path("jurnal.db")).dir().entryList({"jurnal.db.rusak-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(f.readFile(aside.first()), QByteArray(4096, '\x42'));
        QCOMPARE(Entries(f).size(), 2);
    }
};

int main(int argc, char** argv)
{
    // The program's own application object must exist before the tests run, which is why main is
    // written out here.
    KertaposApplication app(argc, argv);
    TestJournalWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journalwindow.moc"
