/*
 * Runs a listening TCP socket and a poll loop that gathers each connection's bytes into one job.
 * listen binds the socket and must come before serve. serve polls the stop descriptor, the
 * listener and every client, appends each received chunk to that client's buffer and answers DLE
 * EOT status requests as they arrive. When a client closes, or when the stop descriptor becomes
 * readable, finish writes the job to jobN.bin, draws its paper to jobN.png unless the condition
 * stops printing, and prints one line to stdout. One job counter is shared by all connections.
 */
#include "cli/virtualprinter.h"

#include "cli/paperpng.h"
#include "core/apperror.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char Dle = 0x10;
constexpr char Eot = 0x04;

// A request is DLE EOT n with n from 1 to 4. The check needs all three bytes, so a request cut off
// at the end of the buffer is not matched yet.
bool isRequestAt(const QByteArray& bytes, int i)
{
    return i + 2 < bytes.size() && bytes[i] == Dle && bytes[i + 1] == Eot && bytes[i + 2] >= 1 &&
           bytes[i + 2] <= 4;
}

// What the paper shows: real-time requests print nothing.
QByteArray withoutRequests(const QByteArray& bytes)
{
    QByteArray printed;
    for (int i = 0; i < bytes.size(); ++i) {
        if (isRequestAt(bytes, i)) {
            // Together with the loop's own increment, this skips all three request bytes: for 10
            // 04 01 41, only the fourth byte is kept.
            i += 2;
        } else {
            printed.append(bytes[i]);
        }
    }
    return printed;
}

} // namespace

VirtualPrinter::VirtualPrinter(Setup setup) : m_setup(std::move(setup)) {}

VirtualPrinter::~VirtualPrinter()
{
    for (const Client& client : m_clients) {
        ::close(client.fd);
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

int VirtualPrinter::listen()
{
    if (!QDir().mkpath(m_setup.outDir)) {
        throw AppError(QStringLiteral("folder %1 tidak dapat dibuat").arg(m_setup.outDir));
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const QByteArray host = m_setup.host.toUtf8();
    const QByteArray port = m_setup.port.toUtf8();
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found) {
        throw AppError(QStringLiteral("alamat %1:%2 tidak dikenal").arg(m_setup.host, m_setup.port));
    }
    // SOCK_CLOEXEC keeps the socket out of child processes. SO_REUSEADDR lets the port be bound
    // again while old connections linger.
    m_listener = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool bound = m_listener >= 0 && ::bind(m_listener, found->ai_addr, found->ai_addrlen) == 0 &&
                       ::listen(m_listener, 16) == 0;
    // errno is saved before freeaddrinfo can change it, so the message reports why bind or listen
    // failed.
    const int error = errno;
    ::freeaddrinfo(found);
    if (!bound) {
        throw AppError(QStringLiteral("tidak dapat mendengarkan di %1:%2: %3")
                           .arg(m_setup.host, m_setup.port, QString::fromLocal8Bit(std::strerror(error))));
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    // With port "0" the kernel chooses the port, so the bound address is asked back and its
    // numeric service is returned.
    char service[NI_MAXSERV] = {};
    ::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, nullptr, 0, service, sizeof service,
                  NI_NUMERICSERV);
    return std::atoi(service);
}

void VirtualPrinter::serve(int stopFd)
{
    for (;;) {
        // The set is rebuilt on every pass because clients come and go. Index 0 is stopFd, 1 is
        // the listener, and 2 onward are the clients in m_clients order.
        std::vector<pollfd> watched{{stopFd, POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const Client& client : m_clients) {
            watched.push_back({client.fd, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            // A signal interrupting poll does not stop serving; any other poll error ends the
            // loop.
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (watched[0].revents) {
            break;
        }
        // Clients first: the new one is not in watched yet.
        for (std::size_t i = m_clients.size(); i-- > 0;) {
            if (watched[i + 2].revents && !receive(m_clients[i])) {
                finish(m_clients[i]);
                // Walking backward keeps the indices of clients not yet visited valid after an
                // erase, so watched[i + 2] still matches m_clients[i].
                m_clients.erase(m_clients.begin() + long(i));
            }
        }
        if (watched[1].revents & POLLIN) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                m_clients.push_back(Client{fd, {}});
            }
        }
    }
    // On stop, each open client is finished with what it has sent so far, and becomes a job unless
    // it sent nothing.
    for (Client& client : m_clients) {
        finish(client);
    }
    m_clients.clear();
}

bool VirtualPrinter::receive(Client& client)
{
    char buffer[65536];
    const ssize_t got = ::recv(client.fd, buffer, sizeof buffer, 0);
    // An interrupted recv keeps the connection. A result of 0 (closed) or any other error ends it.
    if (got < 0 && errno == EINTR) {
        return true;
    }
    if (got <= 0) {
        return false;
    }
    // from marks where the new chunk begins, so only requests that reach into it are answered.
    const int from = client.bytes.size();
    client.bytes.append(buffer, int(got));
    answerRequests(client, from);
    return true;
}

void VirtualPrinter::answerRequests(Client& client, int from)
{
    if (!m_setup.answersStatus) {
        return;
    }
    // A request may have begun in the last chunk.
    for (int i = std::max(0, from - 2); i < client.bytes.size(); ++i) {
        // The scan starts at from - 2, and i + 2 >= from skips requests already answered. With
        // from = 10, a request at 8 ends at byte 10 and is answered now, because the earlier pass
        // could not see byte 10.
        if (isRequestAt(client.bytes, i) && i + 2 >= from) {
            // statusAnswer gives the byte a printer in m_setup.condition returns for n.
            // MSG_NOSIGNAL stops a client that has gone away from raising SIGPIPE.
            const char answer = char(statusAnswer(m_setup.condition, client.bytes[i + 2]));
            ::send(client.fd, &answer, 1, MSG_NOSIGNAL);
            i += 2;
        }
    }
}

void VirtualPrinter::finish(Client& client)
{
    ::close(client.fd);
    const QByteArray& bytes = client.bytes;
    // A connection that sent nothing (a port check) is no job.
    if (bytes.isEmpty()) {
        return;
    }
    // Jobs are numbered from 1 in the order they close, counting only connections that sent bytes.
    const QString name = QStringLiteral("job%1").arg(++m_jobs);
    const QDir out(m_setup.outDir);
    QFile bin(out.filePath(name + QStringLiteral(".bin")));
    // A failed open, a short write or a failed flush throws, and the AppError leaves serve.
    if (!bin.open(QIODevice::WriteOnly) || bin.write(bytes) != bytes.size() || !bin.flush()) {
        throw AppError(QStringLiteral("%1 tidak dapat ditulis").arg(bin.fileName()));
    }
    QString line = QStringLiteral("%1.bin %2 byte, ").arg(name).arg(bytes.size());
    if (stopsPrinting(m_setup.condition)) {
        // The printer keeps what it got but prints none of it.
        line += QStringLiteral("tidak dicetak: ") + QString::fromStdString(conditionCause(m_setup.condition));
    } else {
        // A printer starts on table 0 whatever the bytes mean to the sender.
        writePaperPng(withoutRequests(bytes), m_setup.paper, out.filePath(name + QStringLiteral(".png")),
                      PrinterProfile());
        line += name + QStringLiteral(".png");
    }
    // stdout is flushed for each job, so a reader on a pipe sees each line as soon as the job is
    // kept.
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}
