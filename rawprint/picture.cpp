#include "rawprint/picture.h"

#include "core/apperror.h"
#include "core/wholefile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace {

quint32 le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The decoders fill a cut-off JPEG with grey and a cut-off BMP with whatever follows, and report
// success: the end of the data is checked here. In entropy-coded data 0xFF is never followed by
// 0xD9 or 0xDA, so the end marker must follow the last scan's start.
bool isCutShort(const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xd8\xff")) {
        const int lastScan = bytes.lastIndexOf("\xff\xda");
        return lastScan < 0 || bytes.indexOf("\xff\xd9", lastScan) < 0;
    }
    if (bytes.startsWith("BM") && bytes.size() >= 26) {
        const quint32 headerSize = le32(bytes, 14);
        if (headerSize == 12) {
            // The old OS/2 header: 16-bit sizes, never compressed.
            const qint64 stride = (qint64(le16(bytes, 18)) * le16(bytes, 24) + 31) / 32 * 4;
            return le32(bytes, 10) + stride * le16(bytes, 20) > bytes.size();
        }
        if (headerSize < 40 || bytes.size() < 38) {
            return false;
        }
        const qint64 width = qint32(le32(bytes, 18));
        const qint64 height = qAbs(qint64(qint32(le32(bytes, 22))));
        const quint32 compression = le32(bytes, 30);
        const qint64 stride = (width * le16(bytes, 28) + 31) / 32 * 4;
        const bool runLength = compression == 1 || compression == 2;
        const qint64 pixelBytes = runLength ? le32(bytes, 34) : stride * height;
        return le32(bytes, 10) + pixelBytes > bytes.size();
    }
    return false;
}

QString readError(const QImageReader& reader)
{
    return reader.error() == QImageReader::UnsupportedFormatError
               ? QStringLiteral("bukan gambar dalam format yang dikenal (PNG, BMP, JPEG)")
               : QStringLiteral("isi gambar rusak");
}

} // namespace

QImage loadPicture(const QString& path, int maxWidth)
{
    return loadPictureBytes(readWholeFile(path, MaxPictureFileBytes), path, maxWidth);
}

QImage loadPictureBytes(QByteArray bytes, const QString& name, int maxWidth)
{
    const auto fail = [&name](const QString& reason) {
        return AppError(QStringLiteral("Gambar %1 tidak dapat dimuat: %2").arg(name, reason));
    };
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels) {
        throw fail(QStringLiteral("%1 x %2 piksel, lebih dari %3 megapiksel")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(MaxPicturePixels / (1024 * 1024)));
    }
    if (isCutShort(bytes)) {
        throw fail(QStringLiteral("berkas terpotong, gambarnya tidak utuh"));
    }
    if (!size.isValid()) {
        throw fail(readError(reader));
    }
    if (maxWidth > 0 && size.width() > maxWidth) {
        reader.setScaledSize(QSize(maxWidth, qMax(1, int(qint64(size.height()) * maxWidth / size.width()))));
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw fail(readError(reader));
    }
    return picture;
}
