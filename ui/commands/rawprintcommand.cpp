#include "ui/commands/rawprintcommand.h"

#include "rawprint/escpos/rawreceiptjob.h"
#include "rawprint/printraw.h"

RawPrintCommand::RawPrintCommand(Interaction& ui, QWidget* parent, PrinterService& printer,
                                 QString settingsFile)
    : m_ui(ui), m_parent(parent), m_printer(printer), m_settingsFile(std::move(settingsFile))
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

std::optional<QByteArray> RawPrintCommand::print(const ReceiptDocument& doc, BodyMode mode,
                                                 const TabulasiLayout& layout, const QImage& logo,
                                                 const AppSettings& settings, const QString& printerName,
                                                 const QString& paper) const
{
    if (warnWithoutBody(m_ui, m_parent, mode)) {
        return std::nullopt;
    }
    const PrinterProfile profile = ProfileOfPrinter(m_printer, printerName, m_settingsFile);
    const QByteArray job = RawReceiptJob(doc, mode, layout, paper, profile, settings.AutoCutter, printerName);
    PrintRawReceipt(m_printer, printerName, job, doc.PrintLogoRAW ? &logo : nullptr, paper, profile.image);
    return job;
}
