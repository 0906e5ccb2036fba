#pragma once

#include "core/receiptdocument.h"

#include <QString>
#include <QStringList>

// What a caller wants when a working file of the application folder does not exist.
enum class WhenMissing
{
    fail,      // an AppError naming the file, as for any other failure
    UseBuiltIn // the values the window is built with: no auto-cutter, the built-in layout
};

// The working files of one application folder: the settings (cfg.dat), the item-table layout
// (tabulasi.txt) and the default logo pictures. Every reading error other than a missing file
// throws AppError naming the file and the reason.
class AppFiles
{
public:
    explicit AppFiles(QString folder);

    const QString& folder() const { return m_folder; }
    QString settingsPath() const;
    QString layoutPath() const;
    // The per-user settings (kertapos.ini): the chosen printer and the printer profiles.
    QString userSettingsPath() const;

    AppSettings settings(WhenMissing whenMissing) const;
    // The lines of tabulasi.txt; built in, they give the layout the window is built with.
    QStringList layoutLines(WhenMissing whenMissing) const;
    TabulasiLayout layout(WhenMissing whenMissing) const;
    // The first default logo picture that exists; empty when there is none.
    QString defaultLogo() const;

    static QStringList builtInLayoutLines();

private:
    QString m_folder;
};

AppSettings parseCfgLines(const QStringList& lines);
TabulasiLayout parseTabulasiLines(const QStringList& lines);
// Sets line 1 to "1" or "0", creating it when the list is empty.
void setAutoCutter(AppSettings& settings, bool on);
// The auto-cutter menu command: flips settings.AutoCutter, sets line 1 to "1" or "0" and writes
// all lines to cfg.dat in appFolder. A failed write keeps the old file and throws AppError; the
// flag keeps its new state.
void switchAutoCutter(AppSettings& settings, const QString& appFolder);
