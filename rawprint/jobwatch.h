#pragma once

#include "rawprint/rawjobbackend.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <optional>

// How long a print follows its job by default; 0 turns following off.
constexpr int DefaultJobWaitMs = 5000;

// What became of a print job handed to a queue.
struct JobOutcome
{
    enum Kind
    {
        // Printed, or not followed (a wait of 0, a backend that cannot follow jobs).
        Printed,
        // Still in the queue when the wait ended: "menunggu di antrean".
        Waiting,
        // Cancelled, aborted or stopped, or its printer stopped with the job in the queue.
        Failed,
        // Taken by a direct printer that did not say it has it: "terkirim".
        Sent
    };
    Kind kind = Printed;
    int jobId = 0;
    // For Waiting, Failed and Sent: names the printer and the job, with the printer's state
    // reasons. For Printed: the printer's warning, empty when there is none.
    QString message;
};

// The printer's state reasons in words ("kertas habis, penutup terbuka"), then the service's
// message; empty when the service names none.
QString stateReasonsText(const QueueState& state);

// What became of a job the queue has printed, by the printer's state reasons after it: failed when
// they say the receipt did not come out (paper out, cover open, offline, paused), printed with
// the -warning reasons in words otherwise.
JobOutcome printedJobOutcome(const QString& printer, int jobId, const QueueState& state);
// "Printer \"P\": pekerjaan cetak N what".
QString jobText(const QString& printer, int jobId, const QString& what);
// What a job that will not print became: "dibatalkan", "gagal dicetak", "terhenti"; empty for
// any other state.
QString jobFailureText(JobState state);

// Follows one job until it is known to be printed or failed, or the wait is over. Owns its
// connection to the print service, so it may run on a thread of its own.
class JobWatch
{
public:
    JobWatch(std::unique_ptr<RawJobBackend> backend, QString printer, int jobId, int waitMs);
    // A job whose outcome is known already, as a direct printer's is.
    explicit JobWatch(JobOutcome known);

    // One look at the job and its printer: the outcome once it is known, nothing while the job
    // is pending and time is left. Blocks no longer than the print service's request timeout.
    std::optional<JobOutcome> poll();
    int jobId() const { return m_jobId; }
    // Polls every PollMs until the outcome is known.
    JobOutcome wait();

    static constexpr int PollMs = 200;

private:
    JobOutcome outcome(JobOutcome::Kind kind, const QString& what, const QueueState& state) const;

    std::unique_ptr<RawJobBackend> m_backend;
    QString m_printer;
    int m_jobId = 0;
    int m_waitMs = 0;
    std::optional<JobOutcome> m_known;
    QElapsedTimer m_timer;
};
