// The main window's journal commands: the "Jurnal Cetak" window and what it asks of the window.
#include "core/bytetext.h"
#include "interaction/interaction.h"
#include "journal/copymark.h"
#include "journal/journalprint.h"
#include "journal/journalstore.h"
#include "rawprint/escpos/rawlayout.h"
#include "rawprint/rawjobbackend.h"
#include "ui/commands/printflow.h"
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
        const PrinterProfile profile = m_printer->Resolve(entry.printer).profile;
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
    actions.reprint = [this](const JournalEntry& original) { CetakUlang(original); };
    // Prints left waiting, here or by the command line, are asked about before they are listed.
    SettleWaiting(m_print->journal(), *CreateSystemRawJobBackend(), QDateTime::currentDateTime());
    JournalWindow window(m_print->journal(), m_print->sender(), m_ui, actions, this);
    m_print->setSettledListener([&window] { window.refresh(); });
    m_ui.runModal(window);
    m_print->setSettledListener(nullptr);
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

void TFormMain::CetakUlang(const JournalEntry& original)
{
    const QString printerName = RawPrinterName();
    const JournalEntry copy =
        ReprintEntry(original, printerName.isEmpty() ? m_printer->DefaultPrinter() : printerName,
                     QDateTime::currentDateTime());
    if (original.IsRaw()) {
        m_print->reprintRaw(copy, printerName);
        return;
    }
    // Shown first, as every designed print is: "Cetak" there prints and journals the copy.
    const ReceiptDocument doc = original.Document();
    const ReceiptDocument marked = MarkReceiptCopy(doc, CopyLine(copy.time));
    // The design as it was printed: its file may have been edited, moved or removed since. The
    // copy is read before the preview shows.
    QTemporaryFile printedDesign(QDir::temp().filePath(QStringLiteral("kertapos-desain-XXXXXX.lrf")));
    const bool kept = !original.designBytes.isEmpty() && printedDesign.open() &&
                      printedDesign.write(original.designBytes) == original.designBytes.size() &&
                      printedDesign.flush();
    const QString design = kept ? printedDesign.fileName() : original.design;
    Report().PraCetakDariDesain(
        {marked, original.body, m_layout,
         m_print->designed(doc, original.body, printerName, m_settings.AutoCutter, original.id,
                           original.uid)},
        this, [&design] { return design; }, [](const QString&) {});
}
