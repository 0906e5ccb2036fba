// The main window's journal commands: the "Jurnal Cetak" window and what it asks of the window.
#include "core/apperror.h"
#include "core/bytetext.h"
#include "interaction/interaction.h"
#include "journal/copymark.h"
#include "journal/journalprint.h"
#include "journal/journalstore.h"
#include "rawprint/escpos/rawlayout.h"
#include "rawprint/printraw.h"
#include "rawprint/rawjobbackend.h"
#include "ui/commands/chooseprintercommand.h"
#include "ui/commands/printrecorder.h"
#include "ui/commands/servicepageprinter.h"
#include "ui/dialogs/journalwindow.h"
#include "ui/dialogs/paperpreviewwindow.h"
#include "ui/mainwindow/main.h"

#include <QDir>
#include <QTabWidget>
#include <QTemporaryFile>

void TFormMain::MenuJurnalCetakClick()
{
    JournalWindow::Actions actions;
    actions.paper = [this](const JournalEntry& entry, QWidget* parent) {
        const QByteArray raw = entry.raw;
        // The stored bytes are the receipt: the paper width chosen there only changes the drawing.
        const PrinterProfile profile =
            ProfileOfPrinter(*m_printer, entry.printer, ChoosePrinterCommand::SettingsFile(m_appFolder));
        PaperPreviewWindow::run([raw](const QString&) { return raw; }, entry.Paper(), profile, m_ui, parent);
    };
    actions.text = [this](const JournalEntry& entry) {
        QByteArray lines;
        for (const QByteArray& line :
             RawReceiptLines(entry.Document(), entry.body, m_layout, QStringLiteral("80"))) {
            lines += line;
        }
        return TextFromBytes(lines);
    };
    actions.open = [this](const JournalEntry& entry) { BukaJurnal(entry); };
    actions.reprint = [this](const JournalEntry& entry) { CetakUlang(entry); };
    // Prints left waiting, here or by the command line, are asked about before they are listed.
    SettleWaiting(m_recorder->journal(), *CreateSystemRawJobBackend(), QDateTime::currentDateTime());
    JournalWindow window(m_recorder->journal(), m_ui, actions, this);
    m_recorder->setSettledListener([&window] { window.refresh(); });
    m_ui.runModal(window);
    m_recorder->setSettledListener(nullptr);
}

void TFormMain::BukaJurnal(const JournalEntry& entry)
{
    const ReceiptDocument doc = entry.Document();
    ShowDocument(doc);
    if (entry.body != BodyMode::None) {
        PageControl1->setCurrentWidget(entry.body == BodyMode::Bebas ? TabSheet1 : TabSheet2);
    }
    LoadLogoFromDataFile(doc.FileLogo);
    PosisikanData();
}

void TFormMain::CetakUlang(const JournalEntry& entry)
{
    const JournalEntry original = m_recorder->journal().store().original(entry.id);
    const QString printerName = RawPrinterName();
    JournalEntry copy = ReprintEntry(original, printerName.isEmpty() ? m_printer->PrinterName() : printerName,
                                     QDateTime::currentDateTime());
    const ReceiptDocument doc = original.Document();
    if (!original.IsRaw()) {
        // Shown first, as every designed print is: "Cetak" there prints and journals the copy.
        const ReceiptDocument marked = MarkReceiptCopy(doc, CopyLine(copy.time));
        ServicePagePrinter raw(*m_printer, m_settings.AutoCutter,
                               ChoosePrinterCommand::SettingsFile(m_appFolder));
        // The design as it was printed: its file may have been edited, moved or removed since. The
        // copy is read before the preview shows.
        QTemporaryFile printedDesign(QDir::temp().filePath(QStringLiteral("kertapos-desain-XXXXXX.lrf")));
        const bool kept = !original.designBytes.isEmpty() && printedDesign.open() &&
                          printedDesign.write(original.designBytes) == original.designBytes.size() &&
                          printedDesign.flush();
        const QString design = kept ? printedDesign.fileName() : original.design;
        Report().PraCetakDariDesain(
            {marked,
             original.body,
             m_layout,
             {m_printer->PrinterName(), &raw, m_recorder->designedPrint(doc, original.body, original.id)}},
            this, [&design] { return design; }, [](const QString&) {});
        return;
    }
    try {
        PrintRawCopy(*m_printer, printerName, copy, m_appFolder,
                     ChoosePrinterCommand::SettingsFile(m_appFolder));
    } catch (const AppError& e) {
        m_recorder->failed(copy, e.message());
        throw;
    }
    m_recorder->handedOver(copy, m_printer->WatchLastJob());
}
