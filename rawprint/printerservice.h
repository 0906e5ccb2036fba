#pragma once

#include "rawjobbackend.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Where the logo is drawn on the page, in device pixels: (0,0)-(w + w div 3, h + h div 3).
QRect LogoRect(const QSize& picture);

// Printer dots across the paper: 384 for "58", 576 for "80". Throws AppError for any other paper.
int PaperDots(const QString& paper);

// A drawn page as ESC/POS: ESC @, then the logo (stretched by LogoRect, scaled down to maxDots
// keeping its aspect, dithered to black and white) as GS v 0 raster bands. No logo: ESC @ only.
QByteArray EscPosRasterPage(const QImage* logo, int maxDots);

// The printers, the current one, and the two kinds of print job. Failures throw AppError.
class PrinterService
{
public:
    explicit PrinterService(std::unique_ptr<RawJobBackend> backend = CreateSystemRawJobBackend());
    ~PrinterService();

    // The installed printers' names.
    static QStringList Printers();
    // The current printer: the system default until another is chosen, empty when there is none.
    QString PrinterName() const;
    // The following jobs go to name. An empty name keeps the current printer; a name that no
    // installed printer has throws AppError naming it.
    void SetPrinter(const QString& name);

    // One drawn job of one page titled title: the logo (null: none, the page stays empty) at
    // LogoRect in the top-left corner of the printable area. A driverless queue gets the page
    // as ESC/POS raster (EscPosRasterPage with the paper's dots); others get it through QPrinter.
    void PrintDrawnJob(const QString& title, const QImage* logo, const QString& paper);

    // A raw job on the current printer: BeginRawJob, any number of WriteRaw, EndRawJob.
    void BeginRawJob(const QString& title);
    void WriteRaw(const QByteArray& bytes);
    void EndRawJob();

private:
    void RequirePrinter() const;
    void PrintPainted(const QString& title, const QImage* logo);

    std::unique_ptr<RawJobBackend> m_backend;
    // Looked up when first needed: listing the system's printers is a slow scheduler request.
    mutable std::optional<QString> m_printer;
};
