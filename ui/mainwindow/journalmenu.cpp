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

void TFormMain::menuJurnalCetakClick()
{
    JournalWindow::Actions actions;
    actions.paper = [this](const JournalEntry& entry, QWidget* parent) {
        const QByteArray raw = entry.raw;
        // The stored bytes are the receipt: the paper width chosen there only changes the drawing.
        const PrinterProfile profile = m_printer->resolve(entry.printer).profile;
        PaperPreviewWindow::run([raw](const QString&) { return raw; }, entry.paper(), profile, m_ui, parent);
    };
    actions.text = [this](const JournalEntry& entry) {
        QByteArray lines;
        for (const QByteArray& line :
             rawReceiptLines(entry.Document(), entry.body, m_layout, QStringLiteral("80"))) {
            lines += line;
        }
        return textFromBytes(lines);
    };
    actions.open = [this](const JournalEntry& entry) { bukaJurnal(entry); };
    actions.reprint = [this](const JournalEntry& original) { cetakUlang(original); };
    // Prints left waiting, here or by the command line, are asked about before they are listed.
    settleWaiting(m_print->journal(), *createSystemRawJobBackend(), QDateTime::currentDateTime());
    JournalWindow window(m_print->journal(), m_print->sender(), m_ui, actions, this);
    m_print->setSettledListener([&window] { window.refresh(); });
    m_ui.runModal(window);
    m_print->setSettledListener(nullptr);
}

void TFormMain::bukaJurnal(const JournalEntry& entry)
{
    const ReceiptDocument doc = entry.Document();
    showDocument(doc);
    if (entry.body != BodyMode::None) {
        PageControl1->setCurrentWidget(entry.body == BodyMode::Bebas ? TabSheet1 : TabSheet2);
    }
    loadLogoFromDataFile(doc.FileLogo);
    PosisikanData();
}

void TFormMain::cetakUlang(const JournalEntry& original)
{
    const QString printerName = rawPrinterName();
    const JournalEntry copy =
        reprintEntry(original, printerName.isEmpty() ? m_printer->defaultPrinter() : printerName,
                     QDateTime::currentDateTime());
    if (original.isRaw()) {
        m_print->reprintRaw(copy, printerName);
        return;
    }
    // Shown first, as every designed print is: "Cetak" there prints and journals the copy.
    const ReceiptDocument doc = original.Document();
    const ReceiptDocument marked = markReceiptCopy(doc, copyLine(copy.time));
    // The design as it was printed: its file may have been edited, moved or removed since. The
    // copy is read before the preview shows.
    QTemporaryFile printedDesign(QDir::temp().filePath(QStringLiteral("kertapos-desain-XXXXXX.lrf")));
    const bool kept = !original.designBytes.isEmpty() && printedDesign.open() &&
                      printedDesign.write(original.designBytes) == original.designBytes.size() &&
                      printedDesign.flush();
    const QString design = kept ? printedDesign.fileName() : original.design;
    report().praCetakDariDesain(
        {marked, original.body, m_layout,
         m_print->designed(doc, original.body, printerName, m_settings.AutoCutter, original.id,
                           original.uid)},
        this, [&design] { return design; }, [](const QString&) {});
}
