#include "ui/translationloader.h"

#include "core/appfolder.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstallTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    const QString folder = AppFilePath(ShippedFolder(AppFolder()), {QStringLiteral("translations")});
    if (!translator->load(QStringLiteral("kertapos_id"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
