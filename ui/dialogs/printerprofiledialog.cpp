#include "ui/dialogs/printerprofiledialog.h"

#include "core/apperror.h"
#include "core/codepage.h"
#include "interaction/interaction.h"
#include "ui/mainwindow/scrollingcontent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using P = PrinterProfile;

enum ConnectionKind
{
    Queue,
    Tcp,
    Device
};

const QString TcpPrefix = QStringLiteral("tcp://");
const QString DevicePrefix = QStringLiteral("/dev/");

template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QComboBox* choices(QWidget* parent, const char* name, const QList<QPair<QString, QVariant>>& items)
{
    auto* box = Named(new QComboBox(parent), name);
    for (const auto& [text, value] : items) {
        box->addItem(text, value);
    }
    return box;
}

void select(QComboBox* box, const QVariant& value)
{
    box->setCurrentIndex(qMax(0, box->findData(value)));
}

// The forms stacked in one column start their fields at one edge.
void alignLabels(const QList<QFormLayout*>& forms)
{
    QList<QWidget*> labels;
    int width = 0;
    for (QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole)) {
                labels.append(item->widget());
                width = qMax(width, item->widget()->sizeHint().width());
            }
        }
    }
    for (QWidget* label : labels) {
        label->setMinimumWidth(width);
    }
}

ConnectionKind kindOf(const QString& connection)
{
    if (connection.startsWith(TcpPrefix)) {
        return Tcp;
    }
    return connection.isEmpty() ? Queue : Device;
}

} // namespace

PrinterProfileDialog::PrinterProfileDialog(Interaction& ui, const QString& printer,
                                           const PrinterProfile& profile, Action save, Action testPrint,
                                           QWidget* parent)
    : QDialog(parent), m_ui(ui), m_printer(printer), m_save(std::move(save)),
      m_testPrint(std::move(testPrint))
{
    setObjectName(QStringLiteral("PrinterProfileDialog"));
    setWindowTitle(QStringLiteral("Printer - %1").arg(printer));
    createControls();
    load(profile);
}

void PrinterProfileDialog::createControls()
{
    cbxKertas = choices(
        this, "cbxKertas",
        {{QStringLiteral("58 mm"), QStringLiteral("58")}, {QStringLiteral("80 mm"), QStringLiteral("80")}});
    cbxKolom = choices(this, "cbxKolom", {{QStringLiteral("42 (bawaan)"), 42}, {QStringLiteral("48"), 48}});
    QList<QPair<QString, QVariant>> pages{{QStringLiteral("UTF-8 apa adanya"), QStringLiteral("utf8")}};
    for (CodePage page : {CodePage::Cp437, CodePage::Cp850, CodePage::Cp858, CodePage::Cp1252,
                          CodePage::Cp866, CodePage::Wpc1252}) {
        pages.append({CodePageText::name(page).toUpper(), CodePageText::name(page)});
    }
    cbxSetKarakter = choices(this, "cbxSetKarakter", pages);
    spnNomorEscT = Named(new QSpinBox(this), "spnNomorEscT");
    spnNomorEscT->setRange(0, 255);
    cbxBatalkanModeCina =
        Named(new QCheckBox(QStringLiteral("Batalkan mode karakter Cina printer (FS .)"), this),
              "cbxBatalkanModeCina");
    cbxGambar = choices(this, "cbxGambar",
                        {{QStringLiteral("GS v 0 (bawaan)"), int(P::Image::GsV0)},
                         {QStringLiteral("ESC * 24 titik (printer lama)"), int(P::Image::EscStar)},
                         {QStringLiteral("GS ( L"), int(P::Image::GsL)},
                         {QStringLiteral("Tanpa gambar"), int(P::Image::None)}});
    cbxPotong = choices(this, "cbxPotong",
                        {{QStringLiteral("GS V B 0 (bawaan)"), int(P::Cut::Classic)},
                         {QStringLiteral("Potong penuh"), int(P::Cut::Full)},
                         {QStringLiteral("Potong sebagian"), int(P::Cut::Partial)},
                         {QStringLiteral("Tidak dipotong"), int(P::Cut::None)}});
    spnUmpan = Named(new QSpinBox(this), "spnUmpan");
    spnUmpan->setRange(0, P::MaxFeedLines);
    spnUmpan->setSuffix(QStringLiteral(" baris"));
    cbxLaci = choices(this, "cbxLaci",
                      {{QStringLiteral("Mati"), int(P::Drawer::Off)},
                       {QStringLiteral("Buka, pulsa pin 2"), int(P::Drawer::Pin2)},
                       {QStringLiteral("Buka, pulsa pin 5"), int(P::Drawer::Pin5)}});
    cbxKodeQr = choices(this, "cbxKodeQr",
                        {{QStringLiteral("Tidak ada"), int(P::Qr::None)},
                         {QStringLiteral("Teks tetap"), int(P::Qr::Text)},
                         {QStringLiteral("QRIS dinamis"), int(P::Qr::QrisDinamis)}});
    edTeksQr = Named(new QLineEdit(this), "edTeksQr");
    edTeksQr->setPlaceholderText(QStringLiteral("misalnya https://toko.example"));
    edQrisStatis = Named(new QLineEdit(this), "edQrisStatis");
    edQrisStatis->setPlaceholderText(QStringLiteral("payload QRIS statis toko: 000201010211..."));
    cbxCaraQr = choices(this, "cbxCaraQr",
                        {{QStringLiteral("Perintah QR printer (GS ( k)"), int(P::QrMode::Native)},
                         {QStringLiteral("Gambar"), int(P::QrMode::Image)}});
    cbxSambungan = choices(this, "cbxSambungan",
                           {{QStringLiteral("Antrean printer"), int(Queue)},
                            {QStringLiteral("TCP langsung (tcp://HOST:PORT)"), int(Tcp)},
                            {QStringLiteral("Perangkat (/dev/...)"), int(Device)}});
    edAlamat = Named(new QLineEdit(this), "edAlamat");
    cbxStatusPrinter = choices(this, "cbxStatusPrinter",
                               {{QStringLiteral("Otomatis (bawaan)"), int(P::StatusQuery::Auto)},
                                {QStringLiteral("Selalu ditanya"), int(P::StatusQuery::Always)},
                                {QStringLiteral("Mati"), int(P::StatusQuery::Off)}});
    cbxStatusPrinter->setToolTip(
        QStringLiteral("Menanyakan keadaan printer (DLE EOT) sebelum dan sesudah struk. Otomatis berhenti "
                       "bertanya pada printer yang tidak pernah menjawab."));

    auto* paper = new QGroupBox(QStringLiteral("Kertas dan huruf"), this);
    auto* paperForm = new QFormLayout(paper);
    paperForm->addRow(QStringLiteral("&Kertas:"), cbxKertas);
    paperForm->addRow(QStringLiteral("Kolom (80 mm):"), cbxKolom);
    paperForm->addRow(QStringLiteral("Set karakter:"), cbxSetKarakter);
    paperForm->addRow(QStringLiteral("Nomor ESC t:"), spnNomorEscT);
    paperForm->addRow(cbxBatalkanModeCina);

    auto* output = new QGroupBox(QStringLiteral("Gambar, potong dan laci"), this);
    auto* outputForm = new QFormLayout(output);
    outputForm->addRow(QStringLiteral("Perintah gambar:"), cbxGambar);
    outputForm->addRow(QStringLiteral("Potong kertas:"), cbxPotong);
    outputForm->addRow(QStringLiteral("Umpan sebelum potong:"), spnUmpan);
    outputForm->addRow(QStringLiteral("Laci kas:"), cbxLaci);

    auto* qr = new QGroupBox(QStringLiteral("Kode QR"), this);
    auto* qrForm = new QFormLayout(qr);
    qrForm->addRow(QStringLiteral("Kode QR:"), cbxKodeQr);
    qrForm->addRow(QStringLiteral("Teks QR:"), edTeksQr);
    qrForm->addRow(QStringLiteral("QRIS statis:"), edQrisStatis);
    qrForm->addRow(QStringLiteral("Cara cetak:"), cbxCaraQr);

    auto* connection = new QGroupBox(QStringLiteral("Sambungan"), this);
    auto* connectionForm = new QFormLayout(connection);
    connectionForm->addRow(QStringLiteral("Sambungan:"), cbxSambungan);
    connectionForm->addRow(QStringLiteral("Alamat:"), edAlamat);
    connectionForm->addRow(QStringLiteral("Status printer:"), cbxStatusPrinter);

    btnCetakUji = Named(new QPushButton(QStringLiteral("Cetak &Uji"), this), "btnCetakUji");
    btnSimpan = Named(new QPushButton(QStringLiteral("&Simpan"), this), "btnSimpan");
    btnBatal = Named(new QPushButton(QStringLiteral("&Batal"), this), "btnBatal");
    btnCetakUji->setAutoDefault(false);
    btnBatal->setAutoDefault(false);
    btnSimpan->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCetakUji);
    buttons->addStretch();
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnBatal);

    alignLabels({paperForm, outputForm});
    alignLabels({qrForm, connectionForm});
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(paper);
    left->addWidget(output);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(qr);
    right->addWidget(connection);
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    auto* fields = new QWidget;
    fields->setLayout(columns);
    columns->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = scrollingContent(fields, this);
    // The whole form while the screen has room for it.
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Named(new QLabel(QStringLiteral("Profil printer \"%1\"").arg(m_printer), this), "lblPrinter"));
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    // Tab goes down the left column, then the right one, then the buttons.
    const QList<QWidget*> order{cbxKertas, cbxKolom,     cbxSetKarakter, spnNomorEscT, cbxBatalkanModeCina,
                                cbxGambar, cbxPotong,    spnUmpan,       cbxLaci,      cbxKodeQr,
                                edTeksQr,  edQrisStatis, cbxCaraQr,      cbxSambungan, edAlamat, cbxStatusPrinter,
                                btnSimpan, btnBatal,     btnCetakUji};
    for (int i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }

    const auto update = [this] { updateFields(); };
    connect(cbxKertas, QOverload<int>::of(&QComboBox::currentIndexChanged), this, update);
    connect(cbxKodeQr, QOverload<int>::of(&QComboBox::currentIndexChanged), this, update);
    connect(cbxSetKarakter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { codePageChanged(); });
    connect(cbxSambungan, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { connectionKindChanged(); });
    connect(btnSimpan, &QPushButton::clicked, this,
            [this] { Run(m_save, QStringLiteral("Profil printer \"%1\" tidak disimpan").arg(m_printer)); });
    connect(btnCetakUji, &QPushButton::clicked, this, [this] {
        Run(m_testPrint, QStringLiteral("Halaman uji tidak dicetak ke printer \"%1\"").arg(m_printer));
    });
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);
}

void PrinterProfileDialog::load(const PrinterProfile& p)
{
    select(cbxKertas, p.paper);
    select(cbxKolom, p.columns80);
    select(cbxSetKarakter, p.codePage ? CodePageText::name(*p.codePage) : QStringLiteral("utf8"));
    spnNomorEscT->setValue(qMax(0, p.escTNumber()));
    cbxBatalkanModeCina->setChecked(p.cancelKanji);
    select(cbxGambar, int(p.image));
    select(cbxPotong, int(p.cut));
    spnUmpan->setValue(p.feedLines);
    select(cbxLaci, int(p.drawer));
    select(cbxKodeQr, int(p.qr));
    edTeksQr->setText(p.qrText);
    edQrisStatis->setText(p.qrisStatic);
    // Payloads are long: their start says what they are.
    edQrisStatis->setCursorPosition(0);
    select(cbxCaraQr, int(p.qrMode));
    select(cbxSambungan, int(kindOf(p.connection)));
    edAlamat->setText(p.connection);
    select(cbxStatusPrinter, int(p.status));
    updateFields();
}

PrinterProfile PrinterProfileDialog::profile() const
{
    PrinterProfile p;
    p.paper = cbxKertas->currentData().toString();
    p.columns80 = cbxKolom->currentData().toInt();
    p.codePage = CodePageText::fromName(cbxSetKarakter->currentData().toString());
    // The page's usual number is kept as "usual", so it follows the page.
    p.codePageNumber = p.codePage && spnNomorEscT->value() != CodePageText::escTNumber(*p.codePage)
                           ? spnNomorEscT->value()
                           : -1;
    p.cancelKanji = cbxBatalkanModeCina->isChecked();
    p.image = P::Image(cbxGambar->currentData().toInt());
    p.cut = P::Cut(cbxPotong->currentData().toInt());
    p.feedLines = spnUmpan->value();
    p.drawer = P::Drawer(cbxLaci->currentData().toInt());
    p.qr = P::Qr(cbxKodeQr->currentData().toInt());
    p.qrText = edTeksQr->text();
    p.qrisStatic = edQrisStatis->text().trimmed();
    p.qrMode = P::QrMode(cbxCaraQr->currentData().toInt());
    p.status = P::StatusQuery(cbxStatusPrinter->currentData().toInt());
    const QString address = edAlamat->text().trimmed();
    switch (ConnectionKind(cbxSambungan->currentData().toInt())) {
    case Queue:
        break;
    case Tcp:
        p.connection = address.startsWith(TcpPrefix) ? address : TcpPrefix + address;
        break;
    case Device:
        p.connection = address;
        break;
    }
    return p;
}

void PrinterProfileDialog::updateFields()
{
    cbxKolom->setEnabled(cbxKertas->currentData().toString() == QLatin1String("80"));
    spnNomorEscT->setEnabled(cbxSetKarakter->currentIndex() > 0);
    // Only a code page is preceded by FS .: UTF-8 text goes with no command at all.
    cbxBatalkanModeCina->setEnabled(cbxSetKarakter->currentIndex() > 0);
    const auto qr = P::Qr(cbxKodeQr->currentData().toInt());
    edTeksQr->setEnabled(qr == P::Qr::Text);
    edQrisStatis->setEnabled(qr == P::Qr::QrisDinamis);
    cbxCaraQr->setEnabled(qr != P::Qr::None);
    edAlamat->setEnabled(cbxSambungan->currentData().toInt() != Queue);
    // Only a printer reached directly can be asked.
    cbxStatusPrinter->setEnabled(cbxSambungan->currentData().toInt() != Queue);
}

void PrinterProfileDialog::codePageChanged()
{
    if (const auto page = CodePageText::fromName(cbxSetKarakter->currentData().toString())) {
        spnNomorEscT->setValue(CodePageText::escTNumber(*page));
    }
    updateFields();
}

void PrinterProfileDialog::connectionKindChanged()
{
    const ConnectionKind kind = ConnectionKind(cbxSambungan->currentData().toInt());
    if (kind != kindOf(edAlamat->text().trimmed())) {
        edAlamat->setText(kind == Tcp      ? TcpPrefix + QStringLiteral("192.168.1.100:9100")
                          : kind == Device ? DevicePrefix + QStringLiteral("usb/lp0")
                                           : QString());
    }
    updateFields();
}

void PrinterProfileDialog::Run(const Action& action, const QString& failure)
{
    try {
        const PrinterProfile p = profile();
        p.validate();
        action(p);
    } catch (const AppError& e) {
        m_ui.error(this, QStringLiteral("%1: %2").arg(failure, e.message()));
        return;
    }
    if (&action == &m_save) {
        accept();
    }
}
