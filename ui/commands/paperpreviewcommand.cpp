/*
 * Builds the raw receipt bytes for any paper and hands that builder to PaperPreviewWindow, after
 * the same no-body check the raw print makes.
 */
#include "ui/commands/paperpreviewcommand.h"

#include "rawprint/receiptjobs.h"
#include "ui/commands/rawprintcommand.h"
#include "ui/dialogs/paperpreviewwindow.h"

PaperPreviewCommand::PaperPreviewCommand(Interaction& ui, QWidget* parent) : m_ui(ui), m_parent(parent) {}

bool PaperPreviewCommand::show(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                               const QImage& logo, const AppSettings& settings, const PrinterProfile& profile,
                               const QString& printer) const
{
    if (RawPrintCommand::warnWithoutBody(m_ui, m_parent, mode)) {
        return false;
    }
    // What the raw print sends a queue without a driver, both jobs one after the other.
    const auto paperBytes = [&](const QString& paper) {
        return composeReceiptJobs(doc, mode, layout, paper, profile, settings.AutoCutter, logo, printer)
            .joined(profile.image);
    };
    PaperPreviewWindow::run(paperBytes, profile.paper, profile, m_ui, m_parent);
    return true;
}
