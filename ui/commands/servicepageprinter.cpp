/*
 * Adapts the window's printer service to the report's raw page printing. target keeps the
 * PrintTarget resolved for the last printer name, so isRawQueue followed by printPages on that
 * name resolves it only once.
 */
#include "ui/commands/servicepageprinter.h"

#include "core/paper.h"
#include "rawprint/printerservice.h"
#include "rawprint/printraw.h"

ServicePagePrinter::ServicePagePrinter(PrinterService& printer, bool autoCutter)
    : m_printer(printer), m_autoCutter(autoCutter)
{
}

const PrintTarget& ServicePagePrinter::target(const QString& printer)
{
    // The target is resolved again only when none is cached or the name differs. The returned
    // reference stays valid until a call with another name replaces it.
    if (!m_target || m_target->printer != printer) {
        m_target = m_printer.target(printer);
    }
    return *m_target;
}

bool ServicePagePrinter::isRawQueue(const QString& printer)
{
    return m_printer.isDriverless(target(printer));
}

void ServicePagePrinter::printPages(const QString& printer, const QVector<QImage>& pages)
{
    // The pages are drawn as wide as the paper's dots.
    const QString paper = paperOfDots(pages.isEmpty() ? 0 : pages.first().width());
    m_printer.printRasterPages(target(printer), RawJobTitle, pages.toList(), paper, m_autoCutter);
}
