#include "journal/copymark.h"
#include "journal/journalsettings.h"
#include "journal/journalstore.h"
#include "journal/journalsync.h"
#include "journal/printjournal.h"
#include "tests/journal/testserver.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/dialogs/journalserverdialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// The window's side of the shop's journal server: the "Server jurnal" dialog, and the journal
// window listing the whole shop, falling back to the till's own journal while the server is down.
namespace {

// An address where nothing listens.
const QString Nowhere = "postgresql://kasir@127.0.0.1:1/jurnal";

QString Folder(const WindowFixture& f)
{
    return QFileInfo(f.path("jurnal.db")).absolutePath();
}

QVector<JournalEntry> OnServer(const JournalServer& server)
{
    return JournalStore(server).list({});
}

int Pending(const QString& folder)
{
    return JournalSync(folder, JournalSettings::in(folder)).pendingCount();
}

// The newest print of the window is known to have printed.
bool Printed(const WindowFixture& f)
{
    return JournalStore(f.path("jurnal.db")).list({}).value(0).status == JournalEntry::Status::Printed;
}

void Compose(TFormMain& w, const QString& number, const QString& subTotal)
{
    Find<QPlainTextEdit>(w, "memoHeader")->setPlainText(number);
    Find<QLineEdit>(w, "ledTotal")->setText(subTotal);
    Find<QLineEdit>(w, "ledCashBank")->setText("CASH");
}

// Stops and starts the server as a shop's goes down and up; up again at the end, whatever became of
// the test.
class ServerSwitch
{
public:
    ~ServerSwitch()
    {
        if (m_down) {
            TestServer::Control("resume");
        }
    }
    bool stop() { return m_down = TestServer::Control("pause"); }
    bool start()
    {
        m_down = !TestServer::Control("resume");
        return !m_down;
    }

private:
    bool m_down = false;
};

} // namespace

class TestJournalServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(TestServer::Get(), "run through ctest: it starts the journal server"); }

    void dialogTestsAndSaves_data()
    {
        const QString url = TestServer::Get()->url();
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("saved");
        QTest::newRow("reached") << url << "Koneksi berhasil: " + url << true;
        QTest::newRow("refused") << Nowhere << "tidak dapat dihubungi" << true;
        QTest::newRow("password") << "postgresql://kasir:rahasia@127.0.0.1/jurnal"
                                  << "memuat kata sandi" << false;
        QTest::newRow("none") << ""
                              << "Tanpa server: jurnal hanya di komputer ini" << true;
    }

    // "Uji Koneksi" says in one line whether the server answers; "Simpan" writes [Jurnal] unless the
    // address holds a password, which is said in a box and saves nothing.
    void dialogTestsAndSaves()
    {
        QFETCH(QString, server);
        QFETCH(QString, said);
        QFETCH(bool, saved);
        WindowFixture f;
        JournalSettings{"postgresql://lama@127.0.0.1:5432/lama", "LAMA"}.saveIn(Folder(f));
        JournalServerDialog dialog(Folder(f), f.ui());
        QCOMPARE(Find<QLineEdit>(dialog, "edServer")->text(),
                 QString("postgresql://lama@127.0.0.1:5432/lama"));
        QCOMPARE(Find<QLineEdit>(dialog, "edKasir")->text(), QString("LAMA"));
        Find<QLineEdit>(dialog, "edServer")->setText(server);
        Find<QLineEdit>(dialog, "edKasir")->setText(" KASIR-3 ");
        Find<QPushButton>(dialog, "btnUji")->click();
        const QString result = Find<QLabel>(dialog, "lblHasil")->text();
        QVERIFY2(result.contains(said) && !result.contains('\n') && !result.contains("rahasia"),
                 qPrintable(result));

        Find<QPushButton>(dialog, "btnSimpan")->click();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        const JournalSettings settings = JournalSettings::in(Folder(f));
        if (saved) {
            QCOMPARE(boxes.size(), 0);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(settings.server, server);
            QCOMPARE(settings.kasir, QString("KASIR-3"));
        } else {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes.first().text.contains(said), qPrintable(boxes.first().text));
            QVERIFY(dialog.result() != QDialog::Accepted);
            QCOMPARE(settings.server, QString("postgresql://lama@127.0.0.1:5432/lama"));
            QCOMPARE(settings.kasir, QString("LAMA"));
        }
    }

    // Two tills on one server. This till prints while the server is up and while it is down; the
    // journal window lists its own journal with the reason and the count waiting, sends them on
    // "Kirim Sekarang", then lists the shop by till, recaps it per till, reprints the other till's
    // receipt from the server's bytes, and falls back again when the server stops.
    void windowOnTheShopsServer()
    {
        const std::optional<JournalServer> server = TestServer::Empty();
        QVERIFY(server);
        const QString url = server->url();
        ServerSwitch power;

        QTemporaryDir other;
        JournalSettings{url, "KASIR-1"}.saveIn(other.path());
        ReceiptDocument doc;
        doc.Header = QStringList{"No. A1"};
        doc.SubTotal = "7.000";
        doc.CashBank = "CASH";
        JournalEntry printedThere =
            JournalEntry::ofReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Raw58, "p");
        printedThere.raw = "\x1b@No. A1 dari kasir satu\r\n\x1dV\x01";
        printedThere.status = JournalEntry::Status::Printed;
        QVERIFY(PrintJournal(other.path()).record(printedThere) > 0);
        QCOMPARE(JournalSync(other.path(), JournalSettings::in(other.path())).send(), 1);

        WindowFixture f;
        JournalSettings{url, "KASIR-2"}.saveIn(Folder(f));
        f.scriptJobStates({JobState::Printed});
        TFormMain& w = f.start();
        Compose(w, "No. B1", "2.000");
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuCetakRaw32CHR"));
        QTRY_COMPARE_WITH_TIMEOUT(f.jobs().jobs.size(), 2, 10000);
        QCOMPARE(f.ui().takeMessages().size(), 0);
        // Sent after the print, its outcome too.
        QTRY_VERIFY_WITH_TIMEOUT(Printed(f) && OnServer(*server).size() == 2 && Pending(Folder(f)) == 0,
                                 10000);

        QVERIFY(power.stop());
        Compose(w, "No. B2", "3.000");
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuCetakRaw32CHR"));
        QTRY_COMPARE_WITH_TIMEOUT(f.jobs().jobs.size(), 4, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Printed(f) && Pending(Folder(f)) == 1, 10000);
        QCOMPARE(f.ui().takeMessages().size(), 0);

        QString recapShop, recapTill;
        f.ui().setWindowHandler([&](QDialog& window) {
            if (window.objectName() == "JurnalRekap") {
                (recapShop.isEmpty() ? recapShop : recapTill) =
                    Find<QPlainTextEdit>(window, "memoTeks")->toPlainText();
                return;
            }
            QCOMPARE(window.objectName(), QString("JurnalCetak"));
            auto* table = Find<QTableView>(window, "tblJurnal");
            const QAbstractItemModel& rows = *table->model();
            const auto column = [&](int c) {
                QStringList texts;
                for (int r = 0; r < rows.rowCount(); ++r) {
                    texts << rows.index(r, c).data().toString();
                }
                return texts;
            };
            auto* state = Find<QLabel>(window, "lblServer");
            auto* waiting = Find<QLabel>(window, "lblMenunggu");
            QTRY_VERIFY_WITH_TIMEOUT(state->text().endsWith("; yang ditampilkan jurnal komputer ini"), 10000);
            QVERIFY2(state->text().contains(url), qPrintable(state->text()));
            QCOMPARE(column(1), (QStringList{"No. B2", "No. B1"}));
            // Once the send the window asked for has failed too: one before it may still be under way.
            QTRY_COMPARE_WITH_TIMEOUT(waiting->text(), QString("1 struk menunggu dikirim ke server"), 10000);

            QVERIFY(power.start());
            Find<QPushButton>(window, "btnKirim")->click();
            QTRY_COMPARE_WITH_TIMEOUT(state->text(), "Jurnal toko di server " + url, 10000);
            QCOMPARE(waiting->text(), QString());
            QCOMPARE(column(1), (QStringList{"No. B2", "No. B1", "No. A1"}));
            QCOMPARE(column(6), (QStringList{"KASIR-2", "KASIR-2", "KASIR-1"}));
            Find<QPushButton>(window, "btnRekap")->click();

            auto* kasir = Find<QComboBox>(window, "cbKasir");
            QVERIFY(kasir->findText("KASIR-1") > 0);
            kasir->setEditText("KASIR-1");
            QTRY_COMPARE(column(1), QStringList{"No. A1"});
            Find<QPushButton>(window, "btnRekap")->click();
            table->selectRow(0);
            Find<QPushButton>(window, "btnCetakUlang")->click();
            kasir->setEditText("");
            // The copy listed once it reached the server.
            QTRY_COMPARE_WITH_TIMEOUT(rows.rowCount(), 4, 10000);

            QVERIFY(power.stop());
            Find<QLineEdit>(window, "edCari")->setText("no. b");
            QTest::keyClick(Find<QLineEdit>(window, "edCari"), Qt::Key_Return);
            QVERIFY2(state->text().endsWith("; yang ditampilkan jurnal komputer ini"),
                     qPrintable(state->text()));
            // This till's journal, searched.
            QCOMPARE(column(1), (QStringList{"No. B2", "No. B1"}));
            QVERIFY(power.start());
        });
        Find<QAction>(w, "MenuJurnalCetak")->trigger();
        QCOMPARE(f.ui().takeMessages().size(), 0);

        QVERIFY2(recapShop.contains("Jumlah struk : 3\n") && recapShop.contains("Per mesin kasir:") &&
                     recapShop.contains("KASIR-1") && recapShop.contains("KASIR-2"),
                 qPrintable(recapShop));
        QVERIFY2(recapTill.contains("Jumlah struk : 1\n") && recapTill.contains("Sub Total    : 7.000\n"),
                 qPrintable(recapTill));

        // The copy: the other till's bytes, which this till never had, with the copy line.
        const JournalStore till(f.path("jurnal.db"));
        const JournalEntry copy = *till.entry(till.list({}).first().id);
        QCOMPARE(copy.number, QString("No. A1"));
        QCOMPARE(copy.kasir, QString("KASIR-2"));
        QCOMPARE(f.jobs().jobs.last().bytes, copy.raw);
        QCOMPARE(copy.raw, markRawCopy(printedThere.raw, copyLine(copy.time), 0));
        // Each print once on the server, the copy pointing at its original there.
        QTRY_COMPARE_WITH_TIMEOUT(Pending(Folder(f)), 0, 10000);
        const QVector<JournalEntry> shop = OnServer(*server);
        QCOMPARE(shop.size(), 4);
        QCOMPARE(shop.first().number, QString("No. A1"));
        QCOMPARE(shop.first().reprintOf, shop.last().id);
    }
};

int main(int argc, char** argv)
{
    KertaposApplication app(argc, argv);
    TestJournalServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journalserver.moc"
