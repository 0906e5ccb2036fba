#include "report/reportprint.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "report/renderedreport.h"

#include <KReportRenderObjects>

#include <QPrinter>

void PrintRenderedReport(const RenderedReport& report, const ReportPrinting& printing, Interaction& ui,
                         QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printing.printerName.isEmpty()) {
        printer.setPrinterName(printing.printerName);
    }
    printer.setPageLayout(report.document()->pageLayout());
    if (!ui.choosePrinter(parent, &printer, QStringLiteral("Cetak"))) {
        return;
    }
    try {
        // A queue without a driver would print a drawn page as PDF source.
        if (printing.raw && printer.outputFormat() == QPrinter::NativeFormat &&
            printing.raw->isRawQueue(printer.printerName())) {
            printing.raw->printPages(printer.printerName(), report.rasterPages());
        } else {
            report.print(&printer);
        }
    } catch (const AppError& e) {
        ui.error(parent, e.message());
    }
}
