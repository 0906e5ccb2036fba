#include "rawprint/jobwatch.h"

#include "core/apperror.h"

#include <QHash>
#include <QStringList>
#include <QThread>

namespace {

QString reasonText(QString reason)
{
    // The severity suffix says nothing to a cashier.
    for (const char* suffix : {"-error", "-warning", "-report"}) {
        if (reason.endsWith(QLatin1String(suffix))) {
            reason.chop(int(qstrlen(suffix)));
        }
    }
    static const QHash<QString, QString> words{
        {"offline", "printer offline"},
        {"media-empty", "kertas habis"},
        {"media-needed", "kertas habis"},
        {"media-low", "kertas hampir habis"},
        {"media-jam", "kertas macet"},
        {"cover-open", "penutup terbuka"},
        {"door-open", "penutup terbuka"},
        {"paused", "antrean dihentikan"},
        {"connecting-to-device", "printer tidak dapat dihubungi"},
        {"timed-out", "printer tidak menjawab"},
        {"shutdown", "printer dimatikan"},
    };
    return words.value(reason, reason);
}

// Reasons that say a printed job's receipt did not come out. Their -warning forms only warn.
bool stopsReceipt(const QString& reason)
{
    static const QStringList stops{"media-empty", "media-needed", "cover-open", "paused", "offline"};
    for (const QString& base : stops) {
        if (reason == base || reason == base + QLatin1String("-error") ||
            (base == QLatin1String("offline") && reason == QLatin1String("offline-report"))) {
            return true;
        }
    }
    return false;
}

} // namespace

JobOutcome printedJobOutcome(const QString& printer, int jobId, const QueueState& state)
{
    QueueState stops;
    QueueState warnings;
    for (const std::string& reason : state.reasons) {
        const QString name = QString::fromStdString(reason);
        if (stopsReceipt(name)) {
            stops.reasons.push_back(reason);
        } else if (name.endsWith(QLatin1String("-warning"))) {
            warnings.reasons.push_back(reason);
        }
    }
    if (!stops.reasons.empty()) {
        return JobOutcome{JobOutcome::Failed, jobId,
                          QStringLiteral("Printer \"%1\": pekerjaan cetak %2 tidak tercetak: %3")
                              .arg(printer)
                              .arg(jobId)
                              .arg(stateReasonsText(stops))};
    }
    if (!warnings.reasons.empty()) {
        return JobOutcome{
            JobOutcome::Printed, jobId,
            QStringLiteral("Printer \"%1\": peringatan: %2").arg(printer, stateReasonsText(warnings))};
    }
    return JobOutcome{JobOutcome::Printed, jobId, {}};
}

QString stateReasonsText(const QueueState& state)
{
    QStringList parts;
    for (const std::string& reason : state.reasons) {
        const QString text = reasonText(QString::fromStdString(reason));
        if (!parts.contains(text)) {
            parts.append(text);
        }
    }
    if (!state.message.empty()) {
        parts.append(QStringLiteral("\"%1\"").arg(QString::fromStdString(state.message)));
    }
    return parts.join(QStringLiteral(", "));
}

QString jobText(const QString& printer, int jobId, const QString& what)
{
    return QStringLiteral("Printer \"%1\": pekerjaan cetak %2 %3").arg(printer).arg(jobId).arg(what);
}

QString jobFailureText(JobState state)
{
    switch (state) {
    case JobState::Cancelled:
        return QStringLiteral("dibatalkan");
    case JobState::Aborted:
        return QStringLiteral("gagal dicetak");
    case JobState::Stopped:
        return QStringLiteral("terhenti");
    default:
        return QString();
    }
}

JobWatch::JobWatch(std::unique_ptr<RawJobBackend> backend, QString printer, int jobId, int waitMs)
    : m_backend(std::move(backend)), m_printer(std::move(printer)), m_jobId(jobId), m_waitMs(waitMs)
{
    m_timer.start();
}

JobWatch::JobWatch(JobOutcome known) : m_known(std::move(known)) {}

std::optional<JobOutcome> JobWatch::poll()
{
    if (m_known) {
        return m_known;
    }
    if (m_jobId == 0 || m_waitMs <= 0) {
        return JobOutcome{JobOutcome::Printed, m_jobId, {}};
    }
    const std::string printer = m_printer.toStdString();
    const bool lastLook = m_timer.elapsed() >= m_waitMs;
    try {
        const JobState job = m_backend->Job(printer, m_jobId);
        const QueueState state = m_backend->queueState(printer);
        // Gone from the service's history while followed: done long ago.
        if (job == JobState::Printed || job == JobState::Unknown) {
            return printedJobOutcome(m_printer, m_jobId, state);
        }
        const QString failure = jobFailureText(job);
        if (!failure.isEmpty()) {
            return outcome(JobOutcome::Failed, failure, state);
        }
        if (state.stopped) {
            return outcome(JobOutcome::Failed, QStringLiteral("tertahan: printer berhenti"), state);
        }
        if (lastLook) {
            return outcome(JobOutcome::Waiting, QStringLiteral("menunggu di antrean"), state);
        }
    } catch (const RawJobError& e) {
        throw AppError(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

JobOutcome JobWatch::wait()
{
    for (;;) {
        if (const std::optional<JobOutcome> outcome = poll()) {
            return *outcome;
        }
        QThread::msleep(PollMs);
    }
}

JobOutcome JobWatch::outcome(JobOutcome::Kind kind, const QString& what, const QueueState& state) const
{
    const QString reasons = stateReasonsText(state);
    QString message = jobText(m_printer, m_jobId, what);
    if (!reasons.isEmpty()) {
        message += QStringLiteral(" (%1)").arg(reasons);
    }
    return JobOutcome{kind, m_jobId, message};
}
