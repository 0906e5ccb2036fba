#pragma once

// Where the program's files live: its own folder, the shipped copies and the default files.

#include <QString>
#include <QStringList>

// The executable's folder, native separators, no trailing separator.
QString AppFolder();
// folder + native separator + each part: AppFilePath(dir, {"imglogo", "defapp.png"}).
QString AppFilePath(const QString& folder, const QStringList& parts);
QString DefaultDataFile(const QString& appFolder);
// Default logo candidates in order of preference, each the folder's own copy or the shipped one.
QStringList DefaultLogoFiles(const QString& appFolder);

// Whether folder holds the shipped cfg.dat and tabulasi.txt.
bool HoldsShippedFiles(const QString& folder);
// Where the program in programFolder finds its shipped files: programFolder itself when it holds
// them, otherwise the data folder of the installed layout, relative to programFolder.
QString ShippedFolder(const QString& programFolder);

// folder's own copy of a shipped picture or design when it has one, otherwise the shipped copy;
// folder's path when neither exists.
QString OwnOrShippedFile(const QString& folder, const QStringList& parts, const QString& shippedFolder);
QString OwnOrShippedFile(const QString& folder, const QStringList& parts);
