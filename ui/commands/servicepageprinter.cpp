#include "ui/commands/servicepageprinter.h"

#include "rawprint/escpos/escpos.h"
#include "rawprint/printerservice.h"
#include "rawprint/printraw.h"

ServicePagePrinter::ServicePagePrinter(PrinterService& printer, bool autoCutter, QString settingsFile)
    : m_printer(printer), m_autoCutter(autoCutter), m_settingsFile(std::move(settingsFile))
{
}

template <class Operation> auto ServicePagePrinter::onPrinter(const QString& printer, Operation operation)
{
    const QString chosen = m_printer.PrinterName();
    m_printer.SetPrinter(printer);
    try {
        const auto result = operation();
        m_printer.SetPrinter(chosen);
        return result;
    } catch (...) {
        m_printer.SetPrinter(chosen);
        throw;
    }
}

bool ServicePagePrinter::isRawQueue(const QString& printer)
{
    return onPrinter(printer, [this] { return m_printer.IsDriverless(); });
}

void ServicePagePrinter::printPages(const QString& printer, const QVector<QImage>& pages)
{
    // The pages are drawn as wide as the paper's dots.
    const QString paper = !pages.isEmpty() && pages.first().width() >= PaperDots(QStringLiteral("80"))
                              ? QStringLiteral("80")
                              : QStringLiteral("58");
    const PrinterProfile::Image image = ProfileOfPrinter(m_printer, printer, m_settingsFile).image;
    onPrinter(printer, [&] {
        m_printer.PrintRasterPages(RawJobTitle, pages.toList(), paper, m_autoCutter, image);
        return true;
    });
}
