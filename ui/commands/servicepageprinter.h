#pragma once

#include "report/reportprinting.h"

class PrinterService;

// Prints the preview's pages on a driverless receipt queue through the window's printer service,
// which stays on the printer chosen in the Printer menu afterwards. The pages go with the image
// command of the printer's profile in settingsFile.
class ServicePagePrinter : public RawPagePrinter
{
public:
    ServicePagePrinter(PrinterService& printer, bool autoCutter, QString settingsFile);

    bool isRawQueue(const QString& printer) override;
    void printPages(const QString& printer, const QVector<QImage>& pages) override;

private:
    template <class Operation> auto onPrinter(const QString& printer, Operation operation);

    PrinterService& m_printer;
    bool m_autoCutter;
    QString m_settingsFile;
};
