#include "core/printerprofile.h"
#include "journal/copymark.h"
#include "journal/journalcsv.h"
#include "journal/journalrecap.h"
#include "journal/journalstore.h"
#include "journal/printjournal.h"
#include "rawprint/jobwatch.h"
#include "rawprint/paper/paperrenderer.h"
#include "tests/cli/virtualprinterprocess.h"
#include "tests/rawprint/rawcapture.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/dialogs/journalwindow.h"
#include "ui/dialogs/paperpreviewwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The window's prints in the journal, printed through the test printer, and the "Jurnal Cetak"
// window on them.
namespace {

QVector<JournalEntry> Entries(const WindowFixture& f)
{
    return JournalStore(f.path("jurnal.db")).list({});
}

// Puts a receipt of its own into the window: its number line and takings.
void Compose(TFormMain& w, const QString& number, const QString& subTotal, const QString& cashBank)
{
    Find<QPlainTextEdit>(w, "memoHeader")->setPlainText(number + "\nKasir: Ani");
    Find<QLineEdit>(w, "ledTotal")->setText(subTotal);
    Find<QLineEdit>(w, "ledCashBank")->setText(cashBank);
}

// Prints the receipt in front raw on 58 mm paper and waits until the journal knows its outcome.
void PrintRaw(WindowFixture& f, int jobsBefore)
{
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
    void init() { TakeJobs(); }

    void rawPrintJournalsOnce_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("kind");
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
        QCOMPARE(f.ui().takeMessages().size(), 0);

        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 1);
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
        QCOMPARE(boxes.first().text, entries.first().reason);
    }

    // A printer reached directly that is out of paper: the window refuses, says why, journals the
    // print failed, and the printer gets nothing but the status requests.
    void directPrinterOutOfPaper()
    {
        VirtualPrinterProcess printer(KERTAPOS_CLI, {"--state", "paper-out"});
        WindowFixture f;
        const QString queue = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
        PrinterProfile profile;
        profile.connection = printer.address();
        PrinterProfiles(f.path("kertapos.ini")).store(queue, profile);
        TFormMain& w = f.startOnSystemPrinters();
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuCetakRaw32CHR"));
        QTRY_COMPARE_WITH_TIMEOUT(Entries(f).value(0).status, JournalEntry::Status::Failed, 20000);
        const QString refusal = "Kertas printer " + queue + " habis; tidak ada yang dikirim";
        QCOMPARE(Entries(f).first().reason, refusal);
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, refusal);
        QCOMPARE(printer.jobs(), QList<QByteArray>{QByteArray("\x10\x04\x01\x10\x04\x02\x10\x04\x04", 9)});
        QCOMPARE(JobCount(), 0);
    }

    // The job was sent, then failed in the queue: the entry made at hand-over becomes failed.
    void followedJobFailureJournalled()
    {
        WindowFixture f;
        f.scriptJobStates({JobState::Pending, JobState::Aborted});
        TFormMain& w = f.start();
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuCetakRaw32CHR"));
        QTRY_COMPARE_WITH_TIMEOUT(Entries(f).value(0).status, JournalEntry::Status::Failed, 10000);
        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries.first().reason.contains("gagal dicetak"), qPrintable(entries.first().reason));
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
        QVERIFY(JournalStore(f.path("jurnal.db")).entry(entries.first().id)->raw.isNull());
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        if (status == int(JournalEntry::Status::Printed)) {
            QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 1, 30000);
            QCOMPARE(boxes.size(), 0);
            // Cetak Ulang prints the design as it was printed, though its file is gone.
            QVERIFY(QFile::remove(f.path("struknt.lrf")));
            f.ui().queuePrinters({{true, queue, {}}});
            f.ui().setWindowHandler([](QDialog& window) {
                if (window.objectName() == QLatin1String("JurnalCetak")) {
                    Find<QTableView>(window, "tblJurnal")->selectRow(0);
                    Find<QPushButton>(window, "btnCetakUlang")->click();
                } else if (window.objectName() == QLatin1String("PreviewWindow")) {
                    QMetaObject::invokeMethod(&window, "print");
                }
            });
            Find<QAction>(w, "MenuJurnalCetak")->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
            QTRY_COMPARE_WITH_TIMEOUT(Entries(f).size(), 2, 10000);
            QCOMPARE(Entries(f).first().reprintOf, entries.first().id);
            QCOMPARE(f.ui().takeMessages().size(), 0);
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
        const QByteArray firstRaw = TakeJobs().at(1);
        const ReceiptDocument second = w.Document();
        Compose(w, "No. C3", "1", "CASH");

        const QString csv = f.path("rekap.csv");
        f.ui().queueFiles({csv});
        QStringList shown;
        f.ui().setWindowHandler([&](QDialog& window) {
            const QString name = window.objectName();
            if (auto* paper = qobject_cast<PaperPreviewWindow*>(&window)) {
                shown << QString();
                QTRY_VERIFY(!paper->isLoading());
                // The queue has no profile: the default one's printer, on code page table 0.
                PaperRenderer renderer(384);
                renderer.setProfile(PrinterProfile());
                QCOMPARE(paper->paper(), renderer.render(firstRaw));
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
            auto* table = Find<QTableView>(window, "tblJurnal");
            const QAbstractItemModel& rows = *table->model();
            const auto cell = [&](int row, int column) { return rows.index(row, column).data().toString(); };
            QCOMPARE(rows.rowCount(), 2);
            QCOMPARE(cell(0, 1), QString("No. B2"));
            QCOMPARE(cell(1, 3), QString("10.000"));
            QCOMPARE(cell(1, 5), QString("tercetak"));
            Find<QLineEdit>(window, "edCari")->setText("a1");
            QTRY_COMPARE(rows.rowCount(), 1);
            Find<QLineEdit>(window, "edCari")->setText(QDate::currentDate().toString("dd/MM/yyyy"));
            QTRY_COMPARE(rows.rowCount(), 2);
            Find<QCheckBox>(window, "cbxTanggal")->setChecked(true);
            QCOMPARE(rows.rowCount(), 2);

            table->selectRow(1);
            Find<QPushButton>(window, "btnLihat")->click();
            Find<QPushButton>(window, "btnCetakUlang")->click();
            QCOMPARE(rows.rowCount(), 3);
            QVERIFY(cell(0, 5).contains("(salinan #"));
            Find<QPushButton>(window, "btnRekap")->click();
            table->selectRow(1);
            Find<QPushButton>(window, "btnBuka")->click();
            QVERIFY(!window.isVisible() || window.result() == QDialog::Accepted);
        });
        Find<QAction>(w, "MenuJurnalCetak")->trigger();
        QCOMPARE(f.ui().takeWindows(), (QStringList{"JurnalCetak", "PaperPreviewWindow", "JurnalRekap"}));
        QCOMPARE(f.ui().takeFileDialogs().size(), 1);

        // "Lihat" showed the paper of the stored bytes (compared in the handler).
        QCOMPARE(shown.size(), 2);
        // "Cetak Ulang": the first receipt's bytes with the copy line after the title.
        QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Entries(f).value(0).status, JournalEntry::Status::Printed, 10000);
        const QVector<JournalEntry> entries = Entries(f);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.first().reprintOf, entries.last().id);
        // The copy line follows the whole title (both receipts have the window's), one raw line a title line.
        int titleEnd = 0;
        for (int line = 0; line < second.Title.size(); ++line) {
            titleEnd = firstRaw.indexOf('\n', titleEnd) + 1;
        }
        QVERIFY(titleEnd > 0);
        QCOMPARE(TakeJobs().last(), firstRaw.left(titleEnd) + copyLine(entries.first().time).toLatin1() +
                                        "\r\n" + firstRaw.mid(titleEnd));
        // The recap counts the two originals, not the reprint.
        QVERIFY2(shown.value(1).contains("Jumlah struk : 2\n") &&
                     shown.value(1).contains("Sub Total    : 12.500\n"),
                 qPrintable(shown.value(1)));
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray day = QDate::currentDate().toString("yyyy-MM-dd").toLatin1();
        const QByteArray csvText = saved.readAll();
        const QByteArray sep(1, CsvTable::defaultSeparator().toLatin1());
        // The shares as far as Sub Total: from, to, cashier, Cash/Bank, receipts, prints.
        for (const QByteArray& share : {"BANK" + sep + "1" + sep + "1" + sep + "2500" + sep,
                                        "CASH" + sep + "1" + sep + "1" + sep + "10000" + sep}) {
            QVERIFY2(csvText.startsWith("\xEF\xBB\xBF") &&
                         csvText.contains("\r\n" + day + sep + day + sep + sep + share),
                     csvText.constData());
        }
        // "Buka" on the second row (the second receipt) made it the window's receipt.
        QCOMPARE(w.Document(), second);
    }

    // A journal of more entries than a page: listed through the model a page at a time, the search
    // run once typing pauses.
    void largeJournalPagesAndWaitsForTyping()
    {
        WindowFixture f;
        const QString file = f.path("jurnal.db");
        constexpr int Count = 2 * JournalWindow::MaxRows + 500;
        {
            JournalStore store(file);
            QSqlQuery(store.database()).exec("PRAGMA synchronous=OFF");
            ReceiptDocument doc;
            doc.SubTotal = "1.000";
            for (int n = 1; n <= Count; ++n) {
                doc.Header = QStringList{QString("No. %1").arg(n, 5, 10, QChar('0'))};
                JournalEntry entry =
                    JournalEntry::ofReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Raw58, "p");
                entry.status = JournalEntry::Status::Printed;
                store.append(entry);
            }
        }
        PrintJournal journal(QFileInfo(file).absolutePath());
        JournalSender sender(journal.folder());
        JournalWindow window(journal, sender, f.ui(), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = Find<QTableView>(window, "tblJurnal");
        auto* label = Find<QLabel>(window, "lblJumlah");
        auto* more = Find<QPushButton>(window, "btnLebih");
        const QAbstractItemModel& rows = *table->model();
        QCOMPARE(rows.rowCount(), JournalWindow::MaxRows);
        QCOMPARE(rows.index(0, 1).data().toString(), QString("No. 02500"));
        QCOMPARE(label->text(), QString("Menampilkan 1.000 entri terbaru"));
        QVERIFY(more->isEnabled());

        // A refresh of a full page in sight stays far from the seconds a per-cell resize took.
        QElapsedTimer timer;
        timer.start();
        window.refresh();
        QCoreApplication::processEvents();
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));

        more->click();
        QCOMPARE(rows.rowCount(), 2 * JournalWindow::MaxRows);
        QCOMPARE(rows.index(JournalWindow::MaxRows, 1).data().toString(),
                 QString("No. %1").arg(Count - JournalWindow::MaxRows, 5, 10, QChar('0')));
        more->click();
        QCOMPARE(rows.rowCount(), Count);
        QCOMPARE(rows.index(Count - 1, 1).data().toString(), QString("No. 00001"));
        QCOMPARE(label->text(), QString("2.500 entri"));
        QVERIFY(!more->isEnabled());

        // Typing lists nothing new until the pause; the search then starts from the newest page.
        auto* search = Find<QLineEdit>(window, "edCari");
        QTest::keyClicks(search, "no. 0");
        QCOMPARE(rows.rowCount(), Count);
        QTRY_COMPARE(rows.rowCount(), JournalWindow::MaxRows);
        QTest::keyClicks(search, "012");
        QTest::qWait(JournalWindow::SearchDelayMs / 3);
        QCOMPARE(rows.rowCount(), JournalWindow::MaxRows);
        QTRY_COMPARE(rows.rowCount(), 10);
        QCOMPARE(label->text(), QString("10 entri"));
        QVERIFY(!more->isEnabled());
        search->clear();
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(rows.rowCount(), JournalWindow::MaxRows);
        QCOMPARE(f.ui().takeMessages().size(), 0);
    }

    void damagedJournalSaidOnce()
    {
        WindowFixture f;
        f.writeFile("jurnal.db", QByteArray(4096, '\x42'));
        f.startOnSystemPrinters();
        for (int print = 0; print < 2; ++print) {
            WindowFixture::triggerQueued(Find<QAction>(f.window(), "MenuCetakRaw32CHR"));
            QTRY_COMPARE_WITH_TIMEOUT(JobCount(), 2 * (print + 1), 30000);
        }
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
    KertaposApplication app(argc, argv);
    TestJournalWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journalwindow.moc"
