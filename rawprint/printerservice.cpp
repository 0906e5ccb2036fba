#include "rawprint/printerservice.h"

#include "core/apperror.h"
#include "rawprint/backends/directrawjob.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/rasterjob.h"

#include <QPainter>
#include <QPrinter>

namespace {

std::string Utf8(const QString& text)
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

void PrinterService::UseProfiles(const QString& settingsFile)
{
    m_profiles.emplace(settingsFile);
}

QString PrinterService::DirectConnection(const QString& printer) const
{
    if (IsDirectConnection(printer)) {
        return printer;
    }
    if (m_connection) {
        return IsDirectConnection(*m_connection) ? *m_connection : QString();
    }
    if (m_profiles && m_profiles->has(printer)) {
        const QString connection = m_profiles->profile(printer).connection;
        return IsDirectConnection(connection) ? connection : QString();
    }
    return {};
}

bool PrinterService::IsDirect() const
{
    return !DirectConnection(PrinterName()).isEmpty();
}

QStringList PrinterService::Printers()
{
    QStringList names;
    for (const std::string& name : Spooler([&] { return m_backend->Printers(); })) {
        names.append(QString::fromStdString(name));
    }
    return names;
}

QString PrinterService::PrinterName() const
{
    if (!m_printer) {
        try {
            m_printer = QString::fromStdString(m_backend->DefaultPrinter());
            m_lookupError.clear();
        } catch (const RawJobError& e) {
            m_lookupError = QString::fromUtf8(e.what());
            return {};
        }
    }
    return *m_printer;
}

void PrinterService::SetPrinter(const QString& name)
{
    if (name.isEmpty()) {
        return;
    }
    // One printer's lookup: listing every printer is a slow request to the scheduler.
    if (DirectConnection(name).isEmpty() && !Spooler([&] { return m_backend->Exists(Utf8(name)); })) {
        throw AppError(QStringLiteral("Printer \"%1\" tidak terpasang").arg(name));
    }
    m_printer = name;
}

void PrinterService::RequirePrinter() const
{
    if (PrinterName().isEmpty()) {
        if (!m_lookupError.isEmpty()) {
            throw AppError(m_lookupError);
        }
        // Printers without a default one: the user has only to choose.
        const bool installed = !Spooler([&] { return m_backend->Printers(); }).empty();
        throw AppError(installed
                           ? QStringLiteral("Belum ada printer yang dipilih; pilih printer di menu Cetak")
                           : QStringLiteral("Tidak ada printer yang terpasang"));
    }
    if (IsDirect()) {
        return;
    }
    const QueueState state = Spooler([&] { return m_backend->State(Utf8(*m_printer)); });
    const QString reasons = StateReasonsText(state);
    const QString why = reasons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reasons);
    if (!state.accepting) {
        throw AppError(
            QStringLiteral("Printer \"%1\" tidak menerima pekerjaan cetak%2; tidak ada yang dikirim")
                .arg(*m_printer, why));
    }
    if (state.stopped) {
        throw AppError(
            QStringLiteral("Printer \"%1\" sedang berhenti%2; tidak ada yang dikirim").arg(*m_printer, why));
    }
}

std::unique_ptr<JobWatch> PrinterService::WatchLastJob(int waitMs) const
{
    if (m_job && m_job == m_direct.get()) {
        const JobCheck check = m_direct->LastCheck();
        if (check.confirmed) {
            return std::make_unique<JobWatch>(
                JobOutcome{JobOutcome::Printed, 0, QString::fromStdString(check.warning)});
        }
        return std::make_unique<JobWatch>(
            JobOutcome{JobOutcome::Sent, 0,
                       QStringLiteral("Printer \"%1\": terkirim, tidak dapat dipastikan tercetak (%2)")
                           .arg(PrinterName(), StatusMode() == PrinterProfile::StatusQuery::Off
                                                   ? QStringLiteral("status printer tidak ditanyakan")
                                                   : QStringLiteral("printer tidak menjawab status"))});
    }
    const RawJobBackend& job = m_job ? *m_job : *m_backend;
    return std::make_unique<JobWatch>(job.Connect(), PrinterName(), job.LastJobId(), waitMs);
}

QString PrinterService::LastStatusText() const
{
    if (!m_job || m_job != m_direct.get()) {
        return {};
    }
    const JobCheck check = m_direct->LastCheck();
    if (check.confirmed) {
        return check.warning.empty() ? QStringLiteral("Printer menjawab status: siap.")
                                     : QStringLiteral("Printer menjawab status: %1.")
                                           .arg(QString::fromStdString(check.warning));
    }
    return check.silent ? QStringLiteral("Printer tidak menjawab permintaan status (DLE EOT).")
                        : QStringLiteral("Printer tidak menjawab permintaan status setelah halaman uji.");
}

PrinterProfile::StatusQuery PrinterService::StatusMode() const
{
    return m_profiles && m_profiles->has(*m_printer) ? m_profiles->profile(*m_printer).status
                                                     : PrinterProfile::StatusQuery::Auto;
}

bool PrinterService::AsksStatus(const QString& connection) const
{
    if (m_alwaysAsk) {
        return true;
    }
    const PrinterProfile::StatusQuery mode = StatusMode();
    if (mode != PrinterProfile::StatusQuery::Auto) {
        return mode == PrinterProfile::StatusQuery::Always;
    }
    return !m_silent.contains(connection) && !(m_profiles && m_profiles->isSilent(connection));
}

void PrinterService::RememberAnswer(const QString& connection, const JobCheck& check)
{
    if (!m_lastAsked || StatusMode() != PrinterProfile::StatusQuery::Auto) {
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

int PrinterService::LastJobId() const
{
    return (m_job ? *m_job : *m_backend).LastJobId();
}

bool PrinterService::IsDriverless() const
{
    RequirePrinter();
    // A direct printer has no driver.
    return IsDirect() || Spooler([&] { return m_backend->IsDriverless(Utf8(*m_printer)); });
}

void PrinterService::PrintRasterPages(const QString& title, const QList<QImage>& pages, const QString& paper,
                                      bool autoCutter, PrinterProfile::Image image)
{
    if (image == PrinterProfile::Image::None) {
        throw AppError(
            QStringLiteral("Printer \"%1\": struk desain tidak dapat dicetak, profil printer ini memilih "
                           "tanpa perintah gambar; struk desain dikirim sebagai gambar.")
                .arg(PrinterName()));
    }
    const QByteArray job = EscPosPagesJob(pages, PaperDots(paper), autoCutter, image);
    BeginRawJob(title);
    WriteRaw(job);
    EndRawJob();
}

void PrinterService::PrintDrawnJob(const QString& title, const QImage* logo, const QString& paper,
                                   PrinterProfile::Image image)
{
    if (IsDriverless()) {
        BeginRawJob(title);
        WriteRaw(EscPosRasterPage(logo, PaperDots(paper), image));
        EndRawJob();
    } else {
        PrintPainted(title, logo);
    }
}

void PrinterService::PrintPainted(const QString& title, const QImage* logo)
{
    // Device pixels are printer dots, as the logo's size is given in them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(*m_printer);
    const int dpi = Spooler([&] { return m_backend->DefaultDpi(Utf8(*m_printer)); });
    if (dpi > 0) {
        printer.setResolution(dpi);
    }
    printer.setDocName(title);
    const auto cannotPrint = [&] {
        return AppError(QStringLiteral("Tidak dapat mencetak ke printer \"%1\"").arg(*m_printer));
    };
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw cannotPrint();
    }
    if (logo && !logo->isNull()) {
        painter.drawImage(LogoRect(logo->size()), *logo);
    }
    if (!painter.end()) {
        throw cannotPrint();
    }
}

void PrinterService::PrintRawJobTo(const QString& printer, const QString& connection, const QString& title,
                                   const QByteArray& bytes)
{
    struct Restore
    {
        PrinterService& service;
        std::optional<QString> printer;
        ~Restore()
        {
            service.m_printer = printer;
            service.m_connection.reset();
            service.m_alwaysAsk = false;
        }
    } restore{*this, m_printer};
    m_connection = connection;
    m_alwaysAsk = true;
    SetPrinter(printer);
    BeginRawJob(title);
    WriteRaw(bytes);
    EndRawJob();
}

void PrinterService::BeginRawJob(const QString& title)
{
    RequirePrinter();
    const QString connection = DirectConnection(*m_printer);
    if (connection.isEmpty()) {
        m_job = m_backend.get();
    } else {
        m_direct = Spooler([&] { return CreateDirectRawJobBackend(Utf8(connection)); });
        m_job = m_direct.get();
        m_lastAsked = AsksStatus(connection);
        m_direct->AskStatus(m_lastAsked);
    }
    Spooler([&] { m_job->BeginDoc(Utf8(*m_printer), Utf8(title)); });
}

void PrinterService::WriteRaw(const QByteArray& bytes)
{
    Spooler([&] { m_job->Write(bytes.constData(), size_t(bytes.size())); });
}

void PrinterService::EndRawJob()
{
    if (m_job != m_direct.get()) {
        Spooler([&] { m_job->EndDoc(); });
        return;
    }
    const QString connection = DirectConnection(*m_printer);
    try {
        Spooler([&] { m_job->EndDoc(); });
    } catch (const AppError&) {
        RememberAnswer(connection, m_job->LastCheck());
        throw;
    }
    RememberAnswer(connection, m_job->LastCheck());
}
