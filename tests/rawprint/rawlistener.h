#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A raw printer on 127.0.0.1 as port 9100 listeners are: each connection is one job, read to its
// end on a thread of its own. A listener that does not read takes connections and leaves the
// bytes unread, with a small receive buffer, as a jammed printer does. One that resets reads the
// first ResetAfter bytes of each connection and then resets it, as a printer that fails mid-job.
class RawListener
{
public:
    enum Mode
    {
        Reading,
        NotReading,
        Resetting
    };
    static constexpr int ResetAfter = 100;

    explicit RawListener(Mode mode = Reading) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        if (mode == NotReading) {
            const int small = 4096;
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_fd, 8) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            qFatal("no listener on 127.0.0.1");
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, mode] { Serve(mode); });
    }

    ~RawListener()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        ::close(m_fd);
    }

    int port() const { return m_port; }
    QString address() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port); }

    // The jobs whose connections have closed, oldest first.
    QList<QByteArray> jobs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_jobs;
    }

private:
    void Serve(Mode mode)
    {
        QList<int> held;
        while (!m_stop) {
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                break;
            }
            if (mode == NotReading) {
                held.append(client);
                continue;
            }
            QByteArray job;
            char buffer[65536];
            const bool resets = mode == Resetting;
            ssize_t got;
            while ((!resets || job.size() < ResetAfter) &&
                   (got = ::read(client, buffer,
                                 resets ? std::size_t(ResetAfter - job.size()) : sizeof buffer)) > 0) {
                job.append(buffer, int(got));
            }
            if (mode == Resetting) {
                const linger reset{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            }
            ::close(client);
            QMutexLocker lock(&m_mutex);
            m_jobs.append(job);
        }
        for (int client : held) {
            ::close(client);
        }
    }

    int m_fd;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable QMutex m_mutex;
    QList<QByteArray> m_jobs;
    std::thread m_thread;
};
