#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its working files (defdata.str, cfg.dat, tabulasi.txt, kertapos.ini) and
// where it finds the files it ships with (cfg.dat, tabulasi.txt, imglogo, the report designs).
//
// Portable: the executable's folder is writable and holds the shipped files; everything stays there.
// Installed: the shipped files lie elsewhere (share/kertapos of the install prefix) or the folder is
// read-only; the working files then live in the per-user data folder, seeded on first start.
class WorkingFolder
{
public:
    // programFolder: the executable's folder; userFolder: the per-user data folder.
    WorkingFolder(const QString& programFolder, const QString& userFolder);
    // The running program's: its executable's folder and QStandardPaths::AppDataLocation.
    static WorkingFolder ofThisProgram();

    bool isPortable() const { return m_portable; }
    // Native separators, no trailing separator.
    const QString& path() const { return m_path; }
    const QString& shippedPath() const { return m_shipped; }
    // Per-user settings (QSettings, INI).
    QString settingsFile() const;

    // Where cfg.dat and tabulasi.txt are read by a program that never writes the working files:
    // the working folder once it holds them, the shipped folder before the first start.
    QString settingsSource() const;

    // Installed mode: creates the folder and gives it what it lacks: the shipped cfg.dat and
    // tabulasi.txt, and the sample receipt naming the shipped picture and design. Files already
    // there are kept. Throws AppError naming the file and the reason.
    void prepare() const;

private:
    QString m_path;
    QString m_shipped;
    bool m_portable = false;
};
