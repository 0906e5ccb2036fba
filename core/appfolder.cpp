/*
 * Builds paths inside the program's folder and, for each shipped file, prefers the folder's own
 * copy over the shipped one. The shipped folder is the program folder when it holds cfg.dat and
 * tabulasi.txt; otherwise it is a path relative to it, fixed at build time.
 */
#include "core/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString appFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString appFilePath(const QString& folder, const QStringList& parts)
{
    // Parts are joined with plain separators and nothing is cleaned, so an empty folder gives a
    // path that starts with the separator.
    return folder + QDir::separator() + parts.join(QDir::separator());
}

QString defaultDataFile(const QString& appFolder)
{
    return appFilePath(appFolder, {QStringLiteral("defdata.str")});
}

QStringList defaultLogoFiles(const QString& appFolder)
{
    QStringList files;
    for (const char* name : {"defapp.png", "defapp.bmp", "defapp.jpg"}) {
        files << ownOrShippedFile(appFolder, {QStringLiteral("imglogo"), QLatin1String(name)});
    }
    return files;
}

bool holdsShippedFiles(const QString& folder)
{
    return QFileInfo::exists(appFilePath(folder, {QStringLiteral("cfg.dat")})) &&
           QFileInfo::exists(appFilePath(folder, {QStringLiteral("tabulasi.txt")}));
}

QString shippedFolder(const QString& programFolder)
{
    if (holdsShippedFiles(programFolder)) {
        return QDir::toNativeSeparators(programFolder);
    }
    return QDir::toNativeSeparators(
        QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(KERTAPOS_SHIPPED_FROM_BIN)));
}

QString ownOrShippedFile(const QString& folder, const QStringList& parts, const QString& shippedFolder)
{
    const QString own = appFilePath(folder, parts);
    if (QFileInfo::exists(own)) {
        return own;
    }
    const QString shipped = appFilePath(shippedFolder, parts);
    // When neither copy exists, the own path is returned, so a caller's missing-file error names
    // the folder's own path.
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString ownOrShippedFile(const QString& folder, const QStringList& parts)
{
    // This form works out the shipped folder from the running executable's folder on every call.
    return ownOrShippedFile(folder, parts, shippedFolder(appFolder()));
}
