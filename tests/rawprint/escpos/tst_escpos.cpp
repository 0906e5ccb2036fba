/*
 * Checks the ESC/POS builders byte for byte: fixed commands with their numeric arguments, raster
 * images split into bands of at most 256 rows, and the column-wise 24-dot bit image and
 * stored-graphics forms. Header and NumberedRows build the expected bytes. Filling every row with
 * its own number makes a band that is reordered or dropped show up in the comparison. No
 * application object is needed.
 */
#include "rawprint/escpos/escpos.h"

#include <QtTest>

namespace {

// Raster band header: the command's four bytes, then bytesPerRow and rows, each as a 16-bit
// little-endian pair; for example, 256 bytes per row gives 0x00 then 0x01.
QByteArray Header(int bytesPerRow, int rows)
{
    return QByteArray("\x1dv0\x00", 4) + char(bytesPerRow & 0xff) + char(bytesPerRow >> 8) +
           char(rows & 0xff) + char(rows >> 8);
}

// rows rows of bytesPerRow bytes, each byte holding its row's number: shows the order of rows.
QByteArray NumberedRows(int bytesPerRow, int first, int count)
{
    QByteArray rows;
    // char(y) keeps only the low byte, so row 256 repeats row 0's value; the 300-row cases still
    // check the split because each band carries its own header.
    for (int y = first; y < first + count; ++y) {
        rows += QByteArray(bytesPerRow, char(y));
    }
    return rows;
}

} // namespace

// Registered so that DotImage can be a column of the otherImages data table.
Q_DECLARE_METATYPE(DotImage)

class TestEscPos : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void rasterImage_data();
    void rasterImage();
    void otherImages_data();
    void otherImages();
};

void TestEscPos::commands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("initialise") << escPosInitialize() << QByteArray("\x1b\x40");
    // The explicit length keeps the trailing zero byte, which the constructor that takes only a
    // string would stop at.
    QTest::newRow("cut, zero byte included") << escPosCut() << QByteArray("\x1d\x56\x42\x00", 4);
    QTest::newRow("feed, full cut") << escPosFeedFullCut(24) << QByteArray("\x1d\x56\x41\x18");
    QTest::newRow("feed, partial cut") << escPosFeedPartialCut(255) << QByteArray("\x1d\x56\x42\xff");
    QTest::newRow("partial cut, no extra feed")
        << escPosFeedPartialCut(0) << QByteArray("\x1d\x56\x42\x00", 4);
    QTest::newRow("cancel double-byte mode") << escPosCancelKanji() << QByteArray("\x1c\x2e");
    QTest::newRow("code table 0") << escPosCodeTable(0) << QByteArray("\x1b\x74\x00", 3);
    QTest::newRow("code table 255") << escPosCodeTable(255) << QByteArray("\x1b\x74\xff");
    QTest::newRow("centre") << escPosAlign(EscPosAlignment::Centre) << QByteArray("\x1b\x61\x01");
    QTest::newRow("left") << escPosAlign(EscPosAlignment::Left) << QByteArray("\x1b\x61\x00", 3);
    QTest::newRow("feed 200 lines") << escPosFeedLines(200) << QByteArray("\x1b\x64\xc8");
    // Pin 2 gives selector byte 0 and pin 5 gives 1; both times follow unchanged, so 25 and 250
    // appear as 0x19 and 0xfa.
    QTest::newRow("drawer pin 2") << escPosDrawerPulse(2, 25, 250) << QByteArray("\x1b\x70\x00\x19\xfa", 5);
    QTest::newRow("drawer pin 5") << escPosDrawerPulse(5, 50, 100) << QByteArray("\x1b\x70\x01\x32\x64");
}

void TestEscPos::commands()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, expected);
    QCOMPARE(command, expected);
}

void TestEscPos::rasterImage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QByteArray>("expected");

    // A zero width or no rows produces no bytes at all, not an empty header.
    QTest::newRow("empty") << 0 << QByteArray() << QByteArray();
    QTest::newRow("no rows") << 8 << QByteArray() << QByteArray();
    QTest::newRow("8 dots, 2 rows") << 8 << QByteArray("\x81\x7e") << Header(1, 2) + "\x81\x7e";
    // Dots beyond the width are cleared, whatever the caller left there.
    QTest::newRow("12 dots, padding cleared")
        << 12 << QByteArray("\xff\xff\xab\xcd") << Header(2, 2) + "\xff\xf0\xab\xc0";
    // 2048 dots make 256 bytes per row, which overflows the low byte: the header carries 0x00 then
    // 0x01.
    QTest::newRow("2048 dots: high byte of the row length")
        << 2048 << QByteArray(256, '\x55') << Header(256, 1) + QByteArray(256, '\x55');
    // 300 rows split into a full band of 256 and a remainder of 44, and each band is preceded by a
    // header with the same row width.
    QTest::newRow("300 rows: bands of 256 and 44")
        << 16 << NumberedRows(2, 0, 300)
        << Header(2, 256) + NumberedRows(2, 0, 256) + Header(2, 44) + NumberedRows(2, 256, 44);
    QTest::newRow("512 rows: two full bands")
        << 8 << NumberedRows(1, 0, 512)
        << Header(1, 256) + NumberedRows(1, 0, 256) + Header(1, 256) + NumberedRows(1, 256, 256);
}

void TestEscPos::rasterImage()
{
    QFETCH(int, width);
    QFETCH(QByteArray, rows);
    QFETCH(QByteArray, expected);
    QCOMPARE(escPosRasterImage(DotImage{width, rows}), expected);
}

void TestEscPos::otherImages_data()
{
    QTest::addColumn<bool>("bitImage");
    QTest::addColumn<DotImage>("dots");
    QTest::addColumn<QByteArray>("expected");

    // The bit-image output sets 24-dot line spacing before its bands and ends with the
    // default-spacing command, so the text after the image is not spaced as image rows.
    const QByteArray spacing24("\x1b\x33\x18"), spacingDefault("\x1b\x32");
    QTest::newRow("ESC *: empty") << true << DotImage{8, QByteArray()} << QByteArray();
    // Columns of three bytes, the top dot in the highest bit; rows past the picture print white.
    QTest::newRow("ESC *: 2x2 corner dots") << true << DotImage{2, QByteArray("\x80\x40", 2)}
                                            << spacing24 +
                                                   QByteArray("\x1b*\x21\x02\x00"
                                                              "\x80\x00\x00"
                                                              "\x40\x00\x00\n",
                                                              12) +
                                                   spacingDefault;
    // 25 rows with dots on rows 0, 23 and 24: the first 24-row band puts rows 0 and 23 at the top
    // and bottom bit of its column, and row 24 opens a second band at its top bit.
    QByteArray tall(25, '\0');
    tall[0] = char(0x80);
    tall[23] = char(0x80);
    tall[24] = char(0x80);
    QTest::newRow("ESC *: 25 rows make two bands")
        << true << DotImage{1, tall}
        << spacing24 + QByteArray("\x1b*\x21\x01\x00\x80\x00\x01\n", 9) +
               QByteArray("\x1b*\x21\x01\x00\x80\x00\x00\n", 9) + spacingDefault;
    QTest::newRow("GS ( L: empty") << false << DotImage{0, QByteArray()} << QByteArray();
    // Store (fn 112: a 48, bx by 1, c 49, width, rows, data with the padding cleared), then print (fn 50).
    QTest::newRow("GS ( L: 12 dots, 2 rows")
        << false << DotImage{12, QByteArray("\xff\xff\xab\xcd")}
        << QByteArray("\x1d(L\x0e\x00\x30\x70\x30\x01\x01\x31\x0c\x00\x02\x00"
                      "\xff\xf0\xab\xc0"
                      "\x1d(L\x02\x00\x30\x32",
                      26);
    // The length field counts the ten parameter bytes plus the data, so this band has 256 + 10 =
    // 266 (0x0a 0x01) and the 44-row band below has 44 + 10 = 54 (0x36).
    const QByteArray band = QByteArray("\x1d(L\x0a\x01\x30\x70\x30\x01\x01\x31\x08\x00\x00\x01", 15);
    QTest::newRow("GS ( L: 300 rows in two bands")
        << false << DotImage{8, NumberedRows(1, 0, 300)}
        << band + NumberedRows(1, 0, 256) + QByteArray("\x1d(L\x02\x00\x30\x32", 7) +
               QByteArray("\x1d(L\x36\x00\x30\x70\x30\x01\x01\x31\x08\x00\x2c\x00", 15) +
               NumberedRows(1, 256, 44) + QByteArray("\x1d(L\x02\x00\x30\x32", 7);
}

void TestEscPos::otherImages()
{
    QFETCH(bool, bitImage);
    QFETCH(DotImage, dots);
    QFETCH(QByteArray, expected);
    QCOMPARE(bitImage ? escPosBitImage24(dots) : escPosGraphics(dots), expected);
}

QTEST_APPLESS_MAIN(TestEscPos)
#include "tst_escpos.moc"
