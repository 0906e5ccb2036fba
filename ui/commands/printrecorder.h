#pragma once

#include "journal/printjournal.h"
#include "report/reportprinting.h"

#include <functional>
#include <memory>

class Interaction;
class JobFollower;
class JobWatch;
class PrinterService;
class QWidget;

// Puts the window's prints into the journal: each print once, as failed when it failed, as
// waiting until its followed job is known. A journal that cannot be written is said once, in a
// warning; the print itself is never held up.
class PrintRecorder
{
public:
    PrintRecorder(Interaction& ui, QWidget* parent, const QString& folder, PrinterService& printer,
                  JobFollower& follower);

    PrintJournal& journal() { return m_journal; }
    // Called once a followed job's entry is settled, while set.
    void setSettledListener(std::function<void()> listener) { m_settled = std::move(listener); }

    // entry was handed to the printer: journalled, then the job is followed when watch is given.
    void handedOver(const JournalEntry& entry, std::unique_ptr<JobWatch> watch);
    void failed(JournalEntry entry, const QString& reason);
    // For the preview's "Cetak": journals what it printed of doc as a designed print.
    std::function<void(const ReportPrintOutcome&)> designedPrint(const ReceiptDocument& doc, BodyMode body,
                                                                 qint64 reprintOf = 0);

private:
    void sayProblem();

    Interaction& m_ui;
    QWidget* m_parent;
    PrinterService& m_printer;
    JobFollower& m_follower;
    PrintJournal m_journal;
    std::function<void()> m_settled;
};
