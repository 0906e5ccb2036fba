/*
 * Tests the ESC/POS test page built by TestPage for a printer profile. Each test calls
 * TestPage::job, then either checks the job's bytes (command order, code page selection, the feed
 * and cut at the end) or renders them on simulated paper with PaperRenderer and reads the result
 * back. The part builders TestPage::codePageTable, rulers, qrCode and logo are compared against
 * the whole job, so the job must carry each part's bytes unchanged. Profiles come from Profile(),
 * which leaves every field it does not set at its default.
 */
#include "core/apperror.h"
#include "core/codepage.h"
#include "rawprint/escpos/testpage.h"
#include "tests/rawprint/paper/paperprobe.h"

#include <QTest>

// Lets PrinterProfile values travel in QTest data columns and QFETCH.
Q_DECLARE_METATYPE(PrinterProfile)

namespace {

// A shop's static QRIS payload, its CRC computed outside the program.
const QString kStatic("00020101021126570011ID.DANA.WWW011893600915302259148102090225914810303UMI"
                      "51440014ID.CO.QRIS.WWW0215ID10200176114730303UMI5204581253033605802ID5913TOKO "
                      "KERTAPOS6007JAKARTA61051011062070703A0163046524");

// A solid logo: every byte of rows is 0xff, so every dot of the width x height picture is set and
// its rendered ink box is exactly that size.
DotImage Block(int width, int height)
{
    DotImage dots;
    dots.width = width;
    dots.rows = QByteArray(dots.bytesPerRow() * height, char(0xff));
    return dots;
}

// Both qrText and qrisStatic are filled, so the qr choice alone decides which payload reaches the
// page.
PrinterProfile Profile(const QString& paper, PrinterProfile::Qr qr, PrinterProfile::QrMode mode)
{
    PrinterProfile p;
    p.paper = paper;
    p.qr = qr;
    p.qrMode = mode;
    p.qrText = "https://toko-maju.example/struk";
    p.qrisStatic = kStatic;
    return p;
}

} // namespace

class TestTestPage : public QObject
{
    Q_OBJECT

private slots:
    void qrDecodesFromPaper_data();
    void qrDecodesFromPaper();
    void codePageTable_data();
    void codePageTable();
    void rulersFillThePaper_data();
    void rulersFillThePaper();
    void cutAndLogo_data();
    void cutAndLogo();
    void invalidProfileRefused();
};

// With Qr::None the page still carries a QR code, holding a fixed sample text. With QrisDinamis
// the test page's code decodes to the static payload unchanged.
void TestTestPage::qrDecodesFromPaper_data()
{
    using P = PrinterProfile;
    QTest::addColumn<PrinterProfile>("profile");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("no QR: sample, native, 58")
        << Profile("58", P::Qr::None, P::QrMode::Native) << QByteArray("Kertapos - Cetak Uji");
    QTest::newRow("fixed text, image, 80")
        << Profile("80", P::Qr::Text, P::QrMode::Image) << QByteArray("https://toko-maju.example/struk");
    QTest::newRow("QRIS, native, 58")
        << Profile("58", P::Qr::QrisDinamis, P::QrMode::Native) << kStatic.toUtf8();
    QTest::newRow("QRIS, image, 80") << Profile("80", P::Qr::QrisDinamis, P::QrMode::Image)
                                     << kStatic.toUtf8();
}

// The whole page as the printer would print it holds one QR code, and a phone reads it.
void TestTestPage::qrDecodesFromPaper()
{
    QFETCH(PrinterProfile, profile);
    QFETCH(QByteArray, payload);
    // A 120 x 40 solid logo, so the QR code must be readable with a picture on the same page.
    const QByteArray job = TestPage::job(profile, "struk-raw", Block(120, 40));
    const bool native = profile.qrMode == PrinterProfile::QrMode::Native;
    // GS ( k is the native QR command. Image mode must not send it, and native mode must.
    QCOMPARE(job.contains("\x1d(k"), native);
    PaperRenderer renderer(paperDots(profile.paper));
    const QImage paper = renderer.render(job);
    // An unknown command would leave a box on the paper and means part of the job was not
    // understood, so the page must have none.
    QCOMPARE(renderer.unknownCommands(), QStringList());
    // DecodeQr returns an empty array when no code is read, so an unreadable code fails against
    // any payload.
    QCOMPARE(DecodeQr(paper), payload);
}

// number -1 leaves the page's usual ESC t number in force (19 for cp858). cp866 with its own
// number 59 must send 59. utf8 selects no table, so escT -1 means no ESC t at all.
void TestTestPage::codePageTable_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("escT");

    QTest::newRow("cp858, usual number") << "cp858" << -1 << 19;
    QTest::newRow("cp866, printer's own number") << "cp866" << 59 << 59;
    QTest::newRow("utf-8: no ESC t") << "utf8" << -1 << -1;
}

// The table follows the ESC t the profile asks for, and prints every byte 0x80-0xFF as that page has it.
void TestTestPage::codePageTable()
{
    QFETCH(QString, page);
    QFETCH(int, number);
    QFETCH(int, escT);
    PrinterProfile profile;
    profile.codePage = CodePageText::fromName(page);
    profile.codePageNumber = number;
    // The heading carries é to show that heading texts are encoded with the profile's page.
    const QByteArray job = TestPage::job(profile, "Kasir é", DotImage());
    const QByteArray table = TestPage::codePageTable();
    QVERIFY(job.contains(table));
    // FS . first: a printer in its Chinese character mode would ignore ESC t.
    const int select = job.indexOf(QByteArray("\x1c.\x1bt", 4) + char(escT));
    QCOMPARE(select >= 0, escT >= 0);
    QCOMPARE(job.contains("\x1c."), escT >= 0);
    // When no selection is found, select is -1 and this holds trivially; otherwise the selection
    // comes before the table.
    QVERIFY(select < job.indexOf(table));
    // Heading texts follow the page too: "é" is one byte in it, two in UTF-8.
    QCOMPARE(job.contains("Kasir \xc3\xa9"), escT < 0);

    // Rows split on '\n' keep their trailing '\r'. Row 0 is the column header and rows 1 to 8 hold
    // the high nibbles 8 to F.
    const QList<QByteArray> rows = table.split('\n');
    QCOMPARE(rows.at(0), QByteArray("   0123456789ABCDEF\r"));
    for (int high = 8; high <= 15; ++high) {
        // high 8 maps to rows.at(1), up to high 15 at rows.at(8).
        const QByteArray row = rows.at(high - 7);
        // Each row starts with a 3-byte label, for example "Ax " for high 10.
        QCOMPARE(row.left(3), QByteArray::number(high, 16).toUpper() + "x ");
        for (int low = 0; low < 16; ++low) {
            // Column 3 + low holds the byte itself, for example high 9, low 4 gives 0x94.
            QCOMPARE(quint8(row.at(3 + low)), quint8(high * 16 + low));
        }
    }
    // codePage is empty for the utf8 row, so only cp858 and cp866 compare papers.
    if (profile.codePage) {
        PaperRenderer renderer(576);
        const QImage withPage = renderer.render(job);
        // The job is rebuilt with the other page (cp866 and cp858 swap). If the two renders were
        // equal, the page selection would have had no effect on paper.
        profile.codePage = CodePageText::fromName(page == "cp866" ? "cp858" : "cp866");
        const QImage otherPage = renderer.render(TestPage::job(profile, "Kasir é", DotImage()));
        QVERIFY2(withPage != otherPage, "the code page changed nothing on paper");
    }
}

// Expected ruler widths in columns per paper: one ruler for 58, two for 80.
void TestTestPage::rulersFillThePaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("58") << "58" << QList<int>{32};
    QTest::newRow("80") << "80" << QList<int>{42, 48};
}

// Each ruler's last line has a digit a column, the widest one as wide as the printer's line.
void TestTestPage::rulersFillThePaper()
{
    QFETCH(QString, paper);
    QFETCH(QList<int>, widths);
    const QByteArray rulers = TestPage::rulers(paper);
    for (int width : widths) {
        // Each ruler starts after its "N kolom:" label line.
        const int label = rulers.indexOf(QByteArray::number(width) + " kolom:\r\n");
        QVERIFY(label >= 0);
        const QList<QByteArray> lines = rulers.mid(label).split('\n');
        QCOMPARE(lines.at(1).trimmed().right(1), QByteArray::number(width / 10));
        QCOMPARE(lines.at(2).size(), width + 1);
        QVERIFY(lines.at(2).startsWith("1234567890"));
    }
    PaperRenderer renderer(paperDots(paper));
    // Font A cells are 12 dots: the widest ruler's last digit sits in the paper's last cell.
    const int right = InkBox(renderer.render(rulers)).right();
    // The inked right edge must fall in the paper's last 12 dots, the last Font A cell; for 48
    // columns that cell spans dots 564 to 575 of 576.
    QVERIFY2(right >= paperDots(paper) - 12 && right < paperDots(paper), qPrintable(QString::number(right)));
}

// end is the exact tail after the QR block. Classic with no feed ends in GS V B 0. Full with 3
// lines sends ESC d 3, then GS V A 0x18. With no cut, only the feed ESC d 2 is left.
void TestTestPage::cutAndLogo_data()
{
    using P = PrinterProfile;
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("feed");
    QTest::addColumn<int>("image");
    QTest::addColumn<QByteArray>("imageCommand");
    QTest::addColumn<QByteArray>("end");

    // Explicit lengths keep the trailing NUL bytes that a plain literal constructor would drop.
    QTest::newRow("classic cut, GS v 0") << int(P::Cut::Classic) << 0 << int(P::Image::GsV0)
                                         << QByteArray("\x1dv0\x00", 4) << QByteArray("\x1dVB\x00", 4);
    QTest::newRow("full, 3 lines, ESC *") << int(P::Cut::Full) << 3 << int(P::Image::EscStar)
                                          << QByteArray("\x1b*\x21") << QByteArray("\x1b\x64\x03\x1dVA\x18");
    QTest::newRow("partial, GS ( L") << int(P::Cut::Partial) << 0 << int(P::Image::GsL)
                                     << QByteArray("\x1d(L") << QByteArray("\x1dVB\x18");
    QTest::newRow("no cut, 2 lines, no logo")
        << int(P::Cut::None) << 2 << int(P::Image::None) << QByteArray() << QByteArray("\x1b\x64\x02", 3);
}

// The logo goes with the profile's image command, and the page ends with its feed and cut.
void TestTestPage::cutAndLogo()
{
    QFETCH(int, cut);
    QFETCH(int, feed);
    QFETCH(int, image);
    QFETCH(QByteArray, imageCommand);
    QFETCH(QByteArray, end);
    PrinterProfile profile;
    profile.cut = PrinterProfile::Cut(cut);
    profile.feedLines = feed;
    profile.image = PrinterProfile::Image(image);
    const DotImage logo = Block(64, 24);
    const QByteArray job = TestPage::job(profile, "struk-raw", logo);
    // ESC @ resets the printer before anything else is sent.
    QVERIFY(job.startsWith("\x1b@"));
    // Nothing may come between the QR block and the feed and cut.
    QVERIFY(job.endsWith(TestPage::qrCode(profile) + end));
    const QByteArray logoPart = TestPage::logo(logo, profile.image);
    QVERIFY(logoPart.contains(imageCommand));
    // The logo part is empty exactly for Image::None, whose row expects no image command.
    QCOMPARE(logoPart.isEmpty(), imageCommand.isEmpty());
    QVERIFY(job.contains(logoPart));
    // A printer prints the logo as a solid 64 x 24 block.
    if (!logoPart.isEmpty()) {
        PaperRenderer renderer(576);
        // The solid 64 x 24 block must print at 1:1 scale whatever image command carries it.
        QCOMPARE(InkBox(renderer.render(logoPart)).size(), QSize(64, 24));
    }
}

// Changing TOKO to TOKE alters the payload's text, so its trailing CRC no longer matches. job()
// must throw AppError instead of building a page.
void TestTestPage::invalidProfileRefused()
{
    PrinterProfile profile;
    profile.qr = PrinterProfile::Qr::QrisDinamis;
    profile.qrisStatic = QString(kStatic).replace("TOKO", "TOKE");
    QVERIFY_EXCEPTION_THROWN(TestPage::job(profile, "struk-raw", DotImage()), AppError);
}

QTEST_MAIN(TestTestPage)
#include "tst_testpage.moc"
