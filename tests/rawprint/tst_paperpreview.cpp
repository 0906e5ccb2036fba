#include "rawprint/escpos.h"
#include "rawprint/paperpreview.h"

#include <QtTest>

namespace {

int BlackIn(const QImage& image, const QRect& area)
{
    int black = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            black += qGray(image.pixel(x, y)) < 128;
        }
    }
    return black;
}

} // namespace

class TestPaperPreview : public QObject
{
    Q_OBJECT

private slots:
    void rasterDotForDot();
    void textCells_data();
    void textCells();
    void cutIsTearLine();
    void unknownCommandsShown();
};

void TestPaperPreview::rasterDotForDot()
{
    QByteArray rows;
    for (int y = 0; y < 300; ++y) {
        rows += char(y * 37 % 256);
        rows += char(0xa5 ^ y);
    }
    const QImage paper = RenderEscPos(EscPosInitialize() + EscPosRasterImage({16, rows}), 384);
    QCOMPARE(paper.width(), 384);
    QVERIFY(paper.height() >= 300);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool dot = quint8(rows[y * 2 + x / 8]) & (0x80 >> x % 8);
            QCOMPARE(qGray(paper.pixel(x, y)) < 128, dot);
        }
        QCOMPARE(BlackIn(paper, QRect(16, y, 368, 1)), 0);
    }
}

void TestPaperPreview::textCells_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QRect>("inked");
    QTest::addColumn<QRect>("blank");

    QTest::newRow("A then space") << QByteArray("A \r\n") << QRect(0, 0, 12, 24) << QRect(12, 0, 12, 24);
    QTest::newRow("second line below the first")
        << QByteArray(" \nB") << QRect(0, 30, 12, 24) << QRect(0, 0, 384, 30);
    QTest::newRow("33rd character wraps on 58 mm")
        << QByteArray(32, ' ') + "W" << QRect(0, 30, 12, 24) << QRect(0, 0, 384, 30);
    // Double width and height: the glyph reaches past one cell.
    QTest::newRow("GS ! double size")
        << QByteArray("\x1d!\x11W") << QRect(12, 24, 12, 24) << QRect(24, 0, 360, 48);
    QTest::newRow("ESC @ resets the size")
        << QByteArray("\x1d!\x11\x1b@W") << QRect(0, 0, 12, 24) << QRect(12, 0, 372, 48);
}

void TestPaperPreview::textCells()
{
    QFETCH(QByteArray, stream);
    QFETCH(QRect, inked);
    QFETCH(QRect, blank);
    const QImage paper = RenderEscPos(stream, 384);
    QVERIFY(BlackIn(paper, inked) > 10);
    QCOMPARE(BlackIn(paper, blank), 0);
}

void TestPaperPreview::cutIsTearLine()
{
    const QImage paper = RenderEscPos("A\r\n" + EscPosCut(), 576);
    QCOMPARE(paper.width(), 576);
    int dashedRows = 0;
    for (int y = 30; y < paper.height(); ++y) {
        const int black = BlackIn(paper, QRect(0, y, 576, 1));
        dashedRows += black > 576 * 4 / 10 && black < 576 * 6 / 10;
    }
    QVERIFY(dashedRows >= 1);
    QCOMPARE(BlackIn(paper, QRect(0, 0, 576, 30)), BlackIn(RenderEscPos("A\r\n", 576), QRect(0, 0, 576, 30)));
}

void TestPaperPreview::unknownCommandsShown()
{
    // ESC a 1 (centre) is not interpreted: it shows, and the text after it still prints.
    const QImage paper = RenderEscPos("\x1b\x61\x01"
                                      "A",
                                      384);
    QVERIFY(BlackIn(paper, QRect(0, 0, 384, 60)) > 50);
    QVERIFY(paper.height() > RenderEscPos("A", 384).height());
    QVERIFY(BlackIn(paper, QRect(0, paper.height() - 30, 12, 30)) > 10);
}

QTEST_MAIN(TestPaperPreview)
#include "tst_paperpreview.moc"
