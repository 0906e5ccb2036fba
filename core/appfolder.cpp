#include "core/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AppFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString AppFilePath(const QString& folder, const QStringList& parts)
{
    return folder + QDir::separator() + parts.join(QDir::separator());
}

QString DefaultDataFile(const QString& appFolder)
{
    return AppFilePath(appFolder, {QStringLiteral("defdata.str")});
}

QStringList DefaultLogoFiles(const QString& appFolder)
{
    QStringList files;
    for (const char* name : {"defapp.png", "defapp.bmp", "defapp.jpg"}) {
        files << OwnOrShippedFile(appFolder, {QStringLiteral("imglogo"), QLatin1String(name)});
    }
    return files;
}

bool HoldsShippedFiles(const QString& folder)
{
    return QFileInfo::exists(AppFilePath(folder, {QStringLiteral("cfg.dat")})) &&
           QFileInfo::exists(AppFilePath(folder, {QStringLiteral("tabulasi.txt")}));
}

QString ShippedFolder(const QString& programFolder)
{
    if (HoldsShippedFiles(programFolder)) {
        return QDir::toNativeSeparators(programFolder);
    }
    return QDir::toNativeSeparators(
        QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(KERTAPOS_SHIPPED_FROM_BIN)));
}

QString OwnOrShippedFile(const QString& folder, const QStringList& parts, const QString& shippedFolder)
{
    const QString own = AppFilePath(folder, parts);
    if (QFileInfo::exists(own)) {
        return own;
    }
    const QString shipped = AppFilePath(shippedFolder, parts);
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString OwnOrShippedFile(const QString& folder, const QStringList& parts)
{
    return OwnOrShippedFile(folder, parts, ShippedFolder(AppFolder()));
}
