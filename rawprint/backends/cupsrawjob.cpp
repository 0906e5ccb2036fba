/*
 * Implements RawJobBackend over CUPS through one http_t connection, opened on first use, with a
 * connect timeout and a per-request timeout. BeginDoc creates a job and starts a raw document,
 * Write streams the bytes, and EndDoc finishes the document, reporting any write error only then.
 * The query methods send IPP printer or job attribute requests through ask(). After a lost or
 * timed-out connection, throwIfLost() and fail() close it so that the next call connects anew.
 */
#include "rawprint/rawjobbackend.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// A scheduler that accepts connections but never answers must not hang the program.
constexpr int ConnectMsec = 5000;
// This value is passed to httpSetTimeout, and it is cut to whole seconds in the timeout message.
constexpr double RequestSeconds = 10.0;

// One connection of its own, with timeouts, to the scheduler that CUPS_SERVER, the client
// configuration or the default names, so tests can aim it at a private scheduler.
class CupsRawJobBackend : public RawJobBackend
{
public:
    ~CupsRawJobBackend() override { disconnect(); }

    void BeginDoc(const std::string& printer, const std::string& title) override
    {
        m_printer = printer;
        m_writeFailed = false;
        // Connects here if needed; Write and EndDoc then use m_http directly.
        http_t* http = connection();
        // A job id of 0 means the scheduler refused the job.
        m_job = cupsCreateJob(http, printer.c_str(), title.c_str(), 0, nullptr);
        if (m_job == 0) {
            fail("cupsCreateJob");
        }
        if (cupsStartDocument(http, printer.c_str(), m_job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            const std::string error = errorText();
            // The error text is read before the cancel request so that the cancel cannot overwrite
            // it, and the job is cancelled so that no empty job is left behind.
            cupsCancelJob2(http, printer.c_str(), m_job, 0);
            fail("cupsStartDocument", error);
        }
    }

    void Write(const char* data, std::size_t size) override
    {
        // Only the first failure is kept. Later writes are still attempted, but their errors are
        // dropped, so EndDoc reports the first cause.
        if (cupsWriteRequestData(m_http, data, size) != HTTP_STATUS_CONTINUE && !m_writeFailed) {
            m_writeFailed = true;
            m_writeError = errorText();
        }
    }

    void EndDoc() override
    {
        // The document is finished even after a failed write, so the request is closed before any
        // error is thrown.
        const ipp_status_t status = cupsFinishDocument(m_http, m_printer.c_str());
        if (m_writeFailed) {
            fail("cupsWriteRequestData", m_writeError);
        }
        // IPP statuses up to IPP_STATUS_OK_EVENTS_COMPLETE are successes, and anything above that
        // is an error.
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            fail("cupsFinishDocument");
        }
    }

    bool exists(const std::string& printer) override
    {
        IppResponse response = printerAttributes(printer, {"printer-name"});
        // A printer the scheduler does not know gives an error status and so returns false, while
        // no answer at all throws from ask().
        return ippGetStatusCode(response.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    std::vector<std::string> Printers() override
    {
        // Each printer-name attribute in the CUPS-Get-Printers answer adds one name.
        IppResponse response = ask(ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), {"printer-name"});
        std::vector<std::string> names;
        for (ipp_attribute_t* name = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME); name;
             name = ippFindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME)) {
            names.emplace_back(ippGetString(name, 0, nullptr));
        }
        return names;
    }

    std::string defaultPrinter() override
    {
        // The user's choice (LPDEST, PRINTER, lpoptions) first, then the scheduler's default.
        const char* name = cupsGetDefault2(connection());
        if (!name) {
            // A null name may only mean that no default exists, so only a lost connection throws;
            // otherwise an empty string is returned.
            throwIfLost();
        }
        return name ? name : "";
    }

    QueueState queueState(const std::string& printer) override
    {
        IppResponse response =
            printerAttributes(printer, {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs",
                                        "printer-state-message"});
        ipp_t* answer = response.get();
        if (ippGetStatusCode(answer) > IPP_STATUS_OK_EVENTS_COMPLETE) {
            throw RawJobError("Printer \"" + printer + "\": " + ippErrorString(ippGetStatusCode(answer)));
        }
        QueueState state;
        if (ipp_attribute_t* value = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM)) {
            // Attributes missing from the answer leave the QueueState defaults in place.
            state.stopped = ippGetInteger(value, 0) == IPP_PSTATE_STOPPED;
        }
        if (ipp_attribute_t* value = ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
            state.accepting = ippGetBoolean(value, 0);
        }
        if (ipp_attribute_t* value = ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD)) {
            for (int i = 0; i < ippGetCount(value); ++i) {
                const std::string reason = ippGetString(value, i, nullptr);
                // The keyword none means there are no reasons, so it is left out and the list
                // stays empty.
                if (reason != "none") {
                    state.reasons.push_back(reason);
                }
            }
        }
        if (ipp_attribute_t* value = ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT)) {
            state.message = ippGetString(value, 0, nullptr);
        }
        return state;
    }

    // Gives the job id from the last BeginDoc, or 0 before any job or after cupsCreateJob failed.
    int lastJobId() const override { return m_job; }

    JobState Job(const std::string& printer, int id) override
    {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        addPrinterUri(request, printer);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
        IppResponse response = ask(request, {"job-state"});
        ipp_attribute_t* value = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
        if (!value) {
            // A missing job-state gives Unknown rather than an error.
            return JobState::Unknown;
        }
        switch (ippGetInteger(value, 0)) {
        case IPP_JSTATE_COMPLETED:
            return JobState::Printed;
        case IPP_JSTATE_STOPPED:
            return JobState::Stopped;
        case IPP_JSTATE_CANCELED:
            return JobState::Cancelled;
        case IPP_JSTATE_ABORTED:
            return JobState::Aborted;
        default:
            return JobState::Pending;
        }
    }

    bool isDriverless(const std::string& printer) override
    {
        IppResponse response = printerAttributes(printer, {"printer-make-and-model"});
        ipp_attribute_t* model = ippFindAttribute(response.get(), "printer-make-and-model", IPP_TAG_TEXT);
        // The model text must match exactly; any other model, or no such attribute, gives false.
        return model && std::string(ippGetString(model, 0, nullptr)) == "Local Raw Printer";
    }

    int defaultDpi(const std::string& printer) override
    {
        cups_dest_t* dest = namedDest(printer.c_str());
        if (!dest) {
            return 0;
        }
        int dpi = 0;
        if (cups_dinfo_t* info = cupsCopyDestInfo(m_http, dest)) {
            if (ipp_attribute_t* res = cupsFindDestDefault(m_http, dest, info, "printer-resolution")) {
                int yres = 0;
                ipp_res_t units = IPP_RES_PER_INCH;
                const int xres = ippGetResolution(res, 0, &yres, &units);
                // Dots per centimetre are converted to dots per inch in integer arithmetic: 118
                // dpcm gives 118 * 254 / 100 = 299.
                dpi = units == IPP_RES_PER_INCH ? xres : xres * 254 / 100;
            }
            // info and dest are freed before throwIfLost(), which would skip freeing them by
            // throwing.
            cupsFreeDestInfo(info);
        }
        cupsFreeDests(1, dest);
        throwIfLost();
        return dpi;
    }

private:
    // libcups retries a failed request, reconnecting: after the first timeout the retries wait no
    // more, so one call waits RequestSeconds in all.
    static int giveUp(http_t* http, void* self)
    {
        static_cast<CupsRawJobBackend*>(self)->m_timedOut = true;
        // Shortens the timeout for libcups' retries so that they fail almost at once; returning 0
        // tells libcups to stop waiting.
        httpSetTimeout(http, 0.001, &giveUp, self);
        return 0;
    }

    http_t* connection()
    {
        if (!m_http) {
            m_timedOut = false;
            // Connects to the server that cupsServer() names, on ippPort(), with any address
            // family, the client's encryption setting and a ConnectMsec limit.
            m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                  ConnectMsec, nullptr);
            if (!m_http) {
                // When httpConnect2 returns null, errno tells a timeout apart from a refusal.
                throw unreachable(errno == ETIMEDOUT ? timeoutText(ConnectMsec / 1000)
                                                     : "layanan tidak berjalan atau sambungan ditolak");
            }
            httpSetTimeout(m_http, RequestSeconds, &giveUp, this);
        }
        return m_http;
    }

    void disconnect()
    {
        if (m_http) {
            httpClose(m_http);
            m_http = nullptr;
        }
    }

    // A null answer is either a refusal or a lost connection; only the latter throws.
    cups_dest_t* namedDest(const char* name)
    {
        cups_dest_t* dest = cupsGetNamedDest(connection(), name, nullptr);
        if (!dest) {
            throwIfLost();
        }
        return dest;
    }

    using IppResponse = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

    // The scheduler's answer to request, whatever its status; throws when none came.
    IppResponse ask(ipp_t* request, std::initializer_list<const char*> attributes)
    {
        std::vector<const char*> names(attributes);
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()),
                      nullptr, names.data());
        // cupsDoRequest frees request, and IppResponse frees the response through ippDelete.
        IppResponse response(cupsDoRequest(connection(), request, "/"), &ippDelete);
        if (!response) {
            throwIfLost();
            throw RawJobError(std::string("Layanan cetak (CUPS): ") + cupsLastErrorString());
        }
        return response;
    }

    static void addPrinterUri(ipp_t* request, const std::string& printer)
    {
        char uri[HTTP_MAX_URI];
        // Names the queue as /printers/NAME on localhost, with the name encoded for a URI.
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         printer.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }

    IppResponse printerAttributes(const std::string& printer, std::initializer_list<const char*> attributes)
    {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        addPrinterUri(request, printer);
        return ask(request, attributes);
    }

    // A connection counts as lost after a timeout or after any error recorded on it.
    bool lost() const { return m_timedOut || httpError(m_http) != 0; }

    // After a lost connection the next call connects anew.
    void throwIfLost()
    {
        if (m_http && lost()) {
            const RawJobError error =
                unreachable(m_timedOut ? timeoutText(int(RequestSeconds)) : std::strerror(httpError(m_http)));
            disconnect();
            throw error;
        }
    }

    static std::string timeoutText(int seconds)
    {
        return "tidak menjawab dalam " + std::to_string(seconds) + " detik";
    }

    static RawJobError unreachable(const std::string& reason)
    {
        const std::string server = cupsServer();
        // A server string that starts with a slash is a local socket path and has no port;
        // otherwise the port is appended, as in localhost:631.
        const std::string where = server.front() == '/' ? server : server + ":" + std::to_string(ippPort());
        return RawJobError("Layanan cetak (CUPS) tidak dapat dihubungi di " + where + ": " + reason);
    }

    std::string errorText() const
    {
        // A lost connection is described as unreachable; otherwise CUPS's own last error text is
        // used.
        if (m_http && lost()) {
            return unreachable(m_timedOut ? timeoutText(int(RequestSeconds))
                                          : std::strerror(httpError(m_http)))
                .what();
        }
        return cupsLastErrorString();
    }

    [[noreturn]] void fail(const char* call, const std::string& error)
    {
        // Closing a lost connection makes the next job reconnect instead of reusing it.
        if (m_http && lost()) {
            disconnect();
        }
        throw RawJobError("Printer \"" + m_printer + "\": " + call + ": " + error);
    }

    [[noreturn]] void fail(const char* call) { fail(call, errorText()); }

    http_t* m_http = nullptr;
    bool m_timedOut = false;
    std::string m_printer;
    int m_job = 0;
    bool m_writeFailed = false;
    std::string m_writeError;
};

} // namespace

// Each call returns a new backend with its own connection, opened on first use.
std::unique_ptr<RawJobBackend> createSystemRawJobBackend()
{
    return std::make_unique<CupsRawJobBackend>();
}
