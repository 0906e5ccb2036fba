#pragma once

#include "journal/journalentry.h"
#include "journal/journalstore.h"

#include <QDialog>
#include <QVector>
#include <functional>
#include <optional>

class Interaction;
class PrintJournal;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class JournalTableModel;
class QLabel;
class QTableView;
class QTimer;

// "Jurnal Cetak": the journal's entries newest first, found by text and days, a page of MaxRows at a
// time; for the chosen entry "Lihat", "Buka" and "Cetak Ulang", and the recap of the days. Builds and owns
// its controls, each with an object name; boxes and its own windows go through the interaction.
class JournalWindow : public QDialog
{
    Q_OBJECT

public:
    struct Actions
    {
        // "Lihat" on a raw entry: the paper of its bytes, in a window over parent.
        std::function<void(const JournalEntry&, QWidget* parent)> paper;
        // "Lihat" on a designed entry: its receipt as text.
        std::function<QString(const JournalEntry&)> text;
        // Loads the entry's receipt into the main window; the journal closes afterwards.
        std::function<void(const JournalEntry&)> open;
        // Prints the entry again.
        std::function<void(const JournalEntry&)> reprint;
    };

    JournalWindow(PrintJournal& journal, Interaction& ui, Actions actions, QWidget* parent = nullptr);

    // Lists the newest entries the search field and the day filter let through.
    void refresh();
    // Lists the next MaxRows older entries after the listed ones.
    void showMore();
    const QVector<JournalEntry>& entries() const;
    // The recap of the filter's days (today without them) as text.
    QString recapText() const;

    // Rows listed at a time; searching narrows them down, "Lebih banyak..." lists the next ones.
    static constexpr int MaxRows = 1000;
    // The pause in typing after which the search runs.
    static constexpr int SearchDelayMs = 300;

private:
    void build();
    // The chosen entry, whole; nothing (after saying why) when none is chosen or it cannot be read.
    std::optional<JournalEntry> chosen();
    JournalFilter filter(qint64 before) const;
    // Lists the page of entries older than before (0: the newest), after the listed ones or not.
    void list(qint64 before, bool append);
    QPair<QDate, QDate> recapDays() const;
    void showText();
    void openChosen();
    void reprintChosen();
    void showRecap();
    template <class Step> bool guarded(Step step);

    PrintJournal& m_journal;
    Interaction& m_ui;
    Actions m_actions;
    JournalTableModel* m_model;
    QTimer* m_searchDelay;
    bool m_more = false;

    QLineEdit* edCari;
    QCheckBox* cbxTanggal;
    QDateEdit* dtTanggal;
    QDateEdit* dtSampai;
    QTableView* tblJurnal;
    QLabel* lblJumlah;
    QPushButton* btnLebih;
    QCheckBox* cbxPerKasir;
    QPushButton* btnLihat;
    QPushButton* btnBuka;
    QPushButton* btnCetakUlang;
    QPushButton* btnRekap;
    QPushButton* btnTutup;
};
