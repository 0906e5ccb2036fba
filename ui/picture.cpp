#include "picture.h"

#include "apperror.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

QImage LoadPicture(const QString& path)
{
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw AppError(QStringLiteral("%1: %2").arg(path, reader.errorString()));
    }
    return picture;
}

QString FirstExistingFile(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}
