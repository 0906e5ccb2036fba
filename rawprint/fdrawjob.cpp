#include "rawprint/fdrawjob.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

FdRawJobBackend::FdRawJobBackend(std::string connection, int timeoutMs)
    : m_connection(std::move(connection)), m_timeoutMs(timeoutMs)
{
}

FdRawJobBackend::~FdRawJobBackend()
{
    Close();
}

void FdRawJobBackend::Started(const std::string& printer, int fd, bool socket)
{
    Close();
    m_printer = printer;
    m_fd = fd;
    m_socket = socket;
    m_writeError.clear();
}

void FdRawJobBackend::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::string FdRawJobBackend::TimeoutText() const
{
    return std::to_string((m_timeoutMs + 999) / 1000) + " detik";
}

bool FdRawJobBackend::WaitWritable(int fd) const
{
    pollfd p{fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, m_timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void FdRawJobBackend::Write(const char* data, std::size_t size)
{
    // After the first failure the rest is dropped at once: one timeout per job, not per write.
    while (size > 0 && m_fd >= 0 && m_writeError.empty()) {
        // A printer that hangs up must not end the program with SIGPIPE.
        const ssize_t written = m_socket ? ::send(m_fd, data, size, MSG_NOSIGNAL) : ::write(m_fd, data, size);
        if (written >= 0) {
            data += written;
            size -= std::size_t(written);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitWritable(m_fd)) {
                m_writeError = "printer tidak menerima data selama " + TimeoutText();
            }
        } else if (errno == EPIPE || errno == ECONNRESET) {
            m_writeError = "printer memutus sambungan";
        } else if (errno != EINTR) {
            m_writeError = std::strerror(errno);
        }
    }
}

void FdRawJobBackend::EndDoc()
{
    const bool closed = m_fd < 0 || ::close(m_fd) == 0;
    const std::string closeError = closed ? std::string() : std::strerror(errno);
    m_fd = -1;
    if (!m_writeError.empty()) {
        Fail(m_printer, "pengiriman terhenti: " + m_writeError);
    }
    if (!closed) {
        Fail(m_printer, "pengiriman terhenti: " + closeError);
    }
}

void FdRawJobBackend::Fail(const std::string& printer, const std::string& reason) const
{
    const std::string name = "Printer \"" + printer + "\"";
    throw RawJobError((printer == m_connection ? name : name + " (" + m_connection + ")") + ": " + reason);
}
