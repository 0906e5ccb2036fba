#pragma once

#include "rawprint/printtarget.h"
#include "report/reportprinting.h"

#include <optional>

class PrinterService;

// Prints the preview's pages on a driverless receipt queue through the window's printer service,
// with the image command of that printer's profile. The printer is resolved once for the print:
// the report asks whether it is a raw queue, then prints on it.
class ServicePagePrinter : public RawPagePrinter
{
public:
    ServicePagePrinter(PrinterService& printer, bool autoCutter);

    bool isRawQueue(const QString& printer) override;
    void printPages(const QString& printer, const QVector<QImage>& pages) override;

private:
    const PrintTarget& target(const QString& printer);

    PrinterService& m_printer;
    bool m_autoCutter;
    std::optional<PrintTarget> m_target;
};
