#include "ui/rawprintcommand.h"

#include "rawprint/printraw.h"
#include "rawprint/rawlayout.h"

RawPrintCommand::RawPrintCommand(Interaction& ui, QWidget* parent, PrinterService& printer)
    : m_ui(ui), m_parent(parent), m_printer(printer)
{
}

bool RawPrintCommand::warnWithoutBody(Interaction& ui, QWidget* parent, BodyMode mode)
{
    if (mode != BodyMode::None) {
        return false;
    }
    ui.warning(parent, QStringLiteral("Peringatan"),
               QStringLiteral("Silahkan pilih mode pilihan Bebas atau Tabulasi"));
    return true;
}

bool RawPrintCommand::print(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                            const QImage& logo, const AppSettings& settings, const QString& printerName,
                            const QString& paper) const
{
    if (warnWithoutBody(m_ui, m_parent, mode)) {
        return false;
    }
    const QList<QByteArray> lines = RawReceiptLines(doc, mode, layout, paper);
    PrintRawReceipt(m_printer, printerName, lines, doc.PrintLogoRAW ? &logo : nullptr, settings.AutoCutter,
                    paper);
    return true;
}
