#include "reportinteraction.h"

#include <QFileInfo>

QString AskSavePath(ReportInteraction& ui, QWidget* parent, const QString& filter, const QString& suffix)
{
    QString path = ui.saveFileName(parent, filter, suffix);
    if (path.isEmpty()) {
        return path;
    }
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + suffix;
    }
    if (QFileInfo::exists(path) &&
        !ui.question(parent, QStringLiteral("Konfirmasi"),
                     QStringLiteral("File dengan nama tersebut sudah ada, akan ditindih?"))) {
        return QString();
    }
    return path;
}
