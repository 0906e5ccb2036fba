#pragma once

// Kept free of Qt: the Windows backend is compile-checked with only the mingw-w64 headers.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class RawJobError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A queue's state as the print service knows it.
struct QueueState
{
    // Stopped (disabled, paused): jobs wait and nothing prints.
    bool stopped = false;
    bool accepting = true;
    // IPP printer-state-reasons keywords ("media-empty-error", "offline-report"...), "none" left out.
    std::vector<std::string> reasons;
    // The service's own words about the state, possibly empty.
    std::string message;
};

// Where a job stands in its queue.
enum class JobState
{
    Pending,
    Printed,
    Stopped,
    Cancelled,
    Aborted,
    // The service no longer lists it: printed long ago, or lost with the service's history.
    Unknown
};

// What a printer reached directly said about the last job it took.
struct JobCheck
{
    // It answered a status request sent after the job's last byte: everything before it was taken.
    bool confirmed = false;
    // It did not answer the status request before the job: a printer that never answers.
    bool silent = false;
    // Said after the printed job ("Kertas printer ... hampir habis"), UTF-8; empty when all is well.
    std::string warning;
};

// Print jobs whose bytes reach the printer unchanged and in order. Names and titles are UTF-8.
// Every call that asks the print service throws RawJobError, with a message that says so, when the
// service cannot be reached or does not answer in time.
class RawJobBackend
{
public:
    virtual ~RawJobBackend() = default;

    // Opens a job of data type RAW with one page open. Throws RawJobError.
    virtual void BeginDoc(const std::string& printer, const std::string& title) = 0;
    // Failed or short writes do not stop the job; EndDoc reports them once the job is closed.
    virtual void Write(const char* data, std::size_t size) = 0;
    // Closes the page and hands the job to the queue. Throws RawJobError.
    virtual void EndDoc() = 0;
    // Whether an installed printer has this name.
    virtual bool exists(const std::string& printer) = 0;
    // The installed printers' names. A backend without printers of its own asks the system's.
    virtual std::vector<std::string> Printers();
    // The system's default printer, empty when there is none.
    virtual std::string defaultPrinter();
    // The printer's state. Backends that cannot tell report a ready queue.
    virtual QueueState queueState(const std::string&) { return {}; }
    // The id of the job EndDoc last handed over; 0 when this backend cannot follow jobs.
    virtual int lastJobId() const { return 0; }
    // Where that job stands. Backends that cannot tell report it printed.
    virtual JobState Job(const std::string&, int) { return JobState::Printed; }
    // True for a queue without a driver, which would print a drawn page's PDF as text.
    virtual bool isDriverless(const std::string& printer) = 0;
    // Dots per inch the printer's driver prints at by default; 0 when the system does not say.
    virtual int defaultDpi(const std::string& printer) = 0;
    // Printers reached directly: whether the next job asks the printer's status before its first
    // and after its last byte. Print services ignore it.
    virtual void askStatus(bool) {}
    // What the printer said about the job EndDoc last closed; print services confirm nothing.
    virtual JobCheck lastCheck() const { return {}; }
    // A connection of its own to the same print service, for following a job: the system's unless
    // a backend has one of its own.
    virtual std::unique_ptr<RawJobBackend> connect() const;
};

// libcups on Linux and macOS, the print spooler on Windows.
std::unique_ptr<RawJobBackend> createSystemRawJobBackend();

inline std::vector<std::string> RawJobBackend::Printers()
{
    return createSystemRawJobBackend()->Printers();
}

inline std::string RawJobBackend::defaultPrinter()
{
    return createSystemRawJobBackend()->defaultPrinter();
}

inline std::unique_ptr<RawJobBackend> RawJobBackend::connect() const
{
    return createSystemRawJobBackend();
}
