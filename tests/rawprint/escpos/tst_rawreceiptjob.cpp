/*
 * Checks the whole byte job that rawReceiptJob builds around the receipt lines. With a default
 * profile it adds only the classic cut, and each printer-profile field adds its initialise,
 * code-page, feed, cut or drawer bytes before or after an unchanged body. Further tests cover
 * code-page transcoding and the widths it implies, QR codes rendered on simulated paper and
 * decoded back, and the refusal of QRIS amounts. Receipt gives one shared sample, and joined gives
 * the body each job must contain.
 */
#include "core/apperror.h"
#include "core/codepage.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/rawlayout.h"
#include "rawprint/escpos/rawreceiptjob.h"
#include "rawprint/paper/paperrenderer.h"
#include "tests/core/qrisexamples.h"
#include "tests/rawprint/escpos/workedexamples.h"
#include "tests/rawprint/paper/paperprobe.h"

#include <QtTest>

using namespace WorkedExamples;
using namespace QrisExamples;

Q_DECLARE_METATYPE(PrinterProfile)
Q_DECLARE_METATYPE(BodyMode)

namespace {

// The explicit length keeps the trailing zero byte, where the plain char pointer constructor would
// stop; the drawer and cp437 byte strings below take a length for the same reason.
const QByteArray Cut("\x1d\x56\x42\x00", 4);

ReceiptDocument Receipt()
{
    ReceiptDocument doc = Sample();
    doc.Title = QStringList{"TOKO MAJU"};
    doc.Header = QStringList{"No: 001"};
    // qrOnPaper looks for this amount line to place and check the QR code.
    doc.Nota = QStringList{"Servis printer", "Rp 127.800"};
    doc.Footer = QStringList{"Terima kasih", "Barang yang dibeli tidak dapat ditukar"};
    return doc;
}

// Starts from a default profile and applies one change, so each data row states only the field it
// tests.
PrinterProfile Profile(const std::function<void(PrinterProfile&)>& change)
{
    PrinterProfile profile;
    change(profile);
    return profile;
}

// A width of 0 takes the paper's column count from rawLineWidth; any other width overrides it, as
// columns80 requires.
QByteArray joined(const QString& paper, int width = 0)
{
    return rawReceiptLines(Receipt(), BodyMode::Tabulasi, tabulasiLayout(true),
                           width ? width : rawLineWidth(paper), RawTextWidth::Bytes)
        .join();
}

} // namespace

class TestRawReceiptJob : public QObject
{
    Q_OBJECT

private slots:
    void defaultProfile_data();
    void defaultProfile();
    void profileCommands_data();
    void profileCommands();
    void codePage();
    void composedAccents_data();
    void composedAccents();
    void qrOnPaper_data();
    void qrOnPaper();
    void qrisAmountRefused_data();
    void qrisAmountRefused();
};

void TestRawReceiptJob::defaultProfile_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<BodyMode>("mode");
    QTest::addColumn<bool>("autoCutter");
    // Two papers, three modes and both cutter states give 12 rows.
    for (const char* paper : {"58", "80"})
        for (const BodyMode mode : {BodyMode::Tabulasi, BodyMode::Bebas, BodyMode::None})
            for (const bool cutter : {false, true})
                QTest::addRow("%s mm, mode %d, cutter %d", paper, int(mode), int(cutter))
                    << QString(paper) << mode << cutter;
}

// A printer without a profile gets the bytes it always got: the lines, then GS V B 0 when cutting.
void TestRawReceiptJob::defaultProfile()
{
    QFETCH(QString, paper);
    QFETCH(BodyMode, mode);
    QFETCH(bool, autoCutter);
    const QByteArray lines = rawReceiptLines(Receipt(), mode, tabulasiLayout(true), paper).join();
    QCOMPARE(rawReceiptJob(Receipt(), mode, tabulasiLayout(true), paper, PrinterProfile(), autoCutter),
             autoCutter ? lines + Cut : lines);
}

void TestRawReceiptJob::profileCommands_data()
{
    QTest::addColumn<PrinterProfile>("profile");
    QTest::addColumn<bool>("autoCutter");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    using P = PrinterProfile;
    const QByteArray noCut;
    // Full and partial feed the footer past the cutter and 24 motion units more (GS V 65/66 n).
    const std::array<std::pair<P::Cut, QByteArray>, 4> cuts{
        {{P::Cut::Classic, Cut},
         {P::Cut::Full, QByteArray("\x1d\x56\x41\x18")},
         {P::Cut::Partial, QByteArray("\x1d\x56\x42\x18")},
         {P::Cut::None, noCut}}};
    // Four cuts, each with the cutter on and off; with the cutter off none of them adds bytes.
    for (const auto& [cut, bytes] : cuts) {
        for (const bool cutter : {true, false}) {
            // The init-capture copies cut, because a C++17 lambda cannot capture a structured
            // binding directly.
            QTest::addRow("cut %s, cutter %s", qPrintable(PrinterProfiles::cutName(cut)),
                          cutter ? "on" : "off")
                << Profile([cut = cut](P& p) { p.cut = cut; }) << cutter << QByteArray()
                << (cutter ? bytes : noCut);
        }
    }
    // ESC d n feeds n lines before the cut; in the next row 12 is 0x0c.
    QTest::newRow("feed 5, then the cut")
        << Profile([](P& p) { p.feedLines = 5; }) << true << QByteArray() << QByteArray("\x1b\x64\x05") + Cut;
    QTest::newRow("feed without cutter")
        << Profile([](P& p) { p.feedLines = 12; }) << false << QByteArray() << QByteArray("\x1b\x64\x0c");
    // The drawer pulse follows the cut, and its pin byte is 0 for pin 2 and 1 for pin 5.
    QTest::newRow("drawer pin 2 after the cut")
        << Profile([](P& p) { p.drawer = P::Drawer::Pin2; }) << true << QByteArray()
        << Cut + QByteArray("\x1b\x70\x00\x19\xfa", 5);
    QTest::newRow("drawer pin 5, no cutter") << Profile([](P& p) { p.drawer = P::Drawer::Pin5; }) << false
                                             << QByteArray() << QByteArray("\x1b\x70\x01\x19\xfa");
    // A code page puts ESC @ first, then FS . unless cancelKanji is off, then ESC t with the
    // page's number. codePageNumber overrides that number, as the cp1252 row shows with 32 (0x20).
    QTest::newRow("cp858: ESC @ FS . ESC t 19") << Profile([](P& p) { p.codePage = CodePage::Cp858; }) << true
                                                << QByteArray("\x1b\x40\x1c\x2e\x1b\x74\x13") << Cut;
    QTest::newRow("cp437: ESC @ FS . ESC t 0") << Profile([](P& p) { p.codePage = CodePage::Cp437; }) << false
                                               << QByteArray("\x1b\x40\x1c\x2e\x1b\x74\x00", 7) << noCut;
    QTest::newRow("cp437 without FS .") << Profile([](P& p) {
        p.codePage = CodePage::Cp437;
        p.cancelKanji = false;
    }) << false << QByteArray("\x1b\x40\x1b\x74\x00", 5)
                                        << noCut;
    QTest::newRow("cp1252 as number 32") << Profile([](P& p) {
        p.codePage = CodePage::Cp1252;
        p.codePageNumber = 32;
    }) << false << QByteArray("\x1b\x40\x1c\x2e\x1b\x74\x20")
                                         << noCut;
    // With every field set, the order after the body is feed, cut, then drawer.
    QTest::newRow("everything") << Profile([](P& p) {
        p.codePage = CodePage::Cp866;
        p.cut = P::Cut::Partial;
        p.feedLines = 3;
        p.drawer = P::Drawer::Pin5;
    }) << true << QByteArray("\x1b\x40\x1c\x2e\x1b\x74\x11")
                                << QByteArray("\x1b\x64\x03\x1d\x56\x42\x18\x1b\x70\x01\x19\xfa");
}

// Each profile field adds its commands around the unchanged text (the sample is ASCII, so a code
// page leaves its bytes alone).
void TestRawReceiptJob::profileCommands()
{
    QFETCH(PrinterProfile, profile);
    QFETCH(bool, autoCutter);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    for (const QString paper : {"58", "80"}) {
        QCOMPARE(
            rawReceiptJob(Receipt(), BodyMode::Tabulasi, tabulasiLayout(true), paper, profile, autoCutter),
            before + joined(paper) + after);
    }
    // Setting columns80 to 48 means the 80 mm body must match lines laid out at 48 columns.
    profile.columns80 = 48;
    QCOMPARE(rawReceiptJob(Receipt(), BodyMode::Tabulasi, tabulasiLayout(true), "80", profile, autoCutter),
             before + joined("80", 48) + after);
}

// With a code page every character is one byte: accented letters the page has, the closest ASCII
// for what it lacks, and widths that count characters.
void TestRawReceiptJob::codePage()
{
    ReceiptDocument doc;
    doc.Title = QStringList{QStringLiteral("Café “Kopi” — Enak")};
    doc.Items = {
        Row({"1", QStringLiteral("CAFÉ LATTE “AREN” — GULA"), "18.000", "3", "", "", "", "", "54.000"})};
    doc.SubTotal = "54.000";
    doc.Footer = QStringList{QStringLiteral("Sampai jumpa ☺")};
    PrinterProfile profile;
    profile.codePage = CodePage::Cp437;
    profile.columns80 = 48;
    // Only SUB TOTAL is shown, and the cutter is off, so the job ends with the footer.
    const TabulasiLayout layout = tabulasiLayout(false, {{true, false, false, false}});
    const QByteArray job = rawReceiptJob(doc, BodyMode::Tabulasi, layout, "80", profile, false);
    const QByteArray sep = QByteArray(48, '-') + "\r\n";
    // The description column on 48 paper is 19: "CAFÉ LATTE “AREN” —" is 19 characters and becomes
    // 19 bytes. The 25 spaces are 48 − 12 − 11, the label "SUB TOTAL: " right-justified in 36
    // columns before 54.000 in 12. ☺ has no match on the page and becomes "?".
    QCOMPARE(job, QByteArray("\x1b@\x1c.\x1bt\x00", 7) + "Caf\x82 \"Kopi\" - Enak\r\n" + sep +
                      "CAF\x90 LATTE \"AREN\" -     18.000    3       54.000\r\n" + sep +
                      QByteArray(25, ' ') + "SUB TOTAL:       54.000\r\n" + "Sampai jumpa ?\r\n");
}

void TestRawReceiptJob::composedAccents_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("e");
    // The bytes as Python's codecs give "é" (cp866 has none: the closest ASCII).
    QTest::newRow("cp437") << "cp437" << QByteArray("\x82");
    QTest::newRow("cp850") << "cp850" << QByteArray("\x82");
    QTest::newRow("cp858") << "cp858" << QByteArray("\x82");
    QTest::newRow("cp1252") << "cp1252" << QByteArray("\xe9");
    QTest::newRow("wpc1252") << "wpc1252" << QByteArray("\xe9");
    QTest::newRow("cp866") << "cp866" << QByteArray("e");
    QTest::newRow("utf8 keeps the file's bytes") << "utf8" << QByteArray("e\xcc\x81");
}

// "e" + U+0301 prints as the code page's "é" and takes one column; UTF-8 is sent as it is.
void TestRawReceiptJob::composedAccents()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, e);
    ReceiptDocument doc;
    doc.Title = QStringList{QStringLiteral("Cafe\u0301")};
    doc.Items = {Row({"1", QStringLiteral("Kopi cafe\u0301 aren"), "18.000", "1", "", "", "", "", "18.000"})};
    doc.SubTotal = "18.000";
    PrinterProfile profile;
    profile.codePage = CodePageText::fromName(page);
    // With cancelKanji off, ESC @ ESC t n is the whole preamble; a page name whose codePage tests
    // false, as in the utf8 row, gets none.
    profile.cancelKanji = false;
    const TabulasiLayout layout = tabulasiLayout(false, {{true, false, false, false}});
    const QByteArray job = rawReceiptJob(doc, BodyMode::Tabulasi, layout, "58", profile, false);
    const QByteArray preamble =
        profile.codePage ? QByteArray("\x1b@\x1bt", 4) + char(profile.escTNumber()) : QByteArray();
    QVERIFY(job.startsWith(preamble));
    // Lines split on LF keep their CR; index 1 is the separator under the title and index 2 is the
    // item's description line.
    const QList<QByteArray> lines = job.mid(preamble.size()).split('\n');
    QCOMPARE(lines.at(0), "Caf" + e + "\r");
    // The description is 14 characters; UTF-8 widths count the bytes the file holds.
    const QByteArray description = "Kopi caf" + e + " aren";
    // At 32 columns the description has its own padded line. Through a code page that is 14 bytes
    // and 18 spaces. In UTF-8 the combining accent adds two bytes, giving 16 bytes and 16 spaces.
    const int used = profile.codePage ? 14 : description.size();
    QCOMPARE(lines.at(2), description + QByteArray(32 - used, ' ') + "\r");
}

void TestRawReceiptJob::qrOnPaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<PrinterProfile>("profile");
    QTest::addColumn<BodyMode>("mode");

    using P = PrinterProfile;
    // The text holds a ü, and qrOnPaper expects its UTF-8 bytes back from the code.
    const auto text = [](P::QrMode mode, P::Image image) {
        return Profile([=](P& p) {
            p.qr = P::Qr::Text;
            p.qrText = QStringLiteral("https://toko-maju.example/struk?no=001&ü");
            p.qrMode = mode;
            p.image = image;
        });
    };
    // QRIS profiles also set cp850, so their jobs carry a code-page preamble alongside the QR
    // commands.
    const auto qris = [](P::QrMode mode, P::Image image, const QString& payload = kStatic) {
        return Profile([=](P& p) {
            p.qr = P::Qr::QrisDinamis;
            p.qrisStatic = payload;
            p.qrMode = mode;
            p.image = image;
            p.codePage = CodePage::Cp850;
        });
    };
    // Seven profiles for each paper, covering native and image QR and each image command.
    for (const char* paper : {"58", "80"}) {
        QTest::addRow("%s, text, native", paper)
            << paper << text(P::QrMode::Native, P::Image::None) << BodyMode::Tabulasi;
        QTest::addRow("%s, text, GS v 0, Bebas", paper)
            << paper << text(P::QrMode::Image, P::Image::GsV0) << BodyMode::Bebas;
        QTest::addRow("%s, QRIS, native", paper)
            << paper << qris(P::QrMode::Native, P::Image::GsV0) << BodyMode::Tabulasi;
        QTest::addRow("%s, QRIS, ESC *", paper)
            << paper << qris(P::QrMode::Image, P::Image::EscStar) << BodyMode::Tabulasi;
        QTest::addRow("%s, QRIS, GS ( L", paper)
            << paper << qris(P::QrMode::Image, P::Image::GsL) << BodyMode::Bebas;
        QTest::addRow("%s, QRIS asking for a tip, native", paper)
            << paper << qris(P::QrMode::Native, P::Image::GsV0, kStaticWithTip) << BodyMode::Tabulasi;
        QTest::addRow("%s, QRIS asking for a tip, GS v 0", paper)
            << paper << qris(P::QrMode::Image, P::Image::GsV0, kStaticWithTip) << BodyMode::Bebas;
    }
}

// A phone reads the code from the paper the printer would print, with 4 white modules at least around
// it; a QRIS code is the payment's own payload for the receipt's amount, no tip on top, with a CRC
// that holds when computed apart, and the amount under it.
void TestRawReceiptJob::qrOnPaper()
{
    QFETCH(QString, paper);
    QFETCH(PrinterProfile, profile);
    QFETCH(BodyMode, mode);
    const ReceiptDocument doc = Receipt();
    const QByteArray job = rawReceiptJob(doc, mode, tabulasiLayout(true), paper, profile, true);

    // The renderer draws the job at the paper's dot width; any command it does not know fails the
    // test with the list of them.
    PaperRenderer renderer(paperDots(paper));
    const QImage image = renderer.render(job);
    QVERIFY2(renderer.unknownCommands().isEmpty(), qPrintable(renderer.unknownCommands().join(", ")));
    const QByteArray decoded = DecodeQr(image);
    if (profile.qr == PrinterProfile::Qr::Text) {
        QCOMPARE(decoded, profile.qrText.toUtf8());
    } else {
        // Every QRIS row, with or without a tip in its static payload, must give the same dynamic
        // payload for 127.800.
        QCOMPARE(decoded, kDynamic127800.toLatin1());
        // ESC a 1 centres the code, and ESC a 0 right after the amount line restores left
        // alignment.
        QVERIFY(job.contains("\x1b\x61\x01"));
        QVERIFY(job.contains("Rp 127.800\r\n\x1b\x61\x00"));
    }
    const int quiet = QrQuietModules(image);
    QVERIFY2(quiet >= 4, qPrintable(QString::number(quiet)));
    // Centred between the body and the footer.
    const int qrAt = job.indexOf("\x1b\x61\x01");
    // indexOf finds the first centring command. It must come after the end of the body, which is
    // the nota amount in Bebas and KEMBALI in Tabulasi.
    QVERIFY(qrAt > job.indexOf(mode == BodyMode::Bebas ? "Rp 127.800\r\n" : "KEMBALI"));
    QVERIFY(qrAt < job.indexOf("Terima kasih"));
}

void TestRawReceiptJob::qrisAmountRefused_data()
{
    QTest::addColumn<QString>("subTotal");
    QTest::addColumn<QString>("reason");
    // Each refused amount must raise an AppError whose message holds the given word.
    QTest::newRow("empty") << "  "
                           << "kosong";
    QTest::newRow("zero") << "0"
                          << "nol";
    QTest::newRow("negative") << "-5.000"
                              << "negatif";
    QTest::newRow("not whole rupiah") << "12,5"
                                      << "bulat";
}

// Nothing is built for an amount a payment cannot carry: the cashier sees why.
void TestRawReceiptJob::qrisAmountRefused()
{
    QFETCH(QString, subTotal);
    QFETCH(QString, reason);
    ReceiptDocument doc = Receipt();
    doc.SubTotal = subTotal;
    PrinterProfile profile;
    profile.qr = PrinterProfile::Qr::QrisDinamis;
    profile.qrisStatic = kStatic;
    // Reaching QFAIL means a job was returned; only an AppError counts as the refusal.
    try {
        rawReceiptJob(doc, BodyMode::Tabulasi, tabulasiLayout(true), "58", profile, true);
        QFAIL("the amount was accepted");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

QTEST_MAIN(TestRawReceiptJob)
#include "tst_rawreceiptjob.moc"
