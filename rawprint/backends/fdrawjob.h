#pragma once

#include "rawprint/printerstatus.h"
#include "rawprint/rawjobbackend.h"

#include <array>
#include <optional>
#include <string>

// A printer reached through a file descriptor of its own (a socket or a device): no queue to list,
// ask or follow. The bytes are written as they come, each write waiting at most timeoutMs for
// the printer to take more. When asked to, the job asks the printer its real-time status before
// the first byte (a printer that cannot print gets nothing) and after the last one (the answer
// says the printer has taken the whole receipt).
class FdRawJobBackend : public RawJobBackend
{
public:
    ~FdRawJobBackend() override;

    void Write(const char* data, std::size_t size) override;
    // Asks the status after the last byte, when the printer answered before the first, and closes
    // the connection. Throws RawJobError when a write failed, the printer hung up, or it cannot
    // print any more.
    void EndDoc() override;
    bool exists(const std::string&) override { return true; }
    bool isDriverless(const std::string&) override { return true; }
    int defaultDpi(const std::string&) override { return 0; }
    void askStatus(bool ask) override { m_askStatus = ask; }
    JobCheck lastCheck() const override { return m_check; }

protected:
    FdRawJobBackend(std::string connection, int timeoutMs);

    enum class Channel
    {
        Socket,
        // A device that can be read: the printer's answers come back through it.
        ReadableDevice,
        WriteOnly
    };
    // The job of printer goes to fd from now on. Asks the status first when told to: throws
    // RawJobError, with nothing sent but the request, when the printer cannot print.
    void started(const std::string& printer, int fd, Channel channel);
    // Throws RawJobError naming printer, the connection and reason.
    [[noreturn]] void fail(const std::string& printer, const std::string& reason) const;
    // "5 detik".
    std::string timeoutText() const;
    // Waits for fd to be writable (events POLLOUT); false when the timeout passed first.
    bool waitWritable(int fd) const;

    const std::string& connection() const { return m_connection; }

private:
    using Answers = std::array<unsigned char, std::size(StatusRequests)>;
    enum class Heard
    {
        Answer,
        Nothing,
        HungUp
    };
    // Sends each of StatusRequests and waits up to waitMs for its answer.
    Heard askAll(Answers& answers, int waitMs);
    // One valid status byte, skipping others (automatic status back, XON).
    Heard readAnswer(unsigned char& byte, int waitMs);
    // Drops whatever the printer sent before, so an old answer is not taken for a new one.
    void dropPending();
    void sendAll(const char* data, std::size_t size);
    // A printer that never answers status, after the last byte: the socket is closed for writing
    // and its hang-up awaited briefly, so a reset still fails the job. True when it was reset.
    bool resetAfterLastByte();
    void close();

    std::string m_connection;
    int m_timeoutMs;
    std::string m_printer;
    int m_fd = -1;
    Channel m_channel = Channel::WriteOnly;
    std::string m_writeError;
    bool m_askStatus = false;
    // The printer answered before the job: it is asked again after it.
    bool m_answering = false;
    JobCheck m_check;
};
