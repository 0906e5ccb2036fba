#include "rawprint/backends/directrawjob.h"

#ifndef _WIN32
#include "rawprint/backends/devicerawjob.h"
#include "rawprint/backends/tcprawjob.h"
#endif

std::unique_ptr<RawJobBackend> createDirectRawJobBackend(const std::string& connection, int timeoutMs)
{
#ifdef _WIN32
    (void)timeoutMs;
    throw RawJobError("Sambungan langsung \"" + connection +
                      "\" hanya tersedia di Linux; di Windows pasang printer ini sebagai printer Windows");
#else
    if (connection.rfind("tcp://", 0) == 0) {
        return std::make_unique<TcpRawJobBackend>(connection, timeoutMs);
    }
    return std::make_unique<DeviceRawJobBackend>(connection, timeoutMs);
#endif
}
