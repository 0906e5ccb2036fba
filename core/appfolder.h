#pragma once

#include "core/receiptdocument.h"

#include <QString>
#include <QStringList>

// The executable's folder, native separators, no trailing separator.
QString AppFolder();
// folder + native separator + each part: AppFilePath(dir, {"imglogo", "defapp.png"}).
QString AppFilePath(const QString& folder, const QStringList& parts);
QString DefaultDataFile(const QString& appFolder);
// Default logo candidates in order of preference, each the folder's own copy or the shipped one.
QStringList DefaultLogoFiles(const QString& appFolder);

// Whole line files; CR LF, LF or a lone CR ends a line and every byte is kept (core/bytetext.h).
// Reading throws AppError naming the file and the reason when it is missing, not a regular file,
// too large or unreadable; writing is atomic with CR LF and throws AppError on failure.
QStringList ReadLineFile(const QString& path);
void WriteLineFile(const QString& path, const QStringList& lines);

AppSettings ParseCfgLines(const QStringList& lines);
TabulasiLayout ParseTabulasiLines(const QStringList& lines);
// Sets line 1 to "1" or "0", creating it when the list is empty.
void SetAutoCutter(AppSettings& settings, bool on);
