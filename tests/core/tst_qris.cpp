#include "core/apperror.h"
#include "core/qris.h"
#include "tests/core/qrisexamples.h"

#include <QTest>

using namespace QrisExamples;

class TestQris : public QObject
{
    Q_OBJECT

private slots:
    void crc_data();
    void crc();
    void dynamicPayload_data();
    void dynamicPayload();
    void refusesPayload_data();
    void refusesPayload();
    void refusesAmount_data();
    void refusesAmount();
};

void TestQris::crc_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0x29B1;
    QTest::newRow("empty keeps the initial value") << QByteArray() << 0xFFFF;
    QTest::newRow("one byte") << QByteArray("A") << 0xB915;
    QTest::newRow("high bytes") << QByteArray("\xFF\x00\x80", 3) << -1;
    QTest::newRow("static payload") << kStatic.left(kStatic.size() - 4).toUtf8() << -1;
}

void TestQris::crc()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    if (crc >= 0)
        QCOMPARE(referenceCrc(data), quint16(crc));
    QCOMPARE(QrisCrc16(data), referenceCrc(data));
}

void TestQris::dynamicPayload_data()
{
    QTest::addColumn<QString>("staticPayload");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("body");

    const QString head = QStringLiteral("000201010212");
    QTest::newRow("grouped amount") << kStatic << "127.800" << head + kAccounts + "5406127800" + kShop;
    QTest::newRow("plain amount, spaces, leading zero")
        << kStatic << " 05000 " << head + kAccounts + "54045000" + kShop;
    QTest::newRow("static amount replaced, unordered tags sorted, lower-case CRC accepted")
        << withCrc(QStringLiteral("0002015802ID01021154035005303360")).toLower().replace("id", "ID")
        << "1.000.000"
        << QStringLiteral("00020101021253033605407100000058"
                          "02ID");
    QTest::newRow("templates above 63 stay before the CRC")
        << withCrc(QStringLiteral("00020101021164120002ID0102AB80080004ABCD")) << "1"
        << QStringLiteral("00020101021254011641"
                          "20002ID0102AB80080004ABCD");
    QTest::newRow("thirteen digits") << withCrc(QStringLiteral("000201010211")) << "1.234.567.890.123"
                                     << QStringLiteral("00020101021254131234567890123");
}

void TestQris::dynamicPayload()
{
    QFETCH(QString, staticPayload);
    QFETCH(QString, amount);
    QFETCH(QString, body);
    const QString payload = QrisPayload::fromStatic(staticPayload).dynamicPayload(amount);
    QCOMPARE(payload, withCrc(body));
    // The payment app checks the CRC over everything before its value.
    QCOMPARE(payload.right(4), QString::number(referenceCrc(payload.chopped(4).toUtf8()), 16)
                                   .rightJustified(4, QLatin1Char('0'))
                                   .toUpper());
}

void TestQris::refusesPayload_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << "  "
                           << "data kosong";
    QTest::newRow("cut in the header") << "0002010"
                                       << "data terpotong pada posisi 7";
    QTest::newRow("letters as length") << withCrc("0002010102115A03360") << "bukan angka pada posisi 13";
    QTest::newRow("value shorter than its length") << "000201010211530336"
                                                   << "nilai tag 53 lebih pendek";
    QTest::newRow("zero length") << withCrc("0002010102115300") << "tag 53 kosong";
    QTest::newRow("duplicate tag") << withCrc("000201010211010211") << "tag 01 muncul dua kali";
    QTest::newRow("broken template") << withCrc("0002010102112604ABCD") << "di dalam tag 26";
    QTest::newRow("broken additional data") << withCrc("00020101021162050703A") << "di dalam tag 62";
    QTest::newRow("format indicator not first") << withCrc("0102110002015303360") << "tidak diawali tag 00";
    QTest::newRow("format indicator 02") << withCrc("000202010211") << "tidak diawali tag 00";
    QTest::newRow("dynamic, not static") << withCrc("000201010212") << "tag 01 bernilai \"12\"";
    QTest::newRow("no initiation method") << withCrc("0002015303360") << "tag 01 tidak ada";
    QTest::newRow("no CRC") << "0002010102115303360"
                            << "tidak diakhiri tag 63";
    QTest::newRow("CRC not last") << withCrc("000201010211") + "5303360"
                                  << "tidak diakhiri tag 63";
    QTest::newRow("CRC not hex") << "0002010102116304XYZ1"
                                 << "bukan 4 digit heksadesimal";
    QTest::newRow("CRC wrong") << QString(kStatic).replace("TOKO", "TOKU") << "tidak cocok, seharusnya";
    QTest::newRow("foreign currency") << withCrc("0002010102115303840") << "bukan rupiah";
}

void TestQris::refusesPayload()
{
    QFETCH(QString, payload);
    QFETCH(QString, reason);
    try {
        QrisPayload::fromStatic(payload);
        QFAIL("accepted");
    } catch (const AppError& e) {
        QVERIFY2(e.message().startsWith("QRIS statis tidak sah: "), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

void TestQris::refusesAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << ""
                           << "kosong";
    QTest::newRow("blank") << "   "
                           << "kosong";
    QTest::newRow("zero") << "0"
                          << "jumlah nol";
    QTest::newRow("grouped zero") << "0.000"
                                  << "jumlah nol";
    QTest::newRow("negative") << "-5.000"
                              << "jumlah negatif";
    QTest::newRow("decimals") << "12,5"
                              << "bukan jumlah rupiah bulat";
    QTest::newRow("broken grouping") << "12.34"
                                     << "bukan jumlah rupiah bulat";
    QTest::newRow("text") << "lunas"
                          << "bukan jumlah rupiah bulat";
    QTest::newRow("fourteen digits") << "12345678901234"
                                     << "lebih dari 13 angka";
}

void TestQris::refusesAmount()
{
    QFETCH(QString, amount);
    QFETCH(QString, reason);
    const QrisPayload qris = QrisPayload::fromStatic(kStatic);
    try {
        qris.dynamicPayload(amount);
        QFAIL("accepted");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("Jumlah QRIS"), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

QTEST_APPLESS_MAIN(TestQris)
#include "tst_qris.moc"
