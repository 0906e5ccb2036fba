#include "wholefile.h"

#include "apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // The explicit flush: commit() alone does not see a failure in writing out the buffer.
    const bool ok =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
    if (!ok && error) {
        *error = file.errorString();
    }
    return ok;
}

QByteArray ReadWholeFile(const QString& path, qint64 maxBytes)
{
    const auto fail = [&path](const QString& reason) {
        return AppError(QStringLiteral("Tidak dapat membaca berkas %1: %2").arg(path, reason));
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        throw fail(QStringLiteral("berkas tidak ada"));
    }
    // Checked before opening: opening a FIFO for reading blocks until a writer appears.
    if (!info.isFile()) {
        throw fail(QStringLiteral("bukan berkas biasa"));
    }
    if (info.size() > maxBytes) {
        throw fail(QStringLiteral("berkas lebih besar dari %1 byte").arg(QLocale::c().toString(maxBytes)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw fail(file.errorString());
    }
    // One byte more than allowed tells a file that grew since it was measured.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        throw fail(file.errorString());
    }
    if (bytes.size() > maxBytes) {
        throw fail(QStringLiteral("berkas lebih besar dari %1 byte").arg(QLocale::c().toString(maxBytes)));
    }
    return bytes;
}
