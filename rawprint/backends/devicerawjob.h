#pragma once

#include "rawprint/backends/fdrawjob.h"

// A printer attached as a device file ("/dev/usb/lp0"), opened for writing for each job.
class DeviceRawJobBackend : public FdRawJobBackend
{
public:
    DeviceRawJobBackend(std::string path, int timeoutMs);

    // Throws RawJobError naming the device and why it cannot be opened: no permission (the user
    // belongs in the lp group), not connected, or busy.
    void BeginDoc(const std::string& printer, const std::string& title) override;
};
