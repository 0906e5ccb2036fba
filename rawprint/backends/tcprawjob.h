#pragma once

#include "rawprint/backends/fdrawjob.h"

// A printer listening for raw jobs on a TCP port: "tcp://HOST:PORT", the port 9100 when left out.
// Each job is one connection.
class TcpRawJobBackend : public FdRawJobBackend
{
public:
    TcpRawJobBackend(std::string connection, int timeoutMs);

    // Connects within the timeout; throws RawJobError naming the address and why it failed:
    // refused, timed out, unknown host, or an address that is not HOST:PORT.
    void BeginDoc(const std::string& printer, const std::string& title) override;

private:
    // The socket connected to host:port, or -1 with the reason in why.
    int connectTo(const std::string& host, const std::string& port, std::string& why) const;
};
