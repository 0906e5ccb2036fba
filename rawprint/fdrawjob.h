#pragma once

#include "rawprint/rawjobbackend.h"

#include <string>

// A printer reached through a file descriptor of its own (a socket or a device): no queue to list,
// ask or follow. The bytes are written as they come, each write waiting at most timeoutMs for
// the printer to take more.
class FdRawJobBackend : public RawJobBackend
{
public:
    ~FdRawJobBackend() override;

    void Write(const char* data, std::size_t size) override;
    // Closes the connection; throws RawJobError when a write failed.
    void EndDoc() override;
    bool Exists(const std::string&) override { return true; }
    bool IsDriverless(const std::string&) override { return true; }
    int DefaultDpi(const std::string&) override { return 0; }

protected:
    FdRawJobBackend(std::string connection, int timeoutMs);

    // The job of printer goes to fd from now on; socket: fd is a socket.
    void Started(const std::string& printer, int fd, bool socket);
    // Throws RawJobError naming printer, the connection and reason.
    [[noreturn]] void Fail(const std::string& printer, const std::string& reason) const;
    // "5 detik".
    std::string TimeoutText() const;
    // Waits for fd to be writable (events POLLOUT); false when the timeout passed first.
    bool WaitWritable(int fd) const;

    const std::string& Connection() const { return m_connection; }

private:
    void Close();

    std::string m_connection;
    int m_timeoutMs;
    std::string m_printer;
    int m_fd = -1;
    bool m_socket = false;
    std::string m_writeError;
};
