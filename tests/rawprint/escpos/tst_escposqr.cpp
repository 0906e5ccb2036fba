/*
 * Tests the two ways of producing a QR code, as native printer commands and as a raster image. The
 * native bytes are compared exactly. Both forms are then rendered to an image by PaperRenderer,
 * decoded back, and measured for size and centring. Bad data and bad module sizes must be refused
 * by both builders. For raster output, the cropped code must also equal the code rendered from the
 * native commands.
 */
#include "core/apperror.h"
#include "rawprint/escpos/escposqr.h"
#include "rawprint/paper/paperrenderer.h"
#include "tests/rawprint/paper/paperprobe.h"

#include <QTest>

// Registered so that the error-correction level can be a data-table column.
Q_DECLARE_METATYPE(QrMatrix::Level)

namespace {

// A long fixed payload, used at two widths and module sizes; the tests only check that it decodes
// back unchanged.
const QByteArray kPayment("00020101021226570011ID.DANA.WWW011893600915302259148102090225914810303UMI"
                          "51440014ID.CO.QRIS.WWW0215ID10200176114730303UMI5204581253033605406127800"
                          "5802ID5913TOKO KERTAPOS6007JAKARTA61051011062070703A0163048C5E");

} // namespace

class TestEscPosQr : public QObject
{
    Q_OBJECT

private slots:
    void nativeBytes();
    void decodesFromPaper_data();
    void decodesFromPaper();
    void refuses_data();
    void refuses();
};

// What the printer receives: model 2, module size, error correction, store (length + 3), print.
void TestEscPosQr::nativeBytes()
{
    // For "ABC" the store block's length is 3 + 3 = 6, and module size 5 is the last byte of the
    // second block.
    const QByteArray expected = QByteArray::fromHex("1d286b0400314132 00"
                                                    "1d286b0300314305"
                                                    "1d286b0300314533"
                                                    "1d286b0600315030 414243"
                                                    "1d286b0300315130");
    QCOMPARE(EscPosQr::native("ABC", 5, QrMatrix::Level::H), expected);
}

void TestEscPosQr::decodesFromPaper_data()
{
    QTest::addColumn<bool>("native");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("module");
    QTest::addColumn<QrMatrix::Level>("level");
    QTest::addColumn<int>("width");
    // Each case is added once for each form, so native and raster get the same data, module and
    // level.
    for (const bool native : {true, false}) {
        const char* kind = native ? "native" : "raster";
        QTest::addRow("%s, payment, 58 mm", kind) << native << kPayment << 3 << QrMatrix::Level::M << 384;
        QTest::addRow("%s, payment, 80 mm, module 5", kind)
            << native << kPayment << 5 << QrMatrix::Level::Q << 576;
        QTest::addRow("%s, web page, module 1", kind)
            << native << QByteArray("https://kertapos.example") << 1 << QrMatrix::Level::L << 384;
        // The explicit length keeps the zero byte and the high bytes, which checks that binary
        // data survives both encodings.
        QTest::addRow("%s, bytes, module 7, level H", kind)
            << native << QByteArray("\x00\x01\xFE\xFFkas", 7) << 7 << QrMatrix::Level::H << 384;
    }
}

// Both forms print the same code, and a phone reads the data back from the paper.
void TestEscPosQr::decodesFromPaper()
{
    QFETCH(bool, native);
    QFETCH(QByteArray, data);
    QFETCH(int, module);
    QFETCH(QrMatrix::Level, level);
    QFETCH(int, width);
    const QByteArray qr =
        native ? EscPosQr::native(data, module, level) : EscPosQr::raster(data, module, level);
    PaperRenderer renderer(width);
    // The code is sent after a centre-alignment command, which the position check below relies on.
    const QImage paper = renderer.render("\x1b@\x1b\x61\x01" + qr + "\n");
    QVERIFY(renderer.unknownCommands().isEmpty());
    QCOMPARE(DecodeQr(paper), data);
    // The code sits centred (a raster image is a whole number of bytes wide) and is as wide as its modules.
    const int size = QrMatrix::encode(data, level).size() * module;
    const QRect code = InkBox(paper);
    QCOMPARE(code.width(), size);
    QCOMPARE(code.height(), size);
    // Up to 4 dots of drift are allowed; at width 384 and size 75 the ideal left edge is (384 -
    // 75) / 2 = 154.
    QVERIFY2(qAbs(code.left() - (width - size) / 2) <= 4, qPrintable(QString::number(code.left())));
    if (!native) {
        const QImage nativePaper =
            PaperRenderer(width).render("\x1b@\x1b\x61\x01" + EscPosQr::native(data, module, level) + "\n");
        QCOMPARE(paper.copy(code), nativePaper.copy(InkBox(nativePaper)));
    }
}

void TestEscPosQr::refuses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no data") << QByteArray() << 3 << "datanya kosong";
    QTest::newRow("too long for a QR code") << QByteArray(3000, 'x') << 3 << "3000 byte terlalu panjang";
    QTest::newRow("module 0") << QByteArray("A") << 0 << "Ukuran modul QR 0 titik";
    QTest::newRow("module 17") << QByteArray("A") << 17 << "Ukuran modul QR 17 titik";
}

void TestEscPosQr::refuses()
{
    QFETCH(QByteArray, data);
    QFETCH(int, module);
    QFETCH(QString, reason);
    // Both builders get the same input and must each throw an AppError that names the reason;
    // returning normally fails the case.
    for (const auto make : {&EscPosQr::native, &EscPosQr::raster}) {
        try {
            make(data, module, QrMatrix::Level::M);
            QFAIL("accepted");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
    }
}

QTEST_MAIN(TestEscPosQr)
#include "tst_escposqr.moc"
