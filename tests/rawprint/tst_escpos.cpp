#include "rawprint/escpos.h"

#include <QtTest>

namespace {

QByteArray Header(int bytesPerRow, int rows)
{
    return QByteArray("\x1dv0\x00", 4) + char(bytesPerRow & 0xff) + char(bytesPerRow >> 8) +
           char(rows & 0xff) + char(rows >> 8);
}

// rows rows of bytesPerRow bytes, each byte holding its row's number: shows the order of rows.
QByteArray NumberedRows(int bytesPerRow, int first, int count)
{
    QByteArray rows;
    for (int y = first; y < first + count; ++y) {
        rows += QByteArray(bytesPerRow, char(y));
    }
    return rows;
}

} // namespace

class TestEscPos : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void rasterImage_data();
    void rasterImage();
};

void TestEscPos::commands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("initialise") << EscPosInitialize() << QByteArray("\x1b\x40");
    QTest::newRow("cut, zero byte included") << EscPosCut() << QByteArray("\x1d\x56\x42\x00", 4);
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

    QTest::newRow("empty") << 0 << QByteArray() << QByteArray();
    QTest::newRow("no rows") << 8 << QByteArray() << QByteArray();
    QTest::newRow("8 dots, 2 rows") << 8 << QByteArray("\x81\x7e") << Header(1, 2) + "\x81\x7e";
    // Dots beyond the width are cleared, whatever the caller left there.
    QTest::newRow("12 dots, padding cleared")
        << 12 << QByteArray("\xff\xff\xab\xcd") << Header(2, 2) + "\xff\xf0\xab\xc0";
    QTest::newRow("2048 dots: high byte of the row length")
        << 2048 << QByteArray(256, '\x55') << Header(256, 1) + QByteArray(256, '\x55');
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
    QCOMPARE(EscPosRasterImage(DotImage{width, rows}), expected);
}

QTEST_APPLESS_MAIN(TestEscPos)
#include "tst_escpos.moc"
