#include "rawprint/rawjobbackend.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace {

std::string utf8(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> utf8(size > 0 ? size_t(size) : 1u, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    return std::string(utf8.data());
}

std::wstring wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(size > 0 ? size_t(size) : 1u, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    return std::wstring(wide.data());
}

// Raw jobs through the spooler, data type "RAW": the bytes bypass the printer driver.
class WinspoolRawJobBackend : public RawJobBackend
{
public:
    ~WinspoolRawJobBackend() override { close(); }

    void BeginDoc(const std::string& printer, const std::string& title) override
    {
        close();
        m_printer = printer;
        m_writeFailed = false;
        m_writeError = 0;
        std::wstring name = wide(printer);
        if (!OpenPrinterW(&name[0], &m_handle, nullptr)) {
            m_handle = nullptr;
            fail("OpenPrinter", GetLastError());
        }
        std::wstring docName = wide(title);
        wchar_t dataType[] = L"RAW";
        DOC_INFO_1W info = {};
        info.pDocName = &docName[0];
        info.pOutputFile = nullptr;
        info.pDatatype = dataType;
        m_job = StartDocPrinterW(m_handle, 1, reinterpret_cast<LPBYTE>(&info));
        if (m_job == 0) {
            fail("StartDocPrinter", GetLastError());
        }
        m_docStarted = true;
        if (!StartPagePrinter(m_handle)) {
            fail("StartPagePrinter", GetLastError());
        }
    }

    void Write(const char* data, std::size_t size) override
    {
        DWORD written = 0;
        const DWORD count = static_cast<DWORD>(size);
        if (!WritePrinter(m_handle, const_cast<char*>(data), count, &written) || written != count) {
            if (!m_writeFailed) {
                m_writeError = GetLastError();
            }
            m_writeFailed = true;
        }
    }

    void EndDoc() override
    {
        unsigned long error = m_writeError;
        bool ended = EndPagePrinter(m_handle) != 0;
        if (!ended) {
            error = GetLastError();
        }
        // The document is ended even when its page could not be.
        if (!EndDocPrinter(m_handle) && ended) {
            error = GetLastError();
            ended = false;
        }
        m_docStarted = false;
        close();
        if (!ended) {
            fail("EndDocPrinter", error);
        }
        if (m_writeFailed) {
            fail("WritePrinter", error);
        }
    }

    bool exists(const std::string& printer) override
    {
        std::wstring name = wide(printer);
        HANDLE handle = nullptr;
        if (!OpenPrinterW(&name[0], &handle, nullptr)) {
            return false;
        }
        ClosePrinter(handle);
        return true;
    }

    std::vector<std::string> Printers() override
    {
        const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
        DWORD needed = 0;
        DWORD count = 0;
        EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
        std::vector<BYTE> buffer(needed ? needed : 1);
        if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) {
            fail("EnumPrinters", GetLastError());
        }
        const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
        std::vector<std::string> names;
        for (DWORD i = 0; i < count; ++i) {
            names.push_back(utf8(printers[i].pPrinterName));
        }
        return names;
    }

    std::string defaultPrinter() override
    {
        DWORD size = 0;
        GetDefaultPrinterW(nullptr, &size);
        std::vector<wchar_t> name(size ? size : 1, L'\0');
        return GetDefaultPrinterW(name.data(), &size) ? utf8(name.data()) : std::string();
    }

    QueueState queueState(const std::string& printer) override
    {
        std::vector<BYTE> buffer = printerInfo(printer, 2);
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        QueueState state;
        state.stopped = (info->Status & PRINTER_STATUS_PAUSED) != 0;
        state.accepting = (info->Status & PRINTER_STATUS_PENDING_DELETION) == 0;
        // The spooler's flags under the names the print service uses for them.
        const struct
        {
            DWORD flag;
            const char* reason;
        } reasons[] = {{PRINTER_STATUS_OFFLINE, "offline-report"},
                       {PRINTER_STATUS_PAPER_OUT, "media-empty"},
                       {PRINTER_STATUS_DOOR_OPEN, "cover-open"},
                       {PRINTER_STATUS_PAPER_JAM, "media-jam"},
                       {PRINTER_STATUS_ERROR, "other"},
                       {PRINTER_STATUS_PAUSED, "paused"}};
        for (const auto& r : reasons) {
            if (info->Status & r.flag) {
                state.reasons.push_back(r.reason);
            }
        }
        if ((info->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) && !(info->Status & PRINTER_STATUS_OFFLINE)) {
            state.reasons.push_back("offline-report");
        }
        return state;
    }

    int lastJobId() const override { return static_cast<int>(m_job); }

    JobState Job(const std::string& printer, int id) override
    {
        std::wstring name = wide(printer);
        HANDLE handle = nullptr;
        if (!OpenPrinterW(&name[0], &handle, nullptr)) {
            fail("OpenPrinter", GetLastError());
        }
        DWORD needed = 0;
        GetJobW(handle, DWORD(id), 1, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed ? needed : 1);
        const bool listed = needed && GetJobW(handle, DWORD(id), 1, buffer.data(), needed, &needed);
        ClosePrinter(handle);
        if (!listed) {
            // The spooler forgets a job once it has been printed.
            return JobState::Printed;
        }
        const DWORD status = reinterpret_cast<const JOB_INFO_1W*>(buffer.data())->Status;
        if (status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) {
            return JobState::Cancelled;
        }
        if (status & JOB_STATUS_ERROR) {
            return JobState::Aborted;
        }
        if (status & (JOB_STATUS_OFFLINE | JOB_STATUS_PAPEROUT | JOB_STATUS_USER_INTERVENTION |
                      JOB_STATUS_BLOCKED_DEVQ)) {
            return JobState::Stopped;
        }
        return status & JOB_STATUS_PRINTED ? JobState::Printed : JobState::Pending;
    }

    bool isDriverless(const std::string&) override { return false; }
    // A drawn job's device context already works in printer dots here.
    int defaultDpi(const std::string&) override { return 0; }

private:
    std::vector<BYTE> printerInfo(const std::string& printer, DWORD level)
    {
        std::wstring name = wide(printer);
        HANDLE handle = nullptr;
        if (!OpenPrinterW(&name[0], &handle, nullptr)) {
            fail("OpenPrinter", GetLastError());
        }
        DWORD needed = 0;
        GetPrinterW(handle, level, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed ? needed : 1);
        const bool ok = needed && GetPrinterW(handle, level, buffer.data(), needed, &needed);
        const DWORD error = GetLastError();
        ClosePrinter(handle);
        if (!ok) {
            fail("GetPrinter", error);
        }
        return buffer;
    }

    void close()
    {
        if (m_handle) {
            if (m_docStarted) {
                EndDocPrinter(m_handle);
                m_docStarted = false;
            }
            ClosePrinter(m_handle);
            m_handle = nullptr;
        }
    }

    [[noreturn]] void fail(const char* call, unsigned long code)
    {
        close();
        throw RawJobError("Printer \"" + m_printer + "\": " + call + " (kode " + std::to_string(code) + ")");
    }

    std::string m_printer;
    HANDLE m_handle = nullptr;
    DWORD m_job = 0;
    bool m_docStarted = false;
    bool m_writeFailed = false;
    unsigned long m_writeError = 0;
};

} // namespace

std::unique_ptr<RawJobBackend> createSystemRawJobBackend()
{
    return std::make_unique<WinspoolRawJobBackend>();
}
