#pragma once

#include "core/printerprofile.h"
#include "rawprint/jobwatch.h"
#include "rawprint/rawjobbackend.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The printers, the current one, and the two kinds of print job. Failures throw AppError.
class PrinterService
{
public:
    explicit PrinterService(std::unique_ptr<RawJobBackend> backend = CreateSystemRawJobBackend());
    ~PrinterService();

    // The installed printers' names.
    QStringList Printers();
    // From now on a printer whose stored profile in settingsFile names a direct connection is reached
    // through it. A printer named "tcp://HOST:PORT" or "/dev/..." is reached directly always.
    void UseProfiles(const QString& settingsFile);

    // The current printer: the system default until another is chosen, empty when there is none
    // or the print service cannot be reached (asked again next time).
    QString PrinterName() const;
    // The following jobs go to name. An empty name keeps the current printer; a name that no
    // installed printer has throws AppError naming it; a direct printer is not looked up.
    void SetPrinter(const QString& name);

    // One drawn job of one page titled title: the logo (null: none, the page stays empty) at
    // LogoRect in the top-left corner of the printable area. A driverless queue gets the page
    // as ESC/POS (EscPosRasterPage with the paper's dots and image); others get it through QPrinter.
    void PrintDrawnJob(const QString& title, const QImage* logo, const QString& paper,
                       PrinterProfile::Image image = PrinterProfile::Image::GsV0);

    // True when the current printer is a queue without a driver or a direct printer: it prints
    // ESC/POS bytes only.
    bool IsDriverless() const;
    // Designed receipt pages, drawn at PaperDots(paper) pixels across, one image a page, as one raw
    // job titled title on the current printer (EscPosPagesJob with image), for a driverless queue.
    void PrintRasterPages(const QString& title, const QList<QImage>& pages, const QString& paper,
                          bool autoCutter, PrinterProfile::Image image = PrinterProfile::Image::GsV0);

    // A raw job on the current printer: BeginRawJob, any number of WriteRaw, EndRawJob.
    void BeginRawJob(const QString& title);
    void WriteRaw(const QByteArray& bytes);
    void EndRawJob();

    // One raw job of bytes titled title on printer, reached through connection whatever its stored
    // profile says: empty for the print queue of that name. The current printer stays. A direct
    // printer is asked its status whatever its profile says, and whether it answered is kept.
    void PrintRawJobTo(const QString& printer, const QString& connection, const QString& title,
                       const QByteArray& bytes);
    // What the direct printer of the last raw job answered, in words; empty for a print queue.
    QString LastStatusText() const;

    // Both kinds of job first check the queue: a stopped queue or one that rejects jobs throws
    // AppError naming the printer and the reasons, and nothing is sent. A direct printer has no
    // queue: as its profile's status field says, it is asked its real-time status before the
    // first byte (a printer that cannot print throws AppError naming the cause, and nothing is
    // sent) and after the last one (a printer that stopped during the job throws). A job is
    // printed once the printer has answered after the last byte; else it is only sent.

    // A watch over the job EndRawJob or PrintDrawnJob last handed over, for waitMs milliseconds,
    // with a connection of its own: run its Wait() off the GUI thread or Poll() it from a timer.
    // A direct printer's job is known at once: printed (with the printer's warning, if any) or sent.
    std::unique_ptr<JobWatch> WatchLastJob(int waitMs = DefaultJobWaitMs) const;
    // The print service's id of that job; 0 when it cannot be followed.
    int LastJobId() const;

private:
    // The direct connection the printer is reached by, empty for a print queue.
    QString DirectConnection(const QString& printer) const;
    bool IsDirect() const;
    // The current printer's status field: automatic without a stored profile.
    PrinterProfile::StatusQuery StatusMode() const;
    // Whether the next job to connection asks the printer's status.
    bool AsksStatus(const QString& connection) const;
    // Keeps whether the printer at connection answered, when its status field is automatic.
    void RememberAnswer(const QString& connection, const JobCheck& check);
    void RequirePrinter() const;
    void PrintPainted(const QString& title, const QImage* logo);

    std::unique_ptr<RawJobBackend> m_backend;
    std::optional<PrinterProfiles> m_profiles;
    // Set while PrintRawJobTo runs: the connection that job goes through.
    std::optional<QString> m_connection;
    // The last raw job's direct connection, made when the job began.
    std::unique_ptr<RawJobBackend> m_direct;
    // Where the last raw job went: m_backend or m_direct.
    RawJobBackend* m_job = nullptr;
    // Set while PrintRawJobTo runs: status is asked whatever the profile says.
    bool m_alwaysAsk = false;
    // The last direct job asked the printer's status.
    bool m_lastAsked = false;
    // Connections that did not answer status, without a settings file to keep them in.
    QStringList m_silent;
    // Looked up when first needed: listing the system's printers is a slow scheduler request.
    mutable std::optional<QString> m_printer;
    // Why the default printer could not be looked up, for the next print's error.
    mutable QString m_lookupError;
};
