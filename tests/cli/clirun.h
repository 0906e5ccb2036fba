/*
 * Starts kertapos-cli as a child process with LC_ALL set to the chosen locale, waits up to 90
 * seconds and returns its exit code with both output streams. The other two helpers write a test's
 * input file and build a tabulasi.txt.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

// kertapos-cli run as a separate process.

struct Run
{
    // Stays -1 when the run times out or ends abnormally, so any exit code check then fails.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline Run RunCli(const QStringList& args, const QString& locale = "C.UTF-8",
                  const QString& program = KERTAPOS_CLI)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    process.setProcessEnvironment(env);
    process.start(program, args);
    Run run;
    // Generous: a loaded machine slows the print service down.
    if (process.waitForFinished(90000) && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
    }
    return run;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Only the last line varies: TAMPIL when potShown is true, SEMBUNYI otherwise.
inline QByteArray TabulasiTxt(bool potShown)
{
    return "Kolom\r\nNo.\r\nDeskripsi\r\nHarga\r\nJml.\r\nPot.%\r\nTotal\r\n\r\nSub Total : \r\nBayar : \r\n"
           "Cash/Bank : \r\nKembali : \r\n\r\nTAMPIL\r\nTAMPIL\r\nTAMPIL\r\nTAMPIL\r\n\r\n" +
           QByteArray(potShown ? "TAMPIL" : "SEMBUNYI") + "\r\n";
}
