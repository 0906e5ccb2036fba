#include "rawjobbackend.h"

#include <cups/cups.h>

namespace {

// The default connection follows CUPS_SERVER, so tests can aim it at a private scheduler.
class CupsRawJobBackend : public RawJobBackend
{
public:
    void BeginDoc(const std::string& printer, const std::string& title) override
    {
        m_printer = printer;
        m_writeFailed = false;
        m_job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
        if (m_job == 0) {
            Fail("cupsCreateJob");
        }
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), m_job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), m_job, 0);
            Fail("cupsStartDocument");
        }
    }

    void Write(const char* data, std::size_t size) override
    {
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data, size) != HTTP_STATUS_CONTINUE) {
            m_writeFailed = true;
        }
    }

    void EndDoc() override
    {
        const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, m_printer.c_str());
        if (m_writeFailed) {
            Fail("cupsWriteRequestData");
        }
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            Fail("cupsFinishDocument");
        }
    }

    bool Exists(const std::string& printer) override
    {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
        cupsFreeDests(dest ? 1 : 0, dest);
        return dest != nullptr;
    }

    bool IsDriverless(const std::string& printer) override
    {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
        const char* model =
            dest ? cupsGetOption("printer-make-and-model", dest->num_options, dest->options) : nullptr;
        const bool raw = model && std::string(model) == "Local Raw Printer";
        cupsFreeDests(dest ? 1 : 0, dest);
        return raw;
    }

    int DefaultDpi(const std::string& printer) override
    {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
        if (!dest) {
            return 0;
        }
        int dpi = 0;
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            if (ipp_attribute_t* res =
                    cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
                int yres = 0;
                ipp_res_t units = IPP_RES_PER_INCH;
                const int xres = ippGetResolution(res, 0, &yres, &units);
                dpi = units == IPP_RES_PER_INCH ? xres : xres * 254 / 100;
            }
            cupsFreeDestInfo(info);
        }
        cupsFreeDests(1, dest);
        return dpi;
    }

private:
    [[noreturn]] void Fail(const char* call) const
    {
        throw RawJobError("Printer \"" + m_printer + "\": " + call + ": " + cupsLastErrorString());
    }

    std::string m_printer;
    int m_job = 0;
    bool m_writeFailed = false;
};

} // namespace

std::unique_ptr<RawJobBackend> CreateSystemRawJobBackend()
{
    return std::make_unique<CupsRawJobBackend>();
}
