#pragma once

#include "core/printerprofile.h"
#include "rawprint/jobwatch.h"
#include "rawprint/printtarget.h"
#include "rawprint/rawjobbackend.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The printers and the two kinds of print job. Each print names its PrintTarget; the service keeps
// no printer between prints. Failures throw AppError.
class PrinterService
{
public:
    explicit PrinterService(std::unique_ptr<RawJobBackend> backend = createSystemRawJobBackend());
    ~PrinterService();

    // The installed printers' names.
    QStringList Printers();
    // From now on the targets get their profiles from settingsFile.
    void useProfiles(const QString& settingsFile);

    // The system's default printer, empty when there is none or the print service cannot be reached
    // (asked again next time).
    QString defaultPrinter() const;
    // printerName (empty: the default printer) with its stored profile, the default profile without
    // one. Nothing is checked: the paper preview draws for a printer that is gone.
    PrintTarget resolve(const QString& printerName) const;
    // The target a print goes to, resolved once for it: resolve(printerName) checked. No printer at
    // all, or a name that no installed printer has, throws AppError naming it; a direct printer is
    // not looked up.
    PrintTarget target(const QString& printerName) const;
    // The same with profile as it stands instead of the stored one, its status asked whatever the
    // profile says: the test page's target.
    PrintTarget testTarget(const QString& printerName, const PrinterProfile& profile) const;

    // One drawn job of one page titled title: the logo (null: none, the page stays empty) at
    // LogoRect in the top-left corner of the printable area. A driverless queue gets the page
    // as ESC/POS (EscPosRasterPage with the paper's dots and the profile's image); others get it
    // through QPrinter.
    void printDrawnJob(const PrintTarget& target, const QString& title, const QImage* logo,
                       const QString& paper);

    // True when target is a queue without a driver or a direct printer: it prints ESC/POS bytes only.
    bool isDriverless(const PrintTarget& target) const;
    // Designed receipt pages, drawn at paperDots(paper) pixels across, one image a page, as one raw
    // job titled title (EscPosPagesJob with the profile's image), for a driverless queue.
    void printRasterPages(const PrintTarget& target, const QString& title, const QList<QImage>& pages,
                          const QString& paper, bool autoCutter);

    // A raw job on target: BeginRawJob, any number of WriteRaw, EndRawJob.
    void beginRawJob(const PrintTarget& target, const QString& title);
    void writeRaw(const QByteArray& bytes);
    void endRawJob();
    // One raw job of bytes titled title.
    void printRawJob(const PrintTarget& target, const QString& title, const QByteArray& bytes);
    // What the direct printer of the last raw job answered, in words; empty for a print queue.
    QString lastStatusText() const;

    // Both kinds of job first check the queue: a stopped queue or one that rejects jobs throws
    // AppError naming the printer and the reasons, and nothing is sent. A direct printer has no
    // queue: as its profile's status field says, it is asked its real-time status before the
    // first byte (a printer that cannot print throws AppError naming the cause, and nothing is
    // sent) and after the last one (a printer that stopped during the job throws). A job is
    // printed once the printer has answered after the last byte; else it is only sent.

    // A watch over the job EndRawJob or PrintDrawnJob last handed over, for waitMs milliseconds,
    // with a connection of its own: run its wait() off the GUI thread or poll() it from a timer.
    // A direct printer's job is known at once: printed (with the printer's warning, if any) or sent.
    std::unique_ptr<JobWatch> watchLastJob(int waitMs = DefaultJobWaitMs) const;
    // The print service's id of that job; 0 when it cannot be followed.
    int lastJobId() const;

private:
    // Whether the next job to connection asks the printer's status.
    bool asksStatus(const QString& connection) const;
    // Keeps whether the printer at connection answered, when its status field is automatic.
    void rememberAnswer(const QString& connection, const JobCheck& check);
    // target when it names an installed printer; else throws AppError.
    PrintTarget checked(PrintTarget target) const;
    void requirePrinter(const PrintTarget& target) const;
    void printPainted(const PrintTarget& target, const QString& title, const QImage* logo);

    std::unique_ptr<RawJobBackend> m_backend;
    std::optional<PrinterProfiles> m_profiles;
    // The last raw job's direct connection, made when the job began.
    std::unique_ptr<RawJobBackend> m_direct;
    // Where the last raw job went: m_backend or m_direct.
    RawJobBackend* m_job = nullptr;
    // The target of the last job, which its watch follows.
    PrintTarget m_last;
    // The last direct job asked the printer's status.
    bool m_lastAsked = false;
    // Connections that did not answer status, without a settings file to keep them in.
    QStringList m_silent;
    // Looked up when first needed: listing the system's printers is a slow scheduler request.
    mutable std::optional<QString> m_default;
    // Why the default printer could not be looked up, for the next print's error.
    mutable QString m_lookupError;
};
