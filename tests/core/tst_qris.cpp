/*
 * Checks the QRIS support: the CRC, parsing a static payload with QrisPayload::fromStatic, and
 * building a dynamic payload for an amount with dynamicPayload. Payloads are built as tag,
 * two-digit length and value fields with tlv, and finished with withCrc from the example helpers.
 * Refusals are checked through parts of the AppError message. Padded builds payloads of an exact
 * length, so the 512-character limit can be checked on both static and dynamic payloads.
 */
#include "core/apperror.h"
#include "core/qris.h"
#include "tests/core/qrisexamples.h"

#include <QTest>

using namespace QrisExamples;

namespace {

// A valid static payload of exactly length characters: kStatic's fields, 54 "127800", and filler
// tags of up to 99 characters.
QString Padded(int length)
{
    // The header gives format indicator 01 and initiation method 11 (static); the amount field
    // comes after the accounts.
    QString body = QStringLiteral("000201010211") + kAccounts + tlv("54", "127800") + kShop;
    // The 8 kept free is the CRC field: 4 characters of tag and length plus 4 hex digits. Filler
    // tags count up from 65.
    for (int tag = 65; body.size() + 8 < length; ++tag) {
        // Characters the filler's value may take; the last filler needs one at least.
        const int left = length - 8 - body.size() - 4;
        body += tlv(QString::number(tag), QString(left > 99 ? qMin(99, left - 5) : left, QLatin1Char('x')));
    }
    return withCrc(body);
}

} // namespace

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
    void payloadLength_data();
    void payloadLength();
};

void TestQris::crc_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    // Rows with crc -1 have no fixed expected value and are only compared with referenceCrc.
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
    // qrisCrc16 must agree with referenceCrc on every row, including high bytes and a real payload
    // body.
    QCOMPARE(qrisCrc16(data), referenceCrc(data));
}

void TestQris::dynamicPayload_data()
{
    QTest::addColumn<QString>("staticPayload");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("body");

    const QString head = QStringLiteral("000201010212");
    // The dots are grouping, so the amount is 127800 with length 06. The initiation method changes
    // from 11 to 12.
    QTest::newRow("grouped amount") << kStatic << "127.800" << head + kAccounts + "5406127800" + kShop;
    // Spaces are trimmed and the leading zero dropped, giving "5000" with length 04.
    QTest::newRow("plain amount, spaces, leading zero")
        << kStatic << " 05000 " << head + kAccounts + "54045000" + kShop;
    // The input starts with tag 58, carries a static amount of 500, and puts the city before the
    // name. The result is sorted by tag number with 54 replaced, and the lower-case CRC digits are
    // still accepted.
    const QString unordered =
        withCrc(QStringLiteral("0002015802ID010211540350060") + "07JAKARTA" + kAccounts + tlv("59", "TOKO"));
    QTest::newRow("static amount replaced, unordered tags sorted, lower-case CRC accepted")
        << unordered.chopped(4) + unordered.right(4).toLower() << "1.000.000"
        << head + kAccounts + "5407100000058" + "02ID" + tlv("59", "TOKO") + tlv("60", "JAKARTA");
    // Tags 64 and 80 sort after the shop fields, but tag 63 (the CRC) still ends the payload.
    QTest::newRow("templates above 63 stay before the CRC")
        << withCrc("000201010211" + kMerchant + "64120002ID0102AB80080004ABCD") << "1"
        << head + kAccounts + "54011" + kShop + "64120002ID0102AB80080004ABCD";
    // Thirteen digits is the most an amount may have; refusesAmount shows 14 refused.
    QTest::newRow("thirteen digits") << kStatic << "1.234.567.890.123"
                                     << head + kAccounts + "54131234567890123" + kShop;
    // The code asks for the receipt's amount and nothing more: no tip prompt, no fee on top.
    QTest::newRow("tip prompt dropped")
        << kStaticWithTip << "127.800" << head + kAccounts + "5406127800" + kShop;
    // Tags 55, 56 and 57 are dropped from the result, so the payer is asked for the amount only.
    QTest::newRow("fixed fee dropped")
        << withCrc("000201010211" + kAccounts + tlv("55", "02") + tlv("56", "2500") + kShop) << "127800"
        << head + kAccounts + "5406127800" + kShop;
    QTest::newRow("percentage fee dropped")
        << withCrc("000201010211" + kAccounts + tlv("55", "03") + tlv("57", "5") + kShop) << "127800"
        << head + kAccounts + "5406127800" + kShop;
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
    // Seven characters end inside the second field's header, and position 7 is where the text runs
    // out.
    QTest::newRow("cut in the header") << "0002010"
                                       << "data terpotong pada posisi 7";
    // Position 13 is the 0-based index of the 'A' that follows the '5', so non-digits in a field's
    // header are refused.
    QTest::newRow("letters as length") << withCrc("0002010102115A03360") << "bukan angka pada posisi 13";
    // Tag 53 declares 03 characters, but only "36" is left.
    QTest::newRow("value shorter than its length") << "000201010211530336"
                                                   << "nilai tag 53 lebih pendek";
    QTest::newRow("zero length") << withCrc("0002010102115300") << "tag 53 kosong";
    QTest::newRow("duplicate tag") << withCrc("000201010211010211") << "tag 01 muncul dua kali";
    // Values of templates such as 26 and 62 are parsed as nested fields, so "ABCD" and a cut inner
    // field are refused, and the message names the outer tag.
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
    // Changing one letter keeps the old CRC, and the message gives the value it should have been.
    QTest::newRow("CRC wrong") << QString(kStatic).replace("TOKO", "TOKU") << "tidak cocok, seharusnya";
    QTest::newRow("foreign currency") << withCrc("0002010102115303840") << "bukan rupiah";

    const QString head = QStringLiteral("000201010211");
    // Wallets read values as ASCII bytes, so a name in Latin-1 or UTF-8 is a code nobody can pay.
    QTest::newRow("merchant name not ASCII")
        << withCrc(head + kAccounts + tlv("58", "ID") + tlv("59", QStringLiteral("TOKO KÉRTAPOS")) +
                   tlv("60", "JAKARTA"))
        << "tag 59 (nama merchant) berisi karakter bukan ASCII (U+00C9)";
    QTest::newRow("control character in the city")
        << withCrc(head + kAccounts + tlv("58", "ID") + tlv("59", "TOKO") + tlv("60", "JAKARTA\t"))
        << "tag 60 (kota merchant) berisi karakter bukan ASCII (U+0009)";
    QTest::newRow("not ASCII inside additional data")
        << withCrc(head + kMerchant.chopped(11) + tlv("62", tlv("08", QStringLiteral("Kopi ☕"))))
        << "tag 08 di dalam tag 62 (data tambahan) berisi karakter bukan ASCII (U+2615)";
    // mid(2, 2) reads the first field's length, so mid(4 + length) skips that whole field. The
    // replacement tag 26 then stands in its place.
    QTest::newRow("not ASCII inside a merchant account")
        << withCrc(head + tlv("26", tlv("00", QStringLiteral("ID.DANA.WWW\u00a0"))) +
                   kMerchant.mid(4 + kMerchant.mid(2, 2).toInt()))
        << "tag 00 di dalam tag 26 (akun merchant) berisi karakter bukan ASCII (U+00A0)";
    QTest::newRow("not ASCII in a tag without a name")
        << withCrc(head + kMerchant + tlv("70", QStringLiteral("ü"))) << "tag 70 berisi karakter bukan ASCII";

    // What every payment needs: where the money goes, the shop's category, currency, country,
    // name and city.
    const QString shop = tlv("58", "ID") + tlv("59", "TOKO") + tlv("60", "JAKARTA");
    // A payload without any tag from 26 to 51 has nowhere to send the money.
    QTest::newRow("no merchant account") << withCrc(head + tlv("52", "5812") + tlv("53", "360") + shop)
                                         << "tidak ada akun merchant (tag 26-51)";
    const QList<QPair<QString, QString>> required{
        {tlv("52", "5812"), "tag 52 (kategori merchant) tidak ada"},
        {tlv("53", "360"), "tag 53 (mata uang) tidak ada"},
        {tlv("58", "ID"), "tag 58 (kode negara) tidak ada"},
        {tlv("59", "TOKO KERTAPOS"), "tag 59 (nama merchant) tidak ada"},
        {tlv("60", "JAKARTA"), "tag 60 (kota merchant) tidak ada"}};
    for (const auto& [field, reason] : required) {
        // Guards the row itself: if the field were not in kMerchant, remove would change nothing
        // and the row would expect a refusal of a valid payload.
        QVERIFY(kMerchant.contains(field));
        QTest::addRow("without %s", qPrintable(field.left(2)))
            << withCrc(head + QString(kMerchant).remove(field)) << reason;
    }
    // One character over the limit is refused while the static payload is read.
    QTest::newRow("513 characters") << Padded(513) << "panjangnya 513 karakter, lebih dari 512";
}

void TestQris::refusesPayload()
{
    QFETCH(QString, payload);
    QFETCH(QString, reason);
    try {
        QrisPayload::fromStatic(payload);
        QFAIL("accepted");
    } catch (const AppError& e) {
        // Every parse refusal carries the same prefix, with the reason after it.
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
    // "12.34" has a group of two digits after the dot, so it is neither grouped thousands nor a
    // whole rupiah amount.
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
    // Parsing happens outside the try block, so a failure here fails the test instead of passing
    // as a refusal.
    const QrisPayload qris = QrisPayload::fromStatic(kStatic);
    try {
        qris.dynamicPayload(amount);
        QFAIL("accepted");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("Jumlah QRIS"), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

void TestQris::payloadLength_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("length");
    // The static payload carries 54 "127800"; the dynamic one is as long for the same amount.
    QTest::newRow("as long as the static one") << "127.800" << 512;
    QTest::newRow("one digit more") << "1.278.000" << 513;
}

// 512 characters is the most a wallet reads, also once the amount is in.
void TestQris::payloadLength()
{
    QFETCH(QString, amount);
    QFETCH(int, length);
    // Checks the helper first, so a wrong length is not mistaken for a fault in dynamicPayload.
    QCOMPARE(Padded(512).size(), 512);
    const QrisPayload qris = QrisPayload::fromStatic(Padded(512));
    if (length <= 512) {
        QCOMPARE(qris.dynamicPayload(amount).size(), length);
        return;
    }
    try {
        qris.dynamicPayload(amount);
        QFAIL("accepted");
    } catch (const AppError& e) {
        // The message states the length the dynamic payload would have reached, here 513.
        QVERIFY2(e.message().contains(QStringLiteral("panjangnya %1 karakter, lebih dari 512").arg(length)),
                 qPrintable(e.message()));
    }
}

QTEST_APPLESS_MAIN(TestQris)
#include "tst_qris.moc"
