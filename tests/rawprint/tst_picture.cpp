#include "core/apperror.h"
#include "rawprint/picture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

QByteArray Encoded(const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 4 % 256, y * 8 % 256, 128));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A BMP header claiming width x height pixels of 1 bit each, with no pixel data.
QByteArray BmpHeader(qint32 width, qint32 height)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(0) << quint32(0) << quint32(62);
    out << quint32(40) << width << height << quint16(1) << quint16(1) << quint32(0) << quint32(0);
    out << qint32(2835) << qint32(2835) << quint32(2) << quint32(0);
    out << quint32(0) << quint32(0x00ffffff);
    return header;
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffff;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// A grey PNG of width x height 1-bit pixels with no pixel data: enough to read its size.
QByteArray PngHeader(quint32 width, quint32 height)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out.writeRawData("IHDR", 4);
    out << width << height << quint8(1) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    QByteArray png("\x89PNG\r\n\x1a\n");
    QDataStream file(&png, QIODevice::Append);
    file << quint32(13);
    file.writeRawData(chunk.constData(), chunk.size());
    file << Crc32(chunk) << quint32(0);
    file.writeRawData("IDAT", 4);
    file << Crc32("IDAT");
    return png;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void refused_data();
    void refused();
    void specialFileRefused();

private:
    QTemporaryDir m_dir;
    QString Write(const QString& name, const QByteArray& bytes);
};

QString TestPicture::Write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void TestPicture::loads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QSize>("size");

    QTest::newRow("png") << Encoded({40, 30}, "PNG") << MaxPictureWidth << QSize(40, 30);
    QTest::newRow("jpeg") << Encoded({40, 30}, "JPEG") << MaxPictureWidth << QSize(40, 30);
    QTest::newRow("bmp") << Encoded({41, 30}, "BMP") << MaxPictureWidth << QSize(41, 30);
    QTest::newRow("jpeg with bytes after its end")
        << Encoded({40, 30}, "JPEG") + QByteArray(100, '\0') << MaxPictureWidth << QSize(40, 30);
    QTest::newRow("wide png scaled while read") << Encoded({3000, 60}, "PNG") << 1152 << QSize(1152, 23);
    QTest::newRow("wide jpeg scaled while read") << Encoded({2000, 100}, "JPEG") << 500 << QSize(500, 25);
    QTest::newRow("no limit") << Encoded({3000, 60}, "PNG") << 0 << QSize(3000, 60);
}

void TestPicture::loads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxWidth);
    QFETCH(QSize, size);
    QCOMPARE(loadPicture(Write("logo", bytes), maxWidth).size(), size);
}

void TestPicture::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray jpeg = Encoded({64, 48}, "JPEG");
    const QByteArray bmp = Encoded({64, 48}, "BMP");
    const QByteArray png = Encoded({64, 48}, "PNG");
    QTest::newRow("jpeg cut to half") << jpeg.left(jpeg.size() / 2) << "terpotong";
    QTest::newRow("jpeg without its last two bytes") << jpeg.chopped(2) << "terpotong";
    QTest::newRow("bmp cut to half") << bmp.left(bmp.size() / 2) << "terpotong";
    QTest::newRow("bmp one byte short") << bmp.chopped(1) << "terpotong";
    QTest::newRow("png cut to half") << png.left(png.size() / 2) << "isi gambar rusak";
    QTest::newRow("not a picture") << QByteArray("TOKO MAJU\r\n") << "bukan gambar";
    QTest::newRow("empty file") << QByteArray() << "bukan gambar";
    // Refused from the header alone: decoding would take 80 MB.
    QTest::newRow("20 megapixels") << BmpHeader(5000, 4000) << "5000 x 4000 piksel, lebih dari 16 megapiksel";
    QTest::newRow("png of 20000 x 20000") << PngHeader(20000, 20000) << "20000 x 20000 piksel";
}

void TestPicture::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = Write("rusak.gambar", bytes);
    QElapsedTimer timer;
    timer.start();
    try {
        const QImage picture = loadPicture(path);
        QFAIL(qPrintable(QString("loaded as %1x%2").arg(picture.width()).arg(picture.height())));
    } catch (const AppError& e) {
        QVERIFY2(e.message().startsWith("Gambar " + path + " tidak dapat dimuat: "), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    QVERIFY(timer.elapsed() < 2000);
}

void TestPicture::specialFileRefused()
{
    const QString fifo = m_dir.filePath("logo.png");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, m_dir.path()}) {
        try {
            loadPicture(path);
            QFAIL("a special file was read");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(path) && e.message().contains("bukan berkas biasa"),
                     qPrintable(e.message()));
        }
    }
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
