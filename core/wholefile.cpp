#include "core/wholefile.h"

#include "core/apperror.h"
#include "core/bytetext.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace {

// Overwrites the opened file itself: not atomic, so a failure says that it may be partly written.
bool writeInPlace(QFile& file, const QByteArray& bytes, QString* error)
{
    const bool ok = file.write(bytes) == bytes.size() && file.flush() && file.resize(bytes.size());
    if (!ok && error) {
        *error =
            QStringLiteral("%1 (berkas ditulis langsung di tempatnya dan mungkin hanya tertulis sebagian)")
                .arg(file.errorString());
    }
    return ok;
}

} // namespace

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // The folder takes no temporary file; a writable file in it is still overwritten.
        QFile target(path);
        if (QFileInfo(path).isFile() && target.open(QIODevice::ReadWrite)) {
            return writeInPlace(target, bytes, error);
        }
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    // The explicit flush: commit() alone does not see a failure in writing out the buffer.
    const bool ok = file.write(bytes) == bytes.size() && file.flush() && file.commit();
    if (!ok && error) {
        *error = file.errorString();
    }
    return ok;
}

QByteArray readWholeFile(const QString& path, qint64 maxBytes)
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

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!saveWholeFile(path, bytes, &error)) {
        throw AppError(QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(path, error));
    }
}

QStringList readLineFile(const QString& path)
{
    return textLines(readWholeFile(path, MaxSettingsFileBytes));
}

void writeLineFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        appendBytesFromText(bytes, line);
        bytes += "\r\n";
    }
    writeWholeFile(path, bytes);
}
