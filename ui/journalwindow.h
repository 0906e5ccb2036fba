#pragma once

#include "journal/journalentry.h"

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
class QTableWidget;

// "Jurnal Cetak": the journal's entries newest first, found by text and day; for the chosen
// entry "Lihat", "Buka" and "Cetak Ulang", and the day's recap. Builds and owns its controls,
// each with an object name; boxes and its own windows go through the interaction.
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

    // Lists the entries the search field and the day filter let through.
    void refresh();
    const QVector<JournalEntry>& entries() const { return m_entries; }
    // The recap of the filter's day (today without one) as text.
    QString recapText() const;

    // At most this many rows are listed; searching narrows them down.
    static constexpr int MaxRows = 1000;

private:
    void build();
    // The chosen entry, whole; nothing (after saying why) when none is chosen or it cannot be read.
    std::optional<JournalEntry> chosen();
    QDate recapDay() const;
    void showText();
    void openChosen();
    void reprintChosen();
    void showRecap();
    template <class Step> bool guarded(Step step);

    PrintJournal& m_journal;
    Interaction& m_ui;
    Actions m_actions;
    QVector<JournalEntry> m_entries;

    QLineEdit* edCari;
    QCheckBox* cbxTanggal;
    QDateEdit* dtTanggal;
    QTableWidget* tblJurnal;
    QPushButton* btnLihat;
    QPushButton* btnBuka;
    QPushButton* btnCetakUlang;
    QPushButton* btnRekap;
    QPushButton* btnTutup;
};
