#include "rawprint/printerservice.h"

#include "core/apperror.h"
#include "rawprint/backends/directrawjob.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/rasterjob.h"

#include <QPainter>
#include <QPrinter>

namespace {

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

template <typename Call> auto Spooler(Call call)
{
    try {
        return call();
    } catch (const RawJobError& e) {
        throw AppError(QString::fromUtf8(e.what()));
    }
}

} // namespace

PrinterService::PrinterService(std::unique_ptr<RawJobBackend> backend) : m_backend(std::move(backend)) {}

PrinterService::~PrinterService() = default;

void PrinterService::useProfiles(const QString& settingsFile)
{
    m_profiles.emplace(settingsFile);
}

QStringList PrinterService::Printers()
{
    QStringList names;
    for (const std::string& name : Spooler([&] { return m_backend->Printers(); })) {
        names.append(QString::fromStdString(name));
    }
    return names;
}

QString PrinterService::defaultPrinter() const
{
    if (!m_default) {
        try {
            m_default = QString::fromStdString(m_backend->defaultPrinter());
            m_lookupError.clear();
        } catch (const RawJobError& e) {
            m_lookupError = QString::fromUtf8(e.what());
            return {};
        }
    }
    return *m_default;
}

PrintTarget PrinterService::resolve(const QString& printerName) const
{
    PrintTarget target;
    target.printer = printerName.isEmpty() ? defaultPrinter() : printerName;
    if (m_profiles) {
        target.profile = m_profiles->profile(target.printer);
    }
    return target;
}

PrintTarget PrinterService::target(const QString& printerName) const
{
    return checked(resolve(printerName));
}

PrintTarget PrinterService::testTarget(const QString& printerName, const PrinterProfile& profile) const
{
    PrintTarget target = resolve(printerName);
    // The status field stays the stored one: only the stored profile says what is remembered.
    const PrinterProfile::StatusQuery stored = target.profile.status;
    target.profile = profile;
    target.profile.status = stored;
    target.alwaysAskStatus = true;
    return checked(target);
}

PrintTarget PrinterService::checked(PrintTarget target) const
{
    if (target.printer.isEmpty()) {
        if (!m_lookupError.isEmpty()) {
            throw AppError(m_lookupError);
        }
        // Printers without a default one: the user has only to choose.
        const bool installed = !Spooler([&] { return m_backend->Printers(); }).empty();
        throw AppError(installed
                           ? QStringLiteral("Belum ada printer yang dipilih; pilih printer di menu Cetak")
                           : QStringLiteral("Tidak ada printer yang terpasang"));
    }
    // One printer's lookup: listing every printer is a slow request to the scheduler.
    if (target.directConnection().isEmpty() &&
        !Spooler([&] { return m_backend->exists(utf8(target.printer)); })) {
        throw AppError(QStringLiteral("Printer \"%1\" tidak terpasang").arg(target.printer));
    }
    return target;
}

void PrinterService::requirePrinter(const PrintTarget& target) const
{
    if (!target.directConnection().isEmpty()) {
        return;
    }
    const QueueState state = Spooler([&] { return m_backend->queueState(utf8(target.printer)); });
    const QString reasons = stateReasonsText(state);
    const QString why = reasons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reasons);
    if (!state.accepting) {
        throw AppError(
            QStringLiteral("Printer \"%1\" tidak menerima pekerjaan cetak%2; tidak ada yang dikirim")
                .arg(target.printer, why));
    }
    if (state.stopped) {
        throw AppError(QStringLiteral("Printer \"%1\" sedang berhenti%2; tidak ada yang dikirim")
                           .arg(target.printer, why));
    }
}

std::unique_ptr<JobWatch> PrinterService::watchLastJob(int waitMs) const
{
    if (m_job && m_job == m_direct.get()) {
        const JobCheck check = m_direct->lastCheck();
        if (check.confirmed) {
            return std::make_unique<JobWatch>(
                JobOutcome{JobOutcome::Printed, 0, QString::fromStdString(check.warning)});
        }
        return std::make_unique<JobWatch>(
            JobOutcome{JobOutcome::Sent, 0,
                       QStringLiteral("Printer \"%1\": terkirim, tidak dapat dipastikan tercetak (%2)")
                           .arg(m_last.printer, m_last.profile.status == PrinterProfile::StatusQuery::Off
                                                    ? QStringLiteral("status printer tidak ditanyakan")
                                                    : QStringLiteral("printer tidak menjawab status"))});
    }
    const RawJobBackend& job = m_job ? *m_job : *m_backend;
    return std::make_unique<JobWatch>(job.connect(), m_last.printer, job.lastJobId(), waitMs);
}

QString PrinterService::lastStatusText() const
{
    if (!m_job || m_job != m_direct.get()) {
        return {};
    }
    const JobCheck check = m_direct->lastCheck();
    if (check.confirmed) {
        return check.warning.empty() ? QStringLiteral("Printer menjawab status: siap.")
                                     : QStringLiteral("Printer menjawab status: %1.")
                                           .arg(QString::fromStdString(check.warning));
    }
    return check.silent ? QStringLiteral("Printer tidak menjawab permintaan status (DLE EOT).")
                        : QStringLiteral("Printer tidak menjawab permintaan status setelah halaman uji.");
}

bool PrinterService::asksStatus(const QString& connection) const
{
    if (m_last.alwaysAskStatus) {
        return true;
    }
    const PrinterProfile::StatusQuery mode = m_last.profile.status;
    if (mode != PrinterProfile::StatusQuery::Auto) {
        return mode == PrinterProfile::StatusQuery::Always;
    }
    return !m_silent.contains(connection) && !(m_profiles && m_profiles->isSilent(connection));
}

void PrinterService::rememberAnswer(const QString& connection, const JobCheck& check)
{
    if (!m_lastAsked || m_last.profile.status != PrinterProfile::StatusQuery::Auto) {
        return;
    }
    m_silent.removeAll(connection);
    if (check.silent) {
        m_silent.append(connection);
    }
    if (m_profiles && m_profiles->isSilent(connection) != check.silent) {
        m_profiles->setSilent(connection, check.silent);
    }
}

int PrinterService::lastJobId() const
{
    return (m_job ? *m_job : *m_backend).lastJobId();
}

bool PrinterService::isDriverless(const PrintTarget& target) const
{
    requirePrinter(target);
    // A direct printer has no driver.
    return !target.directConnection().isEmpty() ||
           Spooler([&] { return m_backend->isDriverless(utf8(target.printer)); });
}

void PrinterService::printRasterPages(const PrintTarget& target, const QString& title,
                                      const QList<QImage>& pages, const QString& paper, bool autoCutter)
{
    if (target.profile.image == PrinterProfile::Image::None) {
        throw AppError(
            QStringLiteral("Printer \"%1\": struk desain tidak dapat dicetak, profil printer ini memilih "
                           "tanpa perintah gambar; struk desain dikirim sebagai gambar.")
                .arg(target.printer));
    }
    printRawJob(target, title, escPosPagesJob(pages, paperDots(paper), autoCutter, target.profile.image));
}

void PrinterService::printDrawnJob(const PrintTarget& target, const QString& title, const QImage* logo,
                                   const QString& paper)
{
    m_last = target;
    if (isDriverless(target)) {
        printRawJob(target, title, escPosRasterPage(logo, paperDots(paper), target.profile.image));
    } else {
        printPainted(target, title, logo);
    }
}

void PrinterService::printPainted(const PrintTarget& target, const QString& title, const QImage* logo)
{
    // Device pixels are printer dots, as the logo's size is given in them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(target.printer);
    const int dpi = Spooler([&] { return m_backend->defaultDpi(utf8(target.printer)); });
    if (dpi > 0) {
        printer.setResolution(dpi);
    }
    printer.setDocName(title);
    const auto cannotPrint = [&] {
        return AppError(QStringLiteral("Tidak dapat mencetak ke printer \"%1\"").arg(target.printer));
    };
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw cannotPrint();
    }
    if (logo && !logo->isNull()) {
        painter.drawImage(logoRect(logo->size()), *logo);
    }
    if (!painter.end()) {
        throw cannotPrint();
    }
}

void PrinterService::printRawJob(const PrintTarget& target, const QString& title, const QByteArray& bytes)
{
    beginRawJob(target, title);
    writeRaw(bytes);
    endRawJob();
}

void PrinterService::beginRawJob(const PrintTarget& target, const QString& title)
{
    requirePrinter(target);
    m_last = target;
    const QString connection = target.directConnection();
    if (connection.isEmpty()) {
        m_job = m_backend.get();
    } else {
        m_direct = Spooler([&] { return createDirectRawJobBackend(utf8(connection)); });
        m_job = m_direct.get();
        m_lastAsked = asksStatus(connection);
        m_direct->askStatus(m_lastAsked);
    }
    Spooler([&] { m_job->BeginDoc(utf8(target.printer), utf8(title)); });
}

void PrinterService::writeRaw(const QByteArray& bytes)
{
    Spooler([&] { m_job->Write(bytes.constData(), size_t(bytes.size())); });
}

void PrinterService::endRawJob()
{
    if (m_job != m_direct.get()) {
        Spooler([&] { m_job->EndDoc(); });
        return;
    }
    const QString connection = m_last.directConnection();
    try {
        Spooler([&] { m_job->EndDoc(); });
    } catch (const AppError&) {
        rememberAnswer(connection, m_job->lastCheck());
        throw;
    }
    rememberAnswer(connection, m_job->lastCheck());
}
