#pragma once

#include "core/receiptdocument.h"
#include "journal/printjournal.h"
#include "report/reportprinting.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class Interaction;
class JobFollower;
class JournalSender;
class PrinterService;
class QWidget;
class RecordedPrint;
class ServicePagePrinter;
struct JournalEntry;

// The window's printing: each print resolved to its printer once, sent, put into the journal as
// waiting before it is sent and settled once its followed job is known. A journal that cannot be
// written is said once, in a warning; the print itself is never held up. With a journal server, each
// entry written is sent to it in the background.
class PrintFlow
{
public:
    PrintFlow(Interaction& ui, QWidget* parent, const QString& appFolder, PrinterService& printer);
    ~PrintFlow();

    PrintJournal& journal() { return m_journal; }
    // Sends the till's pending entries to the journal server, after each print and when asked.
    JournalSender& sender() { return *m_sender; }
    // Called once a followed job's entry is settled, while set.
    void setSettledListener(std::function<void()> listener) { m_settled = std::move(listener); }

    // "Cetak Mode Raw" of doc on printerName (empty: the system's default) for paper, the logo
    // printed when doc asks for it. Warns and prints nothing without a body in front. Throws AppError
    // once the failed print is journalled.
    void printRaw(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout, const QImage& logo,
                  const AppSettings& settings, const QString& printerName, const QString& paper);
    // A raw reprint: copy (ReprintEntry) sent on printerName with its logo job.
    void reprintRaw(const JournalEntry& copy, const QString& printerName);
    // Where the preview's "Cetak" prints designed doc: raster on a driverless queue through the
    // printer service, the print journalled as doc's (a reprint of the entry reprintOf, whose uid is
    // reprintOfUid, when given). Valid until the next call.
    ReportPrinting designed(const ReceiptDocument& doc, BodyMode body, const QString& printerName,
                            bool autoCutter, qint64 reprintOf = 0, const QString& reprintOfUid = QString());

private:
    // Sends through send, journalled as entry, and follows the job.
    template <class Send> void recorded(const JournalEntry& entry, Send send);
    // Follows the job of recorded, unless it cannot be followed: printed once handed over.
    void follow(RecordedPrint recorded, bool followable);
    RecordedPrint record(const JournalEntry& entry);
    // Failed with reason, said to the server too.
    void fail(RecordedPrint recorded, const QString& reason);

    Interaction& m_ui;
    QWidget* m_parent;
    QString m_appFolder;
    PrinterService& m_printer;
    JobFollower* m_follower;
    PrintJournal m_journal;
    std::unique_ptr<ServicePagePrinter> m_pages;
    std::unique_ptr<JournalSender> m_sender;
    std::function<void()> m_settled;
};
