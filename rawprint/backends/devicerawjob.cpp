#include "rawprint/backends/devicerawjob.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

DeviceRawJobBackend::DeviceRawJobBackend(std::string path, int timeoutMs)
    : FdRawJobBackend(std::move(path), timeoutMs)
{
}

void DeviceRawJobBackend::BeginDoc(const std::string& printer, const std::string&)
{
    // Not blocking: a device nobody reads (a switched-off printer) must not hang the open.
    constexpr int flags = O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    // A printer's device answers status through the same file; a file or a pipe would hand the
    // requests back to us.
    struct stat info
    {
    };
    const bool device = ::stat(connection().c_str(), &info) == 0 && S_ISCHR(info.st_mode);
    const int both = device ? ::open(connection().c_str(), O_RDWR | flags) : -1;
    if (both >= 0) {
        started(printer, both, Channel::ReadableDevice);
        return;
    }
    const int fd = ::open(connection().c_str(), O_WRONLY | flags);
    if (fd >= 0) {
        started(printer, fd, Channel::WriteOnly);
        return;
    }
    switch (errno) {
    case EACCES:
    case EPERM:
        fail(printer, "tidak ada izin menulis ke " + connection() +
                          "; tambahkan pengguna ke grup lp (sudo usermod -aG lp NAMA_PENGGUNA), lalu keluar "
                          "dan masuk lagi");
    case ENOENT:
    case ENOTDIR:
        fail(printer, connection() + " tidak ada: printer tidak tersambung atau belum dinyalakan");
    case ENXIO:
    case ENODEV:
        fail(printer, "printer tidak tersambung atau belum dinyalakan");
    case EBUSY:
        fail(printer, connection() + " sedang dipakai program lain");
    default:
        fail(printer, connection() + " tidak dapat dibuka: " + std::strerror(errno));
    }
}
