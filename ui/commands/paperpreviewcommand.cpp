#include "ui/commands/paperpreviewcommand.h"

#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/rawreceiptjob.h"
#include "rawprint/rasterjob.h"
#include "ui/commands/rawprintcommand.h"
#include "ui/dialogs/paperpreviewwindow.h"

namespace {

// What the raw print sends a queue without a driver on paper, both jobs one after the other: the
// logo job, then the receipt.
QByteArray RawPrintBytes(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                         const QImage& logo, const AppSettings& settings, const PrinterProfile& profile,
                         const QString& printer, const QString& paper)
{
    return EscPosRasterPage(doc.PrintLogoRAW ? &logo : nullptr, PaperDots(paper), profile.image) +
           RawReceiptJob(doc, mode, layout, paper, profile, settings.AutoCutter, printer);
}

} // namespace

PaperPreviewCommand::PaperPreviewCommand(Interaction& ui, QWidget* parent) : m_ui(ui), m_parent(parent) {}

bool PaperPreviewCommand::show(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                               const QImage& logo, const AppSettings& settings, const PrinterProfile& profile,
                               const QString& printer) const
{
    if (RawPrintCommand::warnWithoutBody(m_ui, m_parent, mode)) {
        return false;
    }
    const auto paperBytes = [&](const QString& paper) {
        return RawPrintBytes(doc, mode, layout, logo, settings, profile, printer, paper);
    };
    PaperPreviewWindow::run(paperBytes, profile.paper, profile, m_ui, m_parent);
    return true;
}
