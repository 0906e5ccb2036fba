#pragma once

// Where the program's files live: its own folder, the shipped copies and the default files.

#include <QString>
#include <QStringList>

// The executable's folder, native separators, no trailing separator.
QString appFolder();
// folder + native separator + each part: appFilePath(dir, {"imglogo", "defapp.png"}).
QString appFilePath(const QString& folder, const QStringList& parts);
QString defaultDataFile(const QString& appFolder);
// Default logo candidates in order of preference, each the folder's own copy or the shipped one.
QStringList defaultLogoFiles(const QString& appFolder);

// Whether folder holds the shipped cfg.dat and tabulasi.txt.
bool holdsShippedFiles(const QString& folder);
// Where the program in programFolder finds its shipped files: programFolder itself when it holds
// them, otherwise the data folder of the installed layout, relative to programFolder.
QString shippedFolder(const QString& programFolder);

// folder's own copy of a shipped picture or design when it has one, otherwise the shipped copy;
// folder's path when neither exists.
QString ownOrShippedFile(const QString& folder, const QStringList& parts, const QString& shippedFolder);
QString ownOrShippedFile(const QString& folder, const QStringList& parts);
