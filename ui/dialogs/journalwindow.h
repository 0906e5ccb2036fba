#pragma once

#include "journal/journalentry.h"
#include "journal/journalsettings.h"
#include "journal/journalstore.h"
#include "ui/commands/journalsender.h"

#include <QDialog>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Interaction;
class PrintJournal;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class JournalTableModel;
class QLabel;
class QTableView;
class QTimer;

// "Jurnal Cetak": the journal's entries newest first, found by text, days and till, a page of MaxRows
// at a time; for the chosen entry "Lihat", "Buka" and "Cetak Ulang", and the recap of the days. With
// a journal server in kertapos.ini it reads the whole shop's journal there once this till's pending
// entries are sent (by sender, off the window's thread), and this till's own while the server cannot
// be reached, saying why in one line. Builds and owns its controls, each with an object name; boxes
// and its own windows go through the interaction.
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
        // Prints again the original (JournalStore::original) of the chosen entry, read whole from
        // the journal listed: the server's when it is the shop's.
        std::function<void(const JournalEntry&)> reprint;
    };

    JournalWindow(PrintJournal& journal, JournalSender& sender, Interaction& ui, Actions actions,
                  QWidget* parent = nullptr);
    ~JournalWindow() override;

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
    // The journal listed: the shop's server when it is reached, else this till's.
    const JournalStore& store() const;
    QString kasir() const;
    // Reads [Jurnal] again and sends what waits, to list the server's journal once it is there.
    void connectServer();
    void sent(const JournalSender::Outcome& outcome);
    // The server went away while listed: this till's journal is listed, said why.
    void lostServer(const QString& reason);
    void showServer();
    void sendNow();
    void editServer();

    PrintJournal& m_journal;
    JournalSender& m_sender;
    Interaction& m_ui;
    Actions m_actions;
    JournalSettings m_settings;
    std::unique_ptr<JournalStore> m_server;
    // Why the server is not listed; empty while it is, or while it is being reached.
    QString m_serverProblem;
    int m_pending = 0;
    JournalTableModel* m_model;
    QTimer* m_searchDelay;
    bool m_more = false;

    QLabel* lblServer;
    QLabel* lblMenunggu;
    QPushButton* btnKirim;
    QPushButton* btnServer;
    QLineEdit* edCari;
    QComboBox* cbKasir;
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
