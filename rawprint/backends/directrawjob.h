#pragma once

#include "rawprint/rawjobbackend.h"

#include <memory>
#include <string>

// How long a direct connection may take to open, and a write to make any progress.
constexpr int DirectTimeoutMs = 5000;

// A backend that writes the bytes straight to the printer at connection, without a print service:
// "tcp://HOST:PORT" (a raw socket, as port 9100 listeners take them; no port: 9100) or a device
// path ("/dev/usb/lp0"). Such a printer has no driver and no queue: a job is printed once all its
// bytes are written and the connection is closed. Throws RawJobError on Windows, where the
// printer is set up as a Windows printer instead.
std::unique_ptr<RawJobBackend> createDirectRawJobBackend(const std::string& connection,
                                                         int timeoutMs = DirectTimeoutMs);
