#include "wholefile.h"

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
