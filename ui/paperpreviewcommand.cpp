/*
 * Opens the paper preview, unless RawPrintCommand::warnWithoutBody returns true for this body
 * mode. The lambda rebuilds the raw bytes for whichever paper the preview asks for, with the logo
 * only when PrintLogoRAW is set. Its references stay valid because the modal preview ends before
 * show returns.
 */
#include "ui/paperpreviewcommand.h"

#include "rawprint/printraw.h"
#include "ui/paperpreviewwindow.h"
#include "ui/rawprintcommand.h"

PaperPreviewCommand::PaperPreviewCommand(Interaction& ui, QWidget* parent) : m_ui(ui), m_parent(parent) {}

bool PaperPreviewCommand::show(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                               const QImage& logo, const AppSettings& settings, const QString& paper) const
{
    if (RawPrintCommand::warnWithoutBody(m_ui, m_parent, mode)) {
        return false;
    }
    const auto paperBytes = [&](const QString& shownPaper) {
        return RawReceiptBytes(RawReceiptLines(doc, mode, layout, shownPaper),
                               doc.PrintLogoRAW ? &logo : nullptr, settings.AutoCutter, shownPaper);
    };
    PaperPreviewWindow::run(paperBytes, paper, m_ui, m_parent);
    return true;
}
