#include "ui/firstexistingfile.h"

#include <QFileInfo>

QString FirstExistingFile(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}
