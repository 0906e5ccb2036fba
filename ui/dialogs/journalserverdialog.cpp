/*
 * Edits the journal server URL and this till's name as JournalSettings keeps them in the folder.
 * The fields start from the saved settings. "Uji Koneksi" tries the trimmed URL through
 * JournalSync and shows the result in lblHasil through say. "Simpan" checks a non-empty URL with
 * JournalServer::parse before saveIn, and closes the dialog accepted only when both succeed.
 */
#include "ui/dialogs/journalserverdialog.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "journal/journalserver.h"
#include "journal/journalsettings.h"
#include "journal/journalsync.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so creating, naming and storing a widget fit
// in one expression.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

JournalServerDialog::JournalServerDialog(const QString& folder, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_ui(ui)
{
    setObjectName(QStringLiteral("JurnalServer"));
    setWindowTitle(QStringLiteral("Server jurnal"));
    const JournalSettings settings = JournalSettings::in(folder);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edServer = named(new QLineEdit(settings.server, this), "edServer");
    edServer->setPlaceholderText(QStringLiteral("postgresql://PENGGUNA@HOST:5432/BASISDATA"));
    // The field is at least 48 'x' wide, so that a typical connection URL shows whole.
    edServer->setMinimumWidth(edServer->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    form->addRow(QStringLiteral("Server:"), edServer);
    edKasir = named(new QLineEdit(settings.kasir, this), "edKasir");
    form->addRow(QStringLiteral("Kasir:"), edKasir);
    layout->addLayout(form);
    auto* hint =
        new QLabel(QStringLiteral("Kosongkan server bila jurnal cukup di komputer ini. Kata sandi tidak "
                                  "disimpan di sini: diambil dari ~/.pgpass atau berkas PGPASSFILE."),
                   this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    lblHasil = named(new QLabel(this), "lblHasil");
    lblHasil->setWordWrap(true);
    lblHasil->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblHasil);

    auto* buttons = new QHBoxLayout;
    btnUji = named(new QPushButton(QStringLiteral("Uji Koneksi"), this), "btnUji");
    connect(btnUji, &QPushButton::clicked, this, &JournalServerDialog::testConnection);
    buttons->addWidget(btnUji);
    buttons->addStretch(1);
    btnSimpan = named(new QPushButton(QStringLiteral("Simpan"), this), "btnSimpan");
    connect(btnSimpan, &QPushButton::clicked, this, &JournalServerDialog::save);
    buttons->addWidget(btnSimpan);
    btnBatal = named(new QPushButton(QStringLiteral("Batal"), this), "btnBatal");
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnBatal);
    layout->addLayout(buttons);
    // Enter in either field presses "Simpan".
    btnSimpan->setDefault(true);
}

void JournalServerDialog::testConnection()
{
    const QString url = edServer->text().trimmed();
    // An empty server is a valid setting, meaning the journal stays local. There is nothing to
    // connect to, so the method only says so.
    if (url.isEmpty()) {
        say(QStringLiteral("Tanpa server: jurnal hanya di komputer ini"));
        return;
    }
    say(QStringLiteral("Menghubungi %1...").arg(url));
    // The test below blocks the event loop. Without this immediate repaint, the "Menghubungi" text
    // would not show until the attempt had already ended.
    lblHasil->repaint();
    // A server that does not answer holds the dialog for the connect timeout at most.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        JournalSync::testConnection(url);
        say(QStringLiteral("Koneksi berhasil: %1").arg(url));
    } catch (const AppError& e) {
        // The reason from AppError is shown collapsed to one line by simplified, and it may still
        // wrap in the label.
        say(e.message().simplified());
    }
    QApplication::restoreOverrideCursor();
}

void JournalServerDialog::say(const QString& text)
{
    lblHasil->setText(text);
    // A long reason wraps: the dialog grows to show it whole.
    adjustSize();
}

void JournalServerDialog::save()
{
    // Both fields are trimmed, so spaces typed around them never reach the ini.
    const JournalSettings settings{edServer->text().trimmed(), edKasir->text().trimmed()};
    try {
        // An empty server skips the check. A malformed URL makes parse throw before saveIn, so the
        // ini keeps its previous values.
        if (!settings.server.isEmpty()) {
            JournalServer::parse(settings.server);
        }
        settings.saveIn(m_folder);
    } catch (const AppError& e) {
        // On failure the dialog stays open with the user's edits, so they can be corrected and
        // saved again.
        m_ui.error(this, e.message());
        return;
    }
    accept();
}
