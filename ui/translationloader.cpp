#include "ui/translationloader.h"

#include "core/appfolder.h"

#include <QTranslator>

std::unique_ptr<QTranslator> loadTranslations()
{
    auto translator = std::make_unique<QTranslator>();
    const QString folder = appFilePath(shippedFolder(appFolder()), {QStringLiteral("translations")});
    if (!translator->load(QStringLiteral("kertapos_id"), folder)) {
        return nullptr;
    }
    return translator;
}
