#include "main.h"

#include "amountpaidfield.h"
#include "appfolder.h"
#include "datafile.h"
#include "errorbox.h"
#include "itemtable.h"
#include "labellededit.h"
#include "messagebox.h"
#include "picture.h"
#include "positioning.h"
#include "printerservice.h"
#include "printraw.h"
#include "rawlayout.h"
#include "reportcommands.h"
#include "reportinteraction.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>

// The pictures live in this library's resources, which a static link must register.
static void InitResources()
{
    Q_INIT_RESOURCE(kertapos);
}

namespace {

const FileDialog::Filter DataFilter{QStringLiteral("Struk Data File (*.str)"), QStringLiteral("*.str")};

// A memo's lines as a text box counts them: a final line break adds no empty line.
QStringList MemoLines(const QPlainTextEdit* memo)
{
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    // A trailing empty line needs one more break, or it would read back as no line.
    const bool emptyLast = !lines.isEmpty() && lines.constLast().isEmpty();
    memo->setPlainText(lines.join(QLatin1Char('\n')) + (emptyLast ? QStringLiteral("\n") : QString()));
}

QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

} // namespace

TFormMain::TFormMain(const QString& appFolder, std::unique_ptr<PrinterService> printer, QWidget* parent)
    : QMainWindow(parent), OpenDialogData(QStringLiteral("OpenDialogData"), FileDialog::Open, {DataFilter}),
      SaveDialogData(QStringLiteral("SaveDialogData"), FileDialog::Save, {DataFilter}, QStringLiteral(".str"),
                     QStringLiteral("Data Struk Baru")),
      OpenDialogPictureLogo(
          QStringLiteral("OpenDialogPictureLogo"), FileDialog::OpenPicture,
          {{QStringLiteral("Graphic (*.png;*.bmp;*.jpg)"), QStringLiteral("*.png;*.bmp;*.jpg")},
           {QStringLiteral("Portable Network Graphic (*.png)"), QStringLiteral("*.png")},
           {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")},
           {QStringLiteral("Joint Picture Expert Group (*.jpg)"), QStringLiteral("*.jpg")}}),
      OpenDialogDesainCetak(QStringLiteral("OpenDialogDesainCetak"), FileDialog::Open,
                            {{QStringLiteral(" File Desain Struk (.*lrf)"), QStringLiteral("*.lrf")}},
                            QStringLiteral(".lrf")),
      m_appFolder(appFolder), m_printer(printer ? std::move(printer) : std::make_unique<PrinterService>())
{
    InitResources();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Kertapos 22.0"));
    CreateControls();
    CreateMenus();
    CreatePopupMenu();
    SetTabOrder();
    PageControl1->setFocus();
    SetLogo(QImage(QStringLiteral(":/icons/kertapos.png")));

    connect(MenuGantiGambarLogo, &QAction::triggered, this, &TFormMain::MenuGantiGambarLogoClick);
    connect(MenuBukaData, &QAction::triggered, this, &TFormMain::MenuBukaDataClick);
    connect(MenuSimpanData, &QAction::triggered, this, &TFormMain::MenuSimpanDataClick);
    connect(MenuSimpanDatasebagaiTemplateBaru, &QAction::triggered, this,
            &TFormMain::MenuSimpanDatasebagaiTemplateBaruClick);
    connect(MenuKeluar, &QAction::triggered, this, &TFormMain::MenuKeluarClick);
    connect(MenuAbout, &QAction::triggered, this, &TFormMain::MenuAboutClick);
    connect(MenuCetakRaw32CHR, &QAction::triggered, this, &TFormMain::MenuCetakRaw32CHRClick);
    connect(MenuCetakRaw42CHR, &QAction::triggered, this, &TFormMain::MenuCetakRaw42CHRClick);
    connect(MenuPrinter, &QAction::triggered, this, &TFormMain::MenuPrinterClick);
    connect(MenuItemAutoCutter, &QAction::triggered, this, &TFormMain::MenuItemAutoCutterClick);
    ConnectItemEditing();
    ConnectReportCommands();

    // The client area is 505x540; the menu bar sits above it.
    resize(505, 540 + menuBar()->sizeHint().height());
    move(311, 126);
    StandardErrorBox::guard([this] { FormCreate(); });
}

TFormMain::~TFormMain() = default;

ReceiptDocument TFormMain::Document() const
{
    ReceiptDocument doc;
    doc.Title = MemoLines(memoTitle);
    doc.Header = MemoLines(memoHeader);
    doc.Nota = MemoLines(memoNota);
    for (int r = 0; r < sgridData->rowCount(); ++r) {
        ItemRow row;
        for (int c = 0; c < ItemRow::ColumnCount; ++c) {
            row[c] = CellText(sgridData, r, c);
        }
        doc.Items.append(row);
    }
    doc.SubTotal = ledTotal->text();
    doc.Bayar = ledBayar->text();
    doc.CashBank = ledCashBank->text();
    doc.Kembali = ledKembali->text();
    doc.Footer = MemoLines(memoFooter);
    doc.FileLogo = edFileLogo->text();
    doc.FileDesain = edFileDesain->text();
    doc.PrintLogoRAW = cbxPrintLogoRAW->isChecked();
    return doc;
}

void TFormMain::ShowDocument(const ReceiptDocument& doc)
{
    SetMemoLines(memoTitle, doc.Title);
    SetMemoLines(memoHeader, doc.Header);
    SetMemoLines(memoNota, doc.Nota);
    sgridData->setRowCount(doc.Items.size());
    for (int r = 0; r < doc.Items.size(); ++r) {
        for (int c = 0; c < ItemRow::ColumnCount; ++c) {
            SetCellText(sgridData, r, c, doc.Items[r][c]);
        }
    }
    ledTotal->setText(doc.SubTotal);
    ledBayar->setText(doc.Bayar);
    ledCashBank->setText(doc.CashBank);
    ledKembali->setText(doc.Kembali);
    SetMemoLines(memoFooter, doc.Footer);
    edFileLogo->setText(doc.FileLogo);
    edFileDesain->setText(doc.FileDesain);
    cbxPrintLogoRAW->setChecked(doc.PrintLogoRAW);
}

BodyMode TFormMain::Mode() const
{
    const QWidget* front = PageControl1->currentWidget();
    if (front == TabSheet1) {
        return BodyMode::Bebas;
    }
    return front == TabSheet2 ? BodyMode::Tabulasi : BodyMode::None;
}

void TFormMain::SimpanData(const QString& path)
{
    const QString file = path.isEmpty() ? DefaultDataFile(m_appFolder) : path;
    QString reason;
    if (WriteDataFile(file, Document(), &reason)) {
        MessageBox::information(this, QStringLiteral("Seting aplikasi telah diterapkan"));
    } else {
        MessageBox::error(this,
                          QStringLiteral("Terjadi kegagalan saat menerapkan seting, silahkan coba lagi.\n"
                                         "Tidak dapat menulis berkas %1: %2")
                              .arg(file, reason));
    }
}

void TFormMain::BukaData(const QString& path)
{
    const QString file = path.isEmpty() ? DefaultDataFile(m_appFolder) : path;
    ReceiptDocument doc = Document();
    // Shown before the picture loads, so a picture that fails leaves what was read so far on screen.
    const auto onLogoLine = [this](ReceiptDocument& sofar) {
        ShowDocument(sofar);
        LoadLogoFromDataFile(sofar.FileLogo);
        PosisikanData();
    };
    QString error;
    if (ReadDataFile(file, m_appFolder, doc, onLogoLine, &error) == DataFileOutcome::SampleNotCreated) {
        MessageBox::error(this, QStringLiteral("Terjadi kendala seting..\n%1").arg(error));
        return;
    }
    ShowDocument(doc);
}

void TFormMain::PosisikanData()
{
    // Pages share one size, and only the page in front is kept at it by the tab widget.
    const QSize page = PageControl1->currentWidget()->size();
    Image1->move(CenteredPosition(page, Image1->size()));
    QList<int> others;
    for (int c : {ItemRow::Nomor, ItemRow::Harga, ItemRow::Jml, ItemRow::Pot, ItemRow::Total}) {
        others << sgridData->columnWidth(c);
    }
    sgridData->setColumnWidth(ItemRow::Deskripsi, DescriptionColumnWidth(page.width(), others));
}

void TFormMain::PrintDataRaw(const QString& paper)
{
    const BodyMode mode = Mode();
    if (mode == BodyMode::None) {
        MessageBox::warning(this, QStringLiteral("Peringatan"),
                            QStringLiteral("Silahkan pilih mode pilihan Bebas atau Tabulasi"));
        return;
    }
    const ReceiptDocument doc = Document();
    const QList<QByteArray> lines = RawReceiptLines(doc, mode, m_layout, paper);
    const QString printerName = MenuPrinter->text().remove(QStringLiteral("Printer="));
    PrintRawReceipt(*m_printer, printerName, lines, doc.PrintLogoRAW ? &m_logo : nullptr,
                    m_settings.AutoCutter, paper);
}

void TFormMain::FormCreate()
{
    sgridData->setRowCount(1);
    for (int c = ItemRow::Nomor; c <= ItemRow::Total; ++c) {
        SetCellText(sgridData, 0, c, QString());
    }
    for (int c = ItemRow::TotalCalc; c < ItemRow::ColumnCount; ++c) {
        sgridData->setColumnHidden(c, true);
    }
    for (QLineEdit* emptied : {ledKembali, ledTotal, ledBayar}) {
        emptied->clear();
    }
    const QString logo = FirstExistingFile(DefaultLogoFiles(m_appFolder));
    if (!logo.isEmpty()) {
        SetLogo(LoadPicture(logo));
    }
}

void TFormMain::FormShow()
{
    m_settings = ParseCfgLines(ReadLineFile(AppFilePath(m_appFolder, {QStringLiteral("cfg.dat")})));
    ShowSettings();

    const QStringList tabulasi = ReadLineFile(AppFilePath(m_appFolder, {QStringLiteral("tabulasi.txt")}));
    Memo1->setPlainText(tabulasi.join(QLatin1Char('\n')));
    ApplyLayout(ParseTabulasiLines(tabulasi));

    PageControl1->setCurrentWidget(TabSheet2);
    BukaData(m_startFile);
    PosisikanData();
    MenuPrinter->setText(QStringLiteral("Printer=") + m_printer->PrinterName());
}

void TFormMain::FormClose()
{
    // Nothing is saved and nothing is asked; only the report dataset is closed.
    Report().CloseDataSet();
}

void TFormMain::FormResize()
{
    PosisikanData();
}

void TFormMain::MenuGantiGambarLogoClick()
{
    PageControl1->setCurrentWidget(TabSheet3);
    const QString path = OpenDialogPictureLogo.exec(this);
    if (path.isEmpty()) {
        return;
    }
    // Loaded before FileLogo changes, so a picture that fails keeps both the old picture and its path.
    const QImage picture = LoadPicture(path);
    edFileLogo->setText(path);
    SetLogo(picture);
    PosisikanData();
}

void TFormMain::MenuBukaDataClick()
{
    const QString path = OpenDialogData.exec(this);
    if (!path.isEmpty()) {
        BukaData(path);
    }
}

void TFormMain::MenuSimpanDataClick()
{
    SimpanData(QString());
}

void TFormMain::MenuSimpanDatasebagaiTemplateBaruClick()
{
    const QString path = SaveDialogData.exec(this);
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo::exists(path) &&
        !MessageBox::confirm(this, QStringLiteral("File dengan nama tersebut sudah ada, akan ditindih?"))) {
        return;
    }
    SimpanData(path);
}

void TFormMain::MenuKeluarClick()
{
    close();
}

void TFormMain::MenuAboutClick()
{
    MessageBox::information(
        this, QStringList{QStringLiteral("Kertapos 22.0 - Aplikasi Struk Kasir"), QString(),
                          QStringLiteral("Adalah aplikasi/alat pencetak struk kasir penjualan. "),
                          QStringLiteral("Dikhususkan bagi yang memerlukan cetak struk "),
                          QStringLiteral("untuk melengkapi penjualan tanpa harus terikat "),
                          QStringLiteral("dengan software POS (Point Of Sales) terintegrasi.")}
                  .join(QLatin1Char('\n')));
}

void TFormMain::MenuCetakRaw32CHRClick()
{
    PrintDataRaw(QStringLiteral("58"));
}

void TFormMain::MenuCetakRaw42CHRClick()
{
    PrintDataRaw(QStringLiteral("80"));
}

void TFormMain::MenuPrinterClick()
{
    if (m_printer->ExecuteDialog(this)) {
        MenuPrinter->setText(QStringLiteral("Printer=") + m_printer->PrinterName());
    }
}

void TFormMain::MenuItemAutoCutterClick()
{
    // The check mark follows the setting, which keeps its new state even when cfg.dat cannot be written.
    const auto showSetting = qScopeGuard([this] { ShowSettings(); });
    SwitchAutoCutter(m_settings, m_appFolder);
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // Reported here, so the window still finishes showing after a failed step.
        StandardErrorBox::guard([this] { FormShow(); });
    }
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TFormMain::SetLogo(const QImage& picture)
{
    m_logo = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->resize(picture.size());
}

void TFormMain::LoadLogoFromDataFile(const QString& fileLogo)
{
    const QString found = FirstExistingFile(QStringList{fileLogo} + DefaultLogoFiles(m_appFolder));
    if (!found.isEmpty()) {
        SetLogo(LoadPicture(found));
    }
}

void TFormMain::ShowSettings()
{
    MemoSeting->setPlainText(m_settings.Lines.join(QLatin1Char('\n')));
    MenuItemAutoCutter->setChecked(m_settings.AutoCutter);
}

void TFormMain::ApplyLayout(const TabulasiLayout& layout)
{
    m_layout = layout;
    for (int c = 0; c < layout.Captions.size(); ++c) {
        sgridData->horizontalHeaderItem(c)->setText(layout.Captions[c]);
    }
    const QList<LabelledEdit*> edits = PaymentEdits();
    for (int f = 0; f < edits.size(); ++f) {
        edits[f]->EditLabel()->setText(layout.PaymentLabels.value(f));
        edits[f]->setVisible(layout.PaymentShown[static_cast<size_t>(f)]);
    }
}

QList<LabelledEdit*> TFormMain::PaymentEdits() const
{
    return {ledTotal, ledBayar, ledCashBank, ledKembali};
}
