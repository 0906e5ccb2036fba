#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

// What a capturing printer of scripts/testprinter.sh received: one file a job, named in order.

// The job files in capture, oldest first.
inline QStringList CapturedJobFiles(const QDir& capture)
{
    return capture.entryList({QStringLiteral("job-*.bin")}, QDir::Files, QDir::Name);
}

// The jobs in capture since the last call, oldest first; their files are removed.
inline QList<QByteArray> TakeCapturedJobs(const QDir& capture)
{
    QList<QByteArray> jobs;
    for (const QString& name : CapturedJobFiles(capture)) {
        QFile file(capture.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            jobs.append(file.readAll());
        }
        file.remove();
    }
    return jobs;
}
