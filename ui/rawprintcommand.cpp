#include "ui/rawprintcommand.h"

#include "rawprint/printraw.h"
#include "rawprint/rawjobbytes.h"
#include "rawprint/rawlayout.h"

RawPrintCommand::RawPrintCommand(Interaction& ui, QWidget* parent, PrinterService& printer)
    : m_ui(ui), m_parent(parent), m_printer(printer)
{
}

std::optional<QByteArray> RawPrintCommand::print(const ReceiptDocument& doc, BodyMode mode,
                                                 const TabulasiLayout& layout, const QImage& logo,
                                                 const AppSettings& settings, const QString& printerName,
                                                 const QString& paper) const
{
    if (mode == BodyMode::None) {
        m_ui.warning(m_parent, QStringLiteral("Peringatan"),
                     QStringLiteral("Silahkan pilih mode pilihan Bebas atau Tabulasi"));
        return std::nullopt;
    }
    const QList<QByteArray> lines = RawReceiptLines(doc, mode, layout, paper);
    PrintRawReceipt(m_printer, printerName, lines, doc.PrintLogoRAW ? &logo : nullptr, settings.AutoCutter,
                    paper);
    return RawJobBytes(lines, settings.AutoCutter);
}
