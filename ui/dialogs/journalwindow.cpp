/*
 * Lists print-journal entries from either this till's JournalStore or the shop's server store, and
 * store() picks whichever is current. filter gathers the search text, day range and till into a
 * JournalFilter. list fetches one row more than a page to learn whether there are more, then fills
 * JournalTableModel. connectServer rereads the settings, lists the local journal and starts a
 * send; the sender's done signal reaches sent, which opens the server store when the outcome
 * reports no problem. A failure while listing from the server falls back to the local journal
 * through lostServer. Viewing, opening and reprinting an entry are done by the Actions the caller
 * supplies.
 */
#include "ui/dialogs/journalwindow.h"

#include "core/amount.h"
#include "core/apperror.h"
#include "core/wholefile.h"
#include "interaction/interaction.h"
#include "journal/journalcsv.h"
#include "journal/journalrecap.h"
#include "journal/journalserver.h"
#include "journal/journalstore.h"
#include "journal/journalsync.h"
#include "journal/printjournal.h"
#include "ui/dialogs/journalserverdialog.h"
#include "ui/dialogs/journaltablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget is created, named and stored in
// one expression.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A modal window of one read-only text in a fixed-width font, with a row of buttons below.
QDialog* textWindow(QWidget* parent, const char* name, const QString& title, const QString& text,
                    const QSize& size, const QList<QPushButton*>& buttons)
{
    // The window is a child of parent. Callers run it modally and then release it with
    // deleteLater.
    auto* window = named(new QDialog(parent), name);
    window->setWindowTitle(title);
    auto* layout = new QVBoxLayout(window);
    auto* memo = named(new QPlainTextEdit(text, window), "memoTeks");
    memo->setReadOnly(true);
    // No wrapping and a fixed-width font keep the receipt's columns aligned as they were printed.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(memo);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        // Reparenting hands the caller's buttons to the window, so they are destroyed together
        // with it.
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

JournalWindow::JournalWindow(PrintJournal& journal, JournalSender& sender, Interaction& ui, Actions actions,
                             QWidget* parent)
    : QDialog(parent), m_journal(journal), m_sender(sender), m_ui(ui), m_actions(std::move(actions)),
      m_model(new JournalTableModel(this)), m_searchDelay(new QTimer(this))
{
    setObjectName(QStringLiteral("JurnalCetak"));
    setWindowTitle(QStringLiteral("Jurnal Cetak"));
    build();
    resize(860, 500);
    // The signal is connected before connectServer starts the first send, so the outcome of that
    // send is not missed.
    connect(&m_sender, &JournalSender::done, this, &JournalWindow::sent);
    // This till's journal at once; the shop's once the server is reached.
    connectServer();
}

JournalWindow::~JournalWindow() = default;

void JournalWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    // The whole width: a reason the server cannot be reached may be long.
    lblServer = named(new QLabel(this), "lblServer");
    lblServer->setWordWrap(true);
    lblServer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblServer);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Cari:"), this));
    edCari = named(new QLineEdit(this), "edCari");
    edCari->setPlaceholderText(QStringLiteral("nomor, deskripsi atau tanggal (16-12-2026)"));
    edCari->setClearButtonEnabled(true);
    filters->addWidget(edCari, 1);
    cbxTanggal = named(new QCheckBox(QStringLiteral("Hanya tanggal"), this), "cbxTanggal");
    filters->addWidget(cbxTanggal);
    // Both dates start at today, giving a one-day range when "Hanya tanggal" is ticked.
    dtTanggal = named(new QDateEdit(QDate::currentDate(), this), "dtTanggal");
    dtTanggal->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    dtTanggal->setCalendarPopup(true);
    filters->addWidget(dtTanggal);
    filters->addWidget(new QLabel(QStringLiteral("s.d."), this));
    dtSampai = named(new QDateEdit(QDate::currentDate(), this), "dtSampai");
    dtSampai->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    dtSampai->setCalendarPopup(true);
    filters->addWidget(dtSampai);
    filters->addWidget(new QLabel(QStringLiteral("Kasir:"), this));
    cbKasir = named(new QComboBox(this), "cbKasir");
    cbKasir->setEditable(true);
    // Typed text filters the list but is never added as an item; items come only from the tills
    // seen in listed entries.
    cbKasir->setInsertPolicy(QComboBox::NoInsert);
    cbKasir->lineEdit()->setPlaceholderText(QStringLiteral("semua"));
    cbKasir->setMinimumContentsLength(10);
    // The empty first item lets the user go back to no till filter, which the placeholder "semua"
    // labels.
    cbKasir->addItem(QString());
    filters->addWidget(cbKasir);
    layout->addLayout(filters);

    tblJurnal = named(new QTableView(this), "tblJurnal");
    tblJurnal->setModel(m_model);
    tblJurnal->verticalHeader()->hide();
    tblJurnal->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblJurnal->setSelectionMode(QAbstractItemView::SingleSelection);
    tblJurnal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblJurnal->setWordWrap(false);
    // Widths from sample texts, set once: measuring every cell on each refresh froze the window.
    tblJurnal->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics metrics = tblJurnal->fontMetrics();
    // The samples follow Column order. Nomor's sample is empty because that column stretches
    // instead.
    const QStringList samples{QStringLiteral("00-00-0000 00:00:00"),
                              QString(),
                              QStringLiteral("Item"),
                              QStringLiteral("000.000.000"),
                              QStringLiteral("printer-struk"),
                              QStringLiteral("tercetak (salinan #000000)"),
                              QStringLiteral("KASIR-00")};
    for (int c = 0; c < samples.size(); ++c) {
        // Each width is the sample's advance plus three average characters of padding.
        tblJurnal->setColumnWidth(c, metrics.horizontalAdvance(samples[c]) + 3 * metrics.averageCharWidth());
    }
    // Section 1 is Nomor, which takes whatever width the other columns leave.
    tblJurnal->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(tblJurnal, 1);

    auto* paging = new QHBoxLayout;
    lblJumlah = named(new QLabel(this), "lblJumlah");
    paging->addWidget(lblJumlah, 1);
    lblMenunggu = named(new QLabel(this), "lblMenunggu");
    paging->addWidget(lblMenunggu);
    btnKirim = named(new QPushButton(QStringLiteral("Kirim Sekarang"), this), "btnKirim");
    connect(btnKirim, &QPushButton::clicked, this, &JournalWindow::sendNow);
    paging->addWidget(btnKirim);
    btnServer = named(new QPushButton(QStringLiteral("Server jurnal..."), this), "btnServer");
    connect(btnServer, &QPushButton::clicked, this, &JournalWindow::editServer);
    paging->addWidget(btnServer);
    btnLebih = named(new QPushButton(QStringLiteral("Lebih banyak..."), this), "btnLebih");
    connect(btnLebih, &QPushButton::clicked, this, &JournalWindow::showMore);
    paging->addWidget(btnLebih);
    layout->addLayout(paging);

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
    cbxPerKasir = named(new QCheckBox(QStringLiteral("Per kasir"), this), "cbxPerKasir");
    buttons->addWidget(cbxPerKasir);
    btnRekap = button("btnRekap", QStringLiteral("Rekap Harian"), &JournalWindow::showRecap);
    btnTutup = named(new QPushButton(QStringLiteral("Tutup"), this), "btnTutup");
    connect(btnTutup, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(btnTutup);
    layout->addLayout(buttons);

    // A search runs after a pause in typing, or at once on Enter: not a scan per keystroke.
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(SearchDelayMs);
    connect(m_searchDelay, &QTimer::timeout, this, &JournalWindow::refresh);
    // Each keystroke restarts the single-shot timer, so refresh runs SearchDelayMs after the last
    // key.
    connect(edCari, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(edCari, &QLineEdit::returnPressed, this, &JournalWindow::refresh);
    connect(cbxTanggal, &QCheckBox::toggled, this, &JournalWindow::refresh);
    // A new first day starts a one-day range; the last day then stretches it.
    connect(dtTanggal, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        // The blocker keeps dtSampai's own dateChanged from triggering a second refresh; the
        // lambda refreshes once itself.
        const QSignalBlocker quiet(dtSampai);
        dtSampai->setDate(day);
        refresh();
    });
    connect(dtSampai, &QDateEdit::dateChanged, this, &JournalWindow::refresh);
    // Typed till text waits like the search field, while picking an item from the list refreshes
    // at once.
    connect(cbKasir, &QComboBox::editTextChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(cbKasir, qOverload<int>(&QComboBox::activated), this, &JournalWindow::refresh);
    connect(tblJurnal, &QTableView::doubleClicked, this, &JournalWindow::showText);
    // Enter in Cari searches at once; it presses no button.
    for (QPushButton* each : findChildren<QPushButton*>()) {
        each->setAutoDefault(false);
    }
}

const QVector<JournalEntry>& JournalWindow::entries() const
{
    return m_model->entries();
}

// Runs step and shows any AppError in an error box. It returns whether step finished; exceptions
// of any other type pass through unchanged.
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

JournalFilter JournalWindow::filter(qint64 before) const
{
    JournalFilter filter;
    // The day range applies only when the box is ticked. Taking the max turns a reversed range
    // into one day: Tanggal 10 with Sampai 8 gives 10 to 10.
    if (cbxTanggal->isChecked()) {
        filter.day = dtTanggal->date();
        filter.lastDay = std::max(dtTanggal->date(), dtSampai->date());
    }
    filter.search = edCari->text();
    filter.kasir = kasir();
    // One more than listed tells whether there are more.
    filter.limit = MaxRows + 1;
    filter.before = before;
    return filter;
}

void JournalWindow::refresh()
{
    // Stopping the timer keeps a pending keystroke timeout from listing a second time after Enter
    // or a toggle.
    m_searchDelay->stop();
    list(0, false);
    if (!entries().isEmpty()) {
        // Selecting the first row lets "Lihat" and "Buka" act without a click first.
        tblJurnal->selectRow(0);
    }
}

void JournalWindow::showMore()
{
    // m_more is set only when the last listing found more than MaxRows entries.
    if (m_more && !entries().isEmpty()) {
        // The id of the last listed entry becomes before, so the next page continues just past the
        // listed rows.
        list(entries().last().id, true);
    }
}

void JournalWindow::list(qint64 before, bool append)
{
    QVector<JournalEntry> found;
    if (m_server) {
        try {
            // When the server fails, paging restarts from the newest entries and replaces the
            // rows, because the rows already listed came from the server.
            found = m_server->list(filter(before));
        } catch (const AppError& e) {
            lostServer(e.message());
            before = 0;
            append = false;
        }
    }
    // This also covers the case in which lostServer has just cleared m_server.
    if (!m_server) {
        guarded([&] { found = m_journal.store().list(filter(before)); });
    }
    // The tills seen become choices of the filter.
    for (const JournalEntry& entry : qAsConst(found)) {
        // findText keeps each till name in the list once. Names are added and never removed while
        // the window is open.
        if (!entry.kasir.isEmpty() && cbKasir->findText(entry.kasir) < 0) {
            cbKasir->addItem(entry.kasir);
        }
    }
    // With a limit of 1001, finding 1001 entries sets m_more and trims them to 1000; finding 1000
    // or fewer leaves m_more false.
    m_more = found.size() > MaxRows;
    found.resize(std::min(int(found.size()), MaxRows));
    if (append) {
        m_model->append(found);
    } else {
        m_model->setEntries(std::move(found));
    }
    const QString count = FormatAmount(double(entries().size()));
    lblJumlah->setText(m_more ? QStringLiteral("Menampilkan %1 entri terbaru").arg(count)
                              : QStringLiteral("%1 entri").arg(count));
    btnLebih->setEnabled(m_more);
}

std::optional<JournalEntry> JournalWindow::chosen()
{
    // The row is -1 when the table has no current index, which the check below rejects.
    const int row = tblJurnal->currentIndex().row();
    if (row < 0 || row >= entries().size()) {
        m_ui.warning(this, QStringLiteral("Peringatan"),
                     QStringLiteral("Silahkan pilih satu struk di jurnal"));
        return std::nullopt;
    }
    std::optional<JournalEntry> entry;
    guarded([&] {
        // The entry is read again from store() by id. If it has gone, the thrown AppError is shown
        // by guarded and the empty optional is returned.
        entry = store().entry(entries()[row].id);
        if (!entry) {
            throw AppError(QStringLiteral("Jurnal cetak %1: struk #%2 tidak ada lagi")
                               .arg(store().path())
                               .arg(entries()[row].id));
        }
    });
    return entry;
}

void JournalWindow::showText()
{
    const std::optional<JournalEntry> entry = chosen();
    // Raw entries go to the paper action; designed entries are shown as text in a text window.
    if (entry && entry->isRaw()) {
        guarded([&] { m_actions.paper(*entry, this); });
        return;
    }
    QString text;
    // chosen has already said why when it returns nothing, and guarded reports a failing text
    // action, so both cases just return.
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
    // The journal closes only after the open action succeeds, so a failed open leaves it on
    // screen.
    if (entry && guarded([&] { m_actions.open(*entry); })) {
        accept();
    }
}

void JournalWindow::reprintChosen()
{
    const std::optional<JournalEntry> entry = chosen();
    if (entry) {
        // The original is looked up in the store that is listed now. refresh lists again whether
        // or not the reprint succeeded.
        guarded([&] { m_actions.reprint(store().original(entry->id)); });
        refresh();
    }
}

QPair<QDate, QDate> JournalWindow::recapDays() const
{
    if (!cbxTanggal->isChecked()) {
        // Without the day filter, the recap covers today only.
        return {QDate::currentDate(), QDate::currentDate()};
    }
    return {dtTanggal->date(), std::max(dtTanggal->date(), dtSampai->date())};
}

QString JournalWindow::recapText() const
{
    const auto [from, to] = recapDays();
    return JournalRecap::of(store(), from, to, cbxPerKasir->isChecked(), kasir()).text();
}

void JournalWindow::showRecap()
{
    QString text;
    if (!guarded([&] { text = recapText(); })) {
        return;
    }
    // The button has no parent yet; textWindow reparents it to the window.
    auto* save = named(new QPushButton(QStringLiteral("Simpan CSV")), "btnSimpanCsv");
    QDialog* window =
        textWindow(this, "JurnalRekap", QStringLiteral("Rekap Harian"), text, {600, 380}, {save});
    const auto [from, to] = recapDays();
    const bool byCashier = cbxPerKasir->isChecked();
    const QString till = kasir();
    // The CSV is computed again from the same days, grouping and till that the shown text used,
    // rather than from that text.
    connect(save, &QPushButton::clicked, window, [this, window, from = from, to = to, byCashier, till] {
        const QString path =
            askSavePath(m_ui, window, QStringLiteral("Berkas CSV (*.csv)"), QStringLiteral("csv"));
        if (path.isEmpty()) {
            return;
        }
        guarded([&] {
            QString error;
            // A write failure is turned into an AppError, so guarded shows it in the same error
            // box as other failures.
            if (!saveWholeFile(path,
                               recapCsv(JournalRecap::of(store(), from, to, byCashier, till),
                                        CsvTable::defaultSeparator()),
                               &error)) {
                throw AppError(QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(path, error));
            }
        });
    });
    m_ui.runModal(*window);
    window->deleteLater();
}

const JournalStore& JournalWindow::store() const
{
    // The result can change between calls, because lostServer and sent replace m_server.
    return m_server ? *m_server : m_journal.store();
}

QString JournalWindow::kasir() const
{
    return cbKasir->currentText().trimmed();
}

void JournalWindow::connectServer()
{
    // The settings are read again because the server dialog may have just rewritten them.
    m_settings = JournalSettings::in(m_journal.folder());
    // The server store and its problem are dropped, so the label shows that the server is being
    // reached and listing uses this till's journal until sent arrives.
    m_server.reset();
    m_serverProblem.clear();
    // The pending count comes from the local sync state, so the label shows it before the sender
    // reports.
    guarded([&] { m_pending = JournalSync(m_journal.folder(), m_settings).pendingCount(); });
    showServer();
    refresh();
    // The outcome of this send comes back through the done signal to sent.
    m_sender.send();
}

void JournalWindow::sent(const JournalSender::Outcome& outcome)
{
    // An outcome for a server since changed in the dialog says nothing of the one set now.
    if (outcome.server != m_settings.server) {
        return;
    }
    m_pending = outcome.pending;
    m_serverProblem = outcome.problem;
    // The server store is opened only on an outcome without a problem, and only when it is not
    // already open.
    if (m_serverProblem.isEmpty() && !m_server) {
        try {
            m_server = std::make_unique<JournalStore>(JournalServer::parse(m_settings.server));
        } catch (const AppError& e) {
            m_serverProblem = e.message();
        }
    }
    // A problem reported while the server is open drops back to this till's journal.
    if (!m_serverProblem.isEmpty()) {
        m_server.reset();
    }
    showServer();
    refresh();
}

void JournalWindow::lostServer(const QString& reason)
{
    m_server.reset();
    m_serverProblem = reason;
    showServer();
}

void JournalWindow::showServer()
{
    const QString& url = m_settings.server;
    // The cases are checked in order: no server set, server listed, server unreachable, then still
    // being reached.
    if (url.isEmpty()) {
        lblServer->setText(QStringLiteral("Jurnal komputer ini (tanpa server jurnal)"));
    } else if (m_server) {
        lblServer->setText(QStringLiteral("Jurnal toko di server %1").arg(url));
    } else if (!m_serverProblem.isEmpty()) {
        lblServer->setText(m_serverProblem.simplified() +
                           QStringLiteral("; yang ditampilkan jurnal komputer ini"));
    } else {
        lblServer->setText(QStringLiteral("Menghubungi server jurnal %1...").arg(url));
    }
    lblMenunggu->setText(m_pending > 0 ? QStringLiteral("%1 struk menunggu dikirim ke server").arg(m_pending)
                                       : QString());
    // "Kirim Sekarang" is enabled only when a server is set, since otherwise there is nowhere to
    // send.
    btnKirim->setEnabled(!url.isEmpty());
}

void JournalWindow::sendNow()
{
    m_sender.send();
}

void JournalWindow::editServer()
{
    JournalServerDialog dialog(m_journal.folder(), m_ui, this);
    m_ui.runModal(dialog);
    // Only an accepted dialog reconnects; "Batal" keeps the current server and listing.
    if (dialog.result() == QDialog::Accepted) {
        connectServer();
    }
}
