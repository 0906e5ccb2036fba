#include "core/amount.h"
#include "core/datafile.h"
#include "tests/cli/clirun.h"
#include "tests/cli/virtualprinterprocess.h"
#include "tests/journal/testserver.h"

#include <QSet>
#include <memory>

// Several tills, one journal on the shop's server: three kertapos-cli tills print at once, the
// server goes down in the middle of the day and comes back.
namespace {

constexpr int Tills = 3;
constexpr int PerTill = 200;

struct Till
{
    QString name;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<VirtualPrinterProcess> printer;
    QProcess prints;
    // One line a print done.
    QByteArray done;
};

// The amount of receipt n of till t: each one different, so that a lost or doubled one shows.
qint64 Amount(int t, int n)
{
    return 1000 * (n + 1) + 250 * t;
}

ReceiptDocument Receipt(const QString& number, qint64 amount)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU"};
    doc.Header = QStringList{number};
    ItemRow row;
    row[ItemRow::Nomor] = "1";
    row[ItemRow::Deskripsi] = "Pulpen";
    row[ItemRow::Harga] = FormatAmount(double(amount));
    row[ItemRow::Jml] = "1";
    row[ItemRow::Total] = row[ItemRow::Harga];
    doc.Items = {row};
    doc.SubTotal = row[ItemRow::Harga];
    doc.Bayar = row[ItemRow::Harga];
    doc.CashBank = "CASH";
    doc.Kembali = "0";
    return doc;
}

// The recap CSV line whose Kasir and Cash/Bank are these: Jumlah Struk and Sub Total.
QPair<int, qint64> RecapLine(const QByteArray& csv, const QString& kasir, const QString& cashBank)
{
    for (const QString& line : QString::fromUtf8(csv.mid(3)).split("\r\n", Qt::SkipEmptyParts)) {
        const QStringList row = line.split(',');
        if (row.value(2) == kasir && row.value(3) == cashBank) {
            return {row.value(4).toInt(), row.value(6).toLongLong()};
        }
    }
    return {-1, -1};
}

} // namespace

class TestCliShared : public QObject
{
    Q_OBJECT

private slots:
    void threeTillsOneServer();
};

void TestCliShared::threeTillsOneServer()
{
    const std::optional<JournalServer> server = TestServer::Empty();
    if (!server) {
        QSKIP("no journal server (run through ctest)");
    }
    Till tills[Tills];
    qint64 expectedTotal = 0;
    for (int t = 0; t < Tills; ++t) {
        Till& till = tills[t];
        till.name = QString("KASIR-%1").arg(t + 1);
        till.dir = std::make_unique<QTemporaryDir>();
        till.printer = std::make_unique<VirtualPrinterProcess>(KERTAPOS_CLI);
        QVERIFY(!till.printer->address().endsWith(":0"));
        const QString folder = till.dir->path();
        WriteFile(folder + "/tabulasi.txt", TabulasiTxt(true));
        WriteFile(folder + "/cfg.dat", "1\r\n");
        WriteFile(folder + "/kertapos.ini",
                  QString("[Jurnal]\nServer=%1\nKasir=%2\n").arg(server->url(), till.name).toUtf8());
        QDir().mkpath(folder + "/struk");
        for (int n = 0; n < PerTill; ++n) {
            QVERIFY(writeDataFile(QString("%1/struk/%2.str").arg(folder).arg(n, 3, 10, QChar('0')),
                                  Receipt(QString("No. %1-%2").arg(till.name).arg(n), Amount(t, n))));
            expectedTotal += Amount(t, n);
        }
        // One print after the other, as a cashier prints; a print that fails stops the till.
        till.prints.start("bash", {"-c",
                                   "for f in \"$1\"/struk/*.str; do \"$2\" print --paper 58 --printer \"$3\" "
                                   "--app-dir \"$1\" \"$f\" || { echo \"GAGAL $f\"; exit 1; }; echo; done",
                                   "till", folder, KERTAPOS_CLI, till.printer->address()});
    }
    const auto printed = [&] {
        int fewest = PerTill;
        for (Till& till : tills) {
            till.done += till.prints.readAllStandardOutput();
            fewest = std::min(fewest, int(till.done.count('\n')));
        }
        return fewest;
    };
    // The server goes down while every till prints, and comes back while they still print.
    QTRY_VERIFY_WITH_TIMEOUT(printed() >= PerTill / 3, 300000);
    QVERIFY(TestServer::Control("pause"));
    const int atPause = printed();
    QTRY_VERIFY_WITH_TIMEOUT(printed() >= atPause + 20, 300000);
    QVERIFY(TestServer::Control("resume"));
    QVERIFY2(printed() < PerTill, "the tills finished before the server came back");
    for (Till& till : tills) {
        QVERIFY(till.prints.waitForFinished(600000));
        const QByteArray err = till.prints.readAllStandardError();
        till.done += till.prints.readAllStandardOutput();
        QVERIFY2(till.prints.exitCode() == 0, qPrintable(till.done + err));
        QCOMPARE(till.done.count('\n'), PerTill);
        // The prints while the server was down said so, and succeeded all the same.
        QVERIFY2(err.contains("dikirim nanti"), err.constData());
    }

    // Each till's next print or its "journal kirim" sends what waited; sending again sends nothing.
    for (const Till& till : tills) {
        const Run sent = RunCli({"journal", "kirim", "--app-dir", till.dir->path()});
        QVERIFY2(sent.exitCode == 0, sent.err.constData());
        const Run again = RunCli({"journal", "kirim", "--app-dir", till.dir->path()});
        QCOMPARE(again.out, QString("0 struk terkirim ke server jurnal %1\n").arg(server->url()).toUtf8());
    }

    // The shop's journal read from any till: every receipt once, with its till.
    const Run list = RunCli({"journal", "list", "--all", "--app-dir", tills[2].dir->path()});
    QVERIFY2(list.exitCode == 0 && list.err.isEmpty(), list.err.constData());
    const QList<QByteArray> lines = list.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 1 + Tills * PerTill);
    QSet<QString> numbers;
    QMap<QString, int> perTill;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = QString::fromUtf8(lines[i]).split('\t');
        numbers.insert(fields.value(2));
        ++perTill[fields.value(11)];
        QVERIFY2(fields.value(2).contains(fields.value(11)), qPrintable(fields.join(' ')));
    }
    QCOMPARE(numbers.size(), Tills * PerTill);
    for (const Till& till : tills) {
        QCOMPARE(perTill.value(till.name), PerTill);
    }
    const Run onlyOne =
        RunCli({"journal", "list", "--all", "--kasir", "KASIR-2", "--app-dir", tills[0].dir->path()});
    QCOMPARE(onlyOne.out.trimmed().count('\n'), PerTill);

    // The recap of the day: the whole shop, and each till, sum what was printed.
    const Run recap =
        RunCli({"journal", "recap", "--csv", "--separator", ",", "--app-dir", tills[0].dir->path()});
    QVERIFY2(recap.exitCode == 0, recap.err.constData());
    QCOMPARE(RecapLine(recap.out, "", "TOTAL"), qMakePair(Tills * PerTill, expectedTotal));
    for (int t = 0; t < Tills; ++t) {
        qint64 sum = 0;
        for (int n = 0; n < PerTill; ++n) {
            sum += Amount(t, n);
        }
        QCOMPARE(RecapLine(recap.out, tills[t].name, "MESIN KASIR"), qMakePair(PerTill, sum));
    }
}

QTEST_GUILESS_MAIN(TestCliShared)
#include "tst_cli_shared.moc"
