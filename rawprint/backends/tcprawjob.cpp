#include "rawprint/backends/tcprawjob.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char* DefaultPort = "9100";

// HOST, [IPV6] or HOST:PORT after "tcp://"; false when that is not what it holds.
bool splitAddress(const std::string& address, std::string& host, std::string& port)
{
    const std::size_t close = address.rfind(']');
    const std::size_t colon = address.rfind(':');
    const bool hasPort = colon != std::string::npos && (close == std::string::npos || colon > close);
    host = hasPort ? address.substr(0, colon) : address;
    port = hasPort ? address.substr(colon + 1) : DefaultPort;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    const bool numericPort = !port.empty() && port.size() <= 5 &&
                             port.find_first_not_of("0123456789") == std::string::npos &&
                             std::stoi(port) > 0 && std::stoi(port) <= 65535;
    return !host.empty() && host.find_first_of("/[]") == std::string::npos && numericPort;
}

std::string connectError(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return "sambungan ditolak (tidak ada printer yang mendengarkan di port itu)";
    case EHOSTUNREACH:
    case ENETUNREACH:
        return "alamat tidak dapat dicapai dari jaringan ini";
    default:
        return std::strerror(error);
    }
}

} // namespace

TcpRawJobBackend::TcpRawJobBackend(std::string connection, int timeoutMs)
    : FdRawJobBackend(std::move(connection), timeoutMs)
{
}

void TcpRawJobBackend::BeginDoc(const std::string& printer, const std::string&)
{
    std::string host;
    std::string port;
    if (!splitAddress(connection().substr(std::strlen("tcp://")), host, port)) {
        fail(printer, "alamat tidak sah: tulis tcp://HOST:PORT, misalnya tcp://192.168.1.50:9100");
    }
    std::string why;
    const int fd = connectTo(host, port, why);
    if (fd < 0) {
        fail(printer, "tidak dapat dihubungi: " + why);
    }
    started(printer, fd, Channel::Socket);
}

int TcpRawJobBackend::connectTo(const std::string& host, const std::string& port, std::string& why) const
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    if (lookup != 0) {
        why = lookup == EAI_AGAIN
                  ? "nama host \"" + host + "\" tidak dapat dicari sekarang (DNS tidak menjawab)"
              : lookup == EAI_NONAME || lookup == EAI_FAIL ? "nama host \"" + host + "\" tidak dikenal"
                                                           : std::string(gai_strerror(lookup));
        return -1;
    }
    int fd = -1;
    for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            why = std::strerror(errno);
            continue;
        }
        int error = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            socklen_t length = sizeof error;
            if (!waitWritable(fd)) {
                error = ETIMEDOUT;
            } else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
                error = errno;
            }
        }
        if (error != 0) {
            why = error == ETIMEDOUT ? "tidak menjawab dalam " + timeoutText() : connectError(error);
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}
