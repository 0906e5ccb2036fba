/*
 * Runs the command-line program as a child process and reads back the jobs that the raw queue left
 * in the capture directory named by KERTAPOS_RAW_CAPTURE. RunCli fills exit code, stdout and
 * stderr only when the child exits normally within 30 seconds; otherwise exitCode stays -1 and
 * both outputs stay empty. TakeJobs reads the job files in name order and deletes each one, so a
 * later call sees only newer jobs. JobCount counts the files without removing them.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

// kertapos-cli run as a separate process, and the jobs the test printer's raw queue captured.

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline Run RunCli(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed UTF-8 C locale keeps the child's messages and byte output independent of the host's
    // locale.
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    process.start(KERTAPOS_CLI, args);
    Run run;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit) {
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

inline QByteArray TabulasiTxt(bool potShown)
{
    return "Kolom\r\nNo.\r\nDeskripsi\r\nHarga\r\nJml.\r\nPot.%\r\nTotal\r\n\r\nSub Total : \r\nBayar : \r\n"
           "Cash/Bank : \r\nKembali : \r\n\r\nTAMPIL\r\nTAMPIL\r\nTAMPIL\r\nTAMPIL\r\n\r\n" +
           QByteArray(potShown ? "TAMPIL" : "SEMBUNYI") + "\r\n";
}

inline QDir CaptureDir()
{
    return QDir(qEnvironmentVariable("KERTAPOS_RAW_CAPTURE"));
}

inline QList<QByteArray> TakeJobs()
{
    QList<QByteArray> jobs;
    for (const QString& name : CaptureDir().entryList({"job-*.bin"}, QDir::Files, QDir::Name)) {
        QFile file(CaptureDir().filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            jobs.append(file.readAll());
        }
        // The file is removed even when it could not be opened, so the next call does not find it
        // again.
        file.remove();
    }
    return jobs;
}

inline int JobCount()
{
    return CaptureDir().entryList({"job-*.bin"}, QDir::Files).size();
}
