#include "rawprint/backends/fdrawjob.h"

#include <cerrno>
#include <chrono>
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
    close();
}

void FdRawJobBackend::started(const std::string& printer, int fd, Channel channel)
{
    close();
    m_printer = printer;
    m_fd = fd;
    m_channel = channel;
    m_writeError.clear();
    m_check = JobCheck{};
    m_answering = false;
    if (!m_askStatus) {
        return;
    }
    Answers answers{};
    const Heard heard = channel == Channel::WriteOnly ? Heard::Nothing : askAll(answers, StatusTimeoutMs);
    if (heard == Heard::HungUp) {
        close();
        fail(printer, "printer memutus sambungan");
    }
    m_check.silent = heard == Heard::Nothing && m_writeError.empty();
    m_answering = heard == Heard::Answer;
    if (!m_answering) {
        return;
    }
    const PrinterCondition condition = conditionOf(answers[0], answers[1], answers[2]);
    if (stopsPrinting(condition)) {
        close();
        throw RawJobError(conditionText(condition, printer) + "; tidak ada yang dikirim");
    }
    if (condition == PrinterCondition::PaperNearEnd) {
        m_check.warning = conditionText(condition, printer);
    }
}

void FdRawJobBackend::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::string FdRawJobBackend::timeoutText() const
{
    return std::to_string((m_timeoutMs + 999) / 1000) + " detik";
}

bool FdRawJobBackend::waitWritable(int fd) const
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
    sendAll(data, size);
}

void FdRawJobBackend::sendAll(const char* data, std::size_t size)
{
    // After the first failure the rest is dropped at once: one timeout per job, not per write.
    while (size > 0 && m_fd >= 0 && m_writeError.empty()) {
        // A printer that hangs up must not end the program with SIGPIPE.
        const ssize_t written =
            m_channel == Channel::Socket ? ::send(m_fd, data, size, MSG_NOSIGNAL) : ::write(m_fd, data, size);
        if (written >= 0) {
            data += written;
            size -= std::size_t(written);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitWritable(m_fd)) {
                m_writeError = "printer tidak menerima data selama " + timeoutText();
            }
        } else if (errno == EPIPE || errno == ECONNRESET) {
            m_writeError = "printer memutus sambungan";
        } else if (errno != EINTR) {
            m_writeError = std::strerror(errno);
        }
    }
}

void FdRawJobBackend::dropPending()
{
    // Bounded: some devices never run dry (/dev/zero, /dev/full).
    char buffer[256];
    for (int i = 0; i < 16 && ::read(m_fd, buffer, sizeof buffer) > 0; ++i) {
    }
}

FdRawJobBackend::Heard FdRawJobBackend::readAnswer(unsigned char& byte, int waitMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{m_fd, POLLIN, 0};
        const int ready = left > 0 ? ::poll(&p, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return Heard::Nothing;
        }
        const ssize_t got = ::read(m_fd, &byte, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got < 0 && errno == ECONNRESET) {
            return Heard::HungUp;
        }
        // A socket closed for sending, or a device with nothing to say (/dev/null).
        if (got <= 0) {
            return Heard::Nothing;
        }
        if (isStatusAnswer(byte)) {
            return Heard::Answer;
        }
    }
}

FdRawJobBackend::Heard FdRawJobBackend::askAll(Answers& answers, int waitMs)
{
    dropPending();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string request = statusRequest(StatusRequests[i]);
        sendAll(request.data(), request.size());
        if (!m_writeError.empty()) {
            return m_writeError == "printer memutus sambungan" ? Heard::HungUp : Heard::Nothing;
        }
        const Heard heard = readAnswer(answers[i], waitMs);
        if (heard != Heard::Answer) {
            return heard;
        }
    }
    return Heard::Answer;
}

bool FdRawJobBackend::resetAfterLastByte()
{
    if (m_channel != Channel::Socket) {
        return false;
    }
    // Fails once the printer has reset the connection.
    if (::shutdown(m_fd, SHUT_WR) != 0) {
        return true;
    }
    pollfd p{m_fd, POLLIN, 0};
    char buffer[256];
    while (::poll(&p, 1, StatusTimeoutMs) > 0) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got == 0) {
            return false;
        }
        if (got < 0) {
            return errno == ECONNRESET;
        }
    }
    return false;
}

void FdRawJobBackend::EndDoc()
{
    Answers answers{};
    Heard heard = Heard::Nothing;
    if (m_fd >= 0 && m_writeError.empty()) {
        // The printer answers once it has taken everything before the request.
        heard = m_answering            ? askAll(answers, m_timeoutMs)
                : resetAfterLastByte() ? Heard::HungUp
                                       : Heard::Nothing;
    }
    const bool closed = m_fd < 0 || ::close(m_fd) == 0;
    const std::string closeError = closed ? std::string() : std::strerror(errno);
    m_fd = -1;
    if (!m_writeError.empty()) {
        fail(m_printer, "pengiriman terhenti: " + m_writeError);
    }
    if (heard == Heard::HungUp) {
        fail(m_printer, "printer memutus sambungan sebelum struk selesai diterima");
    }
    if (!closed) {
        fail(m_printer, "pengiriman terhenti: " + closeError);
    }
    if (heard != Heard::Answer) {
        return;
    }
    // The answer after the job is the one that counts.
    m_check.warning.clear();
    const PrinterCondition condition = conditionOf(answers[0], answers[1], answers[2]);
    if (stopsPrinting(condition)) {
        fail(m_printer, conditionCause(condition) + " saat mencetak");
    }
    m_check.confirmed = true;
    if (condition == PrinterCondition::PaperNearEnd) {
        m_check.warning = conditionText(condition, m_printer);
    }
}

void FdRawJobBackend::fail(const std::string& printer, const std::string& reason) const
{
    const std::string name = "Printer \"" + printer + "\"";
    throw RawJobError((printer == m_connection ? name : name + " (" + m_connection + ")") + ": " + reason);
}
