/*
 * Runs the Cetak menu's designed-printing commands through a ReportCommandSet that the factory
 * creates on first use and the window then keeps. Each command reads the receipt from the controls
 * when it runs; the two preview commands also hand over the print job PrintFlow builds for the
 * chosen raw printer and the autocutter setting.
 */
#include "interaction/interaction.h"
#include "ui/commands/printflow.h"
#include "ui/mainwindow/main.h"

#include <QLineEdit>

namespace {

// An open-file request limited to .lrf design files.
Interaction::FileRequest OpenDialogDesainCetak()
{
    return {QStringLiteral("OpenDialogDesainCetak"),
            Interaction::FileRequest::Open,
            {{QStringLiteral(" File Desain Struk (.*lrf)"), QStringLiteral("*.lrf")}},
            QStringLiteral(".lrf"),
            {}};
}

} // namespace

ReportCommandSet& TFormMain::report()
{
    // The report engine loads on the first designed-printing command, not with the window.
    if (!m_report) {
        m_report = m_reportFactory(m_ui, m_appFolder);
    }
    return *m_report;
}

void TFormMain::MenuPraCetakClick()
{
    // Read once, so the command and the print job built from it describe the same receipt.
    const ReceiptDocument doc = Document();
    report().praCetak(
        {doc, Mode(), m_layout, m_print->designed(doc, Mode(), rawPrinterName(), m_settings.AutoCutter)},
        this);
}

void TFormMain::MenuPraCetakdariDesainClick()
{
    const ReceiptDocument doc = Document();
    report().praCetakDariDesain(
        {doc, Mode(), m_layout, m_print->designed(doc, Mode(), rawPrinterName(), m_settings.AutoCutter)},
        this, [this] { return m_ui.askFile(this, OpenDialogDesainCetak()); },
        [this](const QString& path) { edFileDesain->setText(path); });
}

void TFormMain::MenuSesuaikanDesainPraCetakClick()
{
    const ReceiptDocument doc = Document();
    report().sesuaikanDesain({doc, Mode(), m_layout}, this);
}
