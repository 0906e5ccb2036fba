#include "ui/journalwindow.h"

#include "core/apperror.h"
#include "core/wholefile.h"
#include "interaction/interaction.h"
#include "journal/journalcsv.h"
#include "journal/journalrecap.h"
#include "journal/journalstore.h"
#include "journal/printjournal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString statusText(const JournalEntry& entry)
{
    QString text = StatusText(entry.status);
    if (entry.reprintOf > 0) {
        text += QStringLiteral(" (salinan #%1)").arg(entry.reprintOf);
    }
    return text;
}

// A modal window of one read-only text in a fixed-width font, with a row of buttons below.
QDialog* textWindow(QWidget* parent, const char* name, const QString& title, const QString& text,
                    const QSize& size, const QList<QPushButton*>& buttons)
{
    auto* window = named(new QDialog(parent), name);
    window->setWindowTitle(title);
    auto* layout = new QVBoxLayout(window);
    auto* memo = named(new QPlainTextEdit(text, window), "memoTeks");
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(memo);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setParent(window);
        row->addWidget(button);
    }
    auto* close = named(new QPushButton(QStringLiteral("Tutup"), window), "btnTutup");
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::accept);
    row->addWidget(close);
    layout->addLayout(row);
    window->resize(size);
    return window;
}

} // namespace

JournalWindow::JournalWindow(PrintJournal& journal, Interaction& ui, Actions actions, QWidget* parent)
    : QDialog(parent), m_journal(journal), m_ui(ui), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("JurnalCetak"));
    setWindowTitle(QStringLiteral("Jurnal Cetak"));
    build();
    resize(720, 480);
    refresh();
}

void JournalWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Cari:"), this));
    edCari = named(new QLineEdit(this), "edCari");
    edCari->setPlaceholderText(QStringLiteral("nomor, deskripsi atau tanggal (16-12-2026)"));
    edCari->setClearButtonEnabled(true);
    filters->addWidget(edCari, 1);
    cbxTanggal = named(new QCheckBox(QStringLiteral("Hanya tanggal"), this), "cbxTanggal");
    filters->addWidget(cbxTanggal);
    dtTanggal = named(new QDateEdit(QDate::currentDate(), this), "dtTanggal");
    dtTanggal->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    dtTanggal->setCalendarPopup(true);
    filters->addWidget(dtTanggal);
    layout->addLayout(filters);

    tblJurnal = named(new QTableWidget(0, 6, this), "tblJurnal");
    tblJurnal->setHorizontalHeaderLabels({QStringLiteral("Waktu"), QStringLiteral("Nomor"),
                                          QStringLiteral("Item"), QStringLiteral("Total"),
                                          QStringLiteral("Printer"), QStringLiteral("Status")});
    tblJurnal->verticalHeader()->hide();
    tblJurnal->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblJurnal->setSelectionMode(QAbstractItemView::SingleSelection);
    tblJurnal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblJurnal->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblJurnal->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(tblJurnal, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text, void (JournalWindow::*handler)()) {
        auto* created = named(new QPushButton(text, this), name);
        connect(created, &QPushButton::clicked, this, handler);
        buttons->addWidget(created);
        return created;
    };
    btnLihat = button("btnLihat", QStringLiteral("Lihat"), &JournalWindow::showText);
    btnBuka = button("btnBuka", QStringLiteral("Buka"), &JournalWindow::openChosen);
    btnCetakUlang = button("btnCetakUlang", QStringLiteral("Cetak Ulang"), &JournalWindow::reprintChosen);
    buttons->addStretch(1);
    btnRekap = button("btnRekap", QStringLiteral("Rekap Harian"), &JournalWindow::showRecap);
    btnTutup = named(new QPushButton(QStringLiteral("Tutup"), this), "btnTutup");
    connect(btnTutup, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(btnTutup);
    layout->addLayout(buttons);

    connect(edCari, &QLineEdit::textChanged, this, &JournalWindow::refresh);
    connect(cbxTanggal, &QCheckBox::toggled, this, &JournalWindow::refresh);
    connect(dtTanggal, &QDateEdit::dateChanged, this, &JournalWindow::refresh);
    connect(tblJurnal, &QTableWidget::cellDoubleClicked, this, &JournalWindow::showText);
}

template <class Step> bool JournalWindow::guarded(Step step)
{
    try {
        step();
        return true;
    } catch (const AppError& e) {
        m_ui.error(this, e.message());
        return false;
    }
}

void JournalWindow::refresh()
{
    const QDate day = cbxTanggal->isChecked() ? dtTanggal->date() : QDate();
    m_entries.clear();
    guarded([&] { m_entries = m_journal.store().list({day, edCari->text(), MaxRows}); });
    tblJurnal->setRowCount(m_entries.size());
    for (int r = 0; r < m_entries.size(); ++r) {
        const JournalEntry& entry = m_entries[r];
        const QStringList cells{entry.time.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")),
                                entry.number,
                                QString::number(entry.itemCount),
                                entry.subTotal,
                                entry.printer,
                                statusText(entry)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2 || c == 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (c == 5 && !entry.reason.isEmpty()) {
                item->setToolTip(entry.reason);
            }
            tblJurnal->setItem(r, c, item);
        }
    }
    if (!m_entries.isEmpty()) {
        tblJurnal->selectRow(0);
    }
}

std::optional<JournalEntry> JournalWindow::chosen()
{
    const int row = tblJurnal->currentRow();
    if (row < 0 || row >= m_entries.size()) {
        m_ui.warning(this, QStringLiteral("Peringatan"),
                     QStringLiteral("Silahkan pilih satu struk di jurnal"));
        return std::nullopt;
    }
    std::optional<JournalEntry> entry;
    guarded([&] {
        entry = m_journal.store().entry(m_entries[row].id);
        if (!entry) {
            throw AppError(QStringLiteral("Jurnal cetak %1: struk #%2 tidak ada lagi")
                               .arg(m_journal.path())
                               .arg(m_entries[row].id));
        }
    });
    return entry;
}

void JournalWindow::showText()
{
    const std::optional<JournalEntry> entry = chosen();
    if (entry && entry->IsRaw()) {
        guarded([&] { m_actions.paper(*entry, this); });
        return;
    }
    QString text;
    if (!entry || !guarded([&] { text = m_actions.text(*entry); })) {
        return;
    }
    QDialog* window =
        textWindow(this, "JurnalLihat", QStringLiteral("Struk #%1").arg(entry->id), text, {440, 560}, {});
    m_ui.runModal(*window);
    window->deleteLater();
}

void JournalWindow::openChosen()
{
    const std::optional<JournalEntry> entry = chosen();
    if (entry && guarded([&] { m_actions.open(*entry); })) {
        accept();
    }
}

void JournalWindow::reprintChosen()
{
    const std::optional<JournalEntry> entry = chosen();
    if (entry) {
        guarded([&] { m_actions.reprint(*entry); });
        refresh();
    }
}

QDate JournalWindow::recapDay() const
{
    return cbxTanggal->isChecked() ? dtTanggal->date() : QDate::currentDate();
}

QString JournalWindow::recapText() const
{
    return DailyRecap::Of(m_journal.store(), recapDay()).Text();
}

void JournalWindow::showRecap()
{
    QString text;
    if (!guarded([&] { text = recapText(); })) {
        return;
    }
    auto* save = named(new QPushButton(QStringLiteral("Simpan CSV")), "btnSimpanCsv");
    QDialog* window =
        textWindow(this, "JurnalRekap", QStringLiteral("Rekap Harian"), text, {440, 300}, {save});
    const QDate day = recapDay();
    connect(save, &QPushButton::clicked, window, [this, window, day] {
        const QString path =
            AskSavePath(m_ui, window, QStringLiteral("Berkas CSV (*.csv)"), QStringLiteral("csv"));
        if (path.isEmpty()) {
            return;
        }
        guarded([&] {
            QString error;
            if (!SaveWholeFile(path, RecapCsv(DailyRecap::Of(m_journal.store(), day)), &error)) {
                throw AppError(QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(path, error));
            }
        });
    });
    m_ui.runModal(*window);
    window->deleteLater();
}
