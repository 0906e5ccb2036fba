#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// kertapos-cli printer run as a process on a free loopback port, its jobs read back from its folder.
class VirtualPrinterProcess
{
public:
    explicit VirtualPrinterProcess(const QString& cli, const QStringList& options = {})
    {
        // It says its port on stderr; stdout carries one line a job.
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(cli,
                        QStringList{"printer", "--listen", "127.0.0.1:0", "--out", m_dir.path()} + options);
        QRegularExpression listening("mendengarkan di 127\\.0\\.0\\.1:(\\d+)");
        QByteArray err;
        while (m_port == 0 && m_process.waitForReadyRead(30000)) {
            err += m_process.readAllStandardError();
            const QRegularExpressionMatch m = listening.match(QString::fromUtf8(err));
            m_port = m.hasMatch() ? m.captured(1).toInt() : 0;
        }
        if (m_port == 0) {
            qWarning("virtual printer did not start: %s", err.constData());
        }
    }

    ~VirtualPrinterProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(10000);
        }
    }

    QString address() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port); }
    QString folder() const { return m_dir.path(); }

    // The bytes of each job so far, oldest first.
    QList<QByteArray> jobs() const
    {
        QList<QByteArray> jobs;
        for (int n = 1;; ++n) {
            QFile file(m_dir.filePath(QStringLiteral("job%1.bin").arg(n)));
            if (!file.open(QIODevice::ReadOnly)) {
                return jobs;
            }
            jobs << file.readAll();
        }
    }

    // Stops it as Ctrl+C would; its exit code and the lines it wrote, one a job.
    QPair<int, QList<QByteArray>> stop()
    {
        m_process.terminate();
        const bool ended = m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit;
        return {ended ? m_process.exitCode() : -1, m_process.readAllStandardOutput().split('\n')};
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
