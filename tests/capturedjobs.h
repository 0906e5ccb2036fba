#pragma once

#include <QDir>
#include <QFile>
#include <QList>

// The jobs the test printer's raw queue captured, one file a job, oldest first.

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
        file.remove();
    }
    return jobs;
}

inline int JobCount()
{
    return CaptureDir().entryList({"job-*.bin"}, QDir::Files).size();
}
