/*
 * TFormMain is the main window: it builds its controls and menus, moves a whole ReceiptDocument
 * between the widgets and the data, print and journal commands, and keeps the settings, tabulation
 * layout, logo and chosen printer those commands share. Document reads every memo, grid cell and
 * field; showDocument writes the same set back. Construction ends in FormCreate, and the first
 * show runs FormShow, which reads cfg.dat and tabulasi.txt, opens the start file and restores the
 * printer. The menu and button handlers connected here run inside an error guard, so a thrown
 * error ends in the error box.
 */
#include "ui/mainwindow/main.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/appfolder.h"
#include "core/nextreceipt.h"
#include "core/printerprofile.h"
#include "interaction/interaction.h"
#include "rawprint/picture.h"
#include "ui/commands/changelogocommand.h"
#include "ui/commands/chooseprintercommand.h"
#include "ui/commands/journalsender.h"
#include "ui/commands/opendatacommand.h"
#include "ui/commands/paperpreviewcommand.h"
#include "ui/commands/printerprofilecommand.h"
#include "ui/commands/printflow.h"
#include "ui/commands/savedatacommand.h"
#include "ui/errorbox.h"
#include "ui/mainwindow/amountpaidfield.h"
#include "ui/mainwindow/itemtable.h"
#include "ui/mainwindow/labellededit.h"
#include "ui/mainwindow/positioning.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// A memo's lines as a text box counts them: a final line break adds no empty line.
QStringList memoLines(const QPlainTextEdit* memo)
{
    // Example: "a\nb\n" splits to a, b and an empty string, and the empty end is dropped; an empty
    // memo gives no lines.
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void setMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    // A trailing empty line needs one more break, or it would read back as no line.
    const bool emptyLast = !lines.isEmpty() && lines.constLast().isEmpty();
    // Example: lines a and an empty one give "a\n\n", which memoLines reads back as a and an empty
    // line.
    memo->setPlainText(lines.join(QLatin1Char('\n')) + (emptyLast ? QStringLiteral("\n") : QString()));
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell never given an item reads as empty text.
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
    } else {
        // The grid takes ownership of the new item.
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

} // namespace

// A null printer service or empty report factory is replaced by a default one, and the print flow
// is built on the service finally held.
TFormMain::TFormMain(const QString& appFolder, Interaction& ui, std::unique_ptr<PrinterService> printer,
                     ReportCommandsFactory reports, QWidget* parent)
    : QMainWindow(parent), m_appFolder(appFolder), m_ui(ui),
      m_printer(printer ? std::move(printer) : std::make_unique<PrinterService>()),
      m_reportFactory(reports ? std::move(reports) : moduleBesideProgram()),
      m_print(std::make_unique<PrintFlow>(ui, this, appFolder, *m_printer))
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Kertapos 22.0"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kertapos.png")));
    createControls();
    createMenus();
    fitContentToScreen();
    createItemPopupMenu();
    orderTabs();
    PageControl1->setFocus();
    // The built-in icon is the logo until FormCreate or a data file loads another.
    setLogo(QImage(QStringLiteral(":/icons/kertapos.png")));
    connectMenus();
    connectItemEditing();

    // The client area is 505x540; the menu bar sits above it.
    resize(505, 540 + menuBar()->sizeHint().height());
    move(311, 126);
    // FormCreate runs guarded, so a failure there shows the error box and the window is still
    // built.
    StandardErrorBox::guard(m_ui, [this] { FormCreate(); });
}

TFormMain::~TFormMain() = default;

ReceiptDocument TFormMain::Document() const
{
    ReceiptDocument doc;
    doc.Title = memoLines(memoTitle);
    doc.Header = memoLines(memoHeader);
    doc.Nota = memoLines(memoNota);
    // Every grid row and every column go in, the hidden ones from TotalCalc on included; grid row
    // 0 becomes the first item.
    for (int r = 0; r < sgridData->rowCount(); ++r) {
        ItemRow row;
        for (int c = 0; c < ItemRow::ColumnCount; ++c) {
            row[c] = cellText(sgridData, r, c);
        }
        doc.Items.append(row);
    }
    doc.SubTotal = ledTotal->text();
    doc.Bayar = ledBayar->text();
    doc.CashBank = ledCashBank->text();
    doc.Kembali = ledKembali->text();
    doc.Footer = memoLines(memoFooter);
    doc.FileLogo = edFileLogo->text();
    doc.FileDesain = edFileDesain->text();
    doc.PrintLogoRAW = cbxPrintLogoRAW->isChecked();
    return doc;
}

void TFormMain::showDocument(const ReceiptDocument& doc)
{
    setMemoLines(memoTitle, doc.Title);
    setMemoLines(memoHeader, doc.Header);
    setMemoLines(memoNota, doc.Nota);
    // The grid takes the document's row count, so rows beyond it are removed and every remaining
    // cell is rewritten.
    sgridData->setRowCount(doc.Items.size());
    for (int r = 0; r < doc.Items.size(); ++r) {
        for (int c = 0; c < ItemRow::ColumnCount; ++c) {
            setCellText(sgridData, r, c, doc.Items[r][c]);
        }
    }
    ledTotal->setText(doc.SubTotal);
    ledBayar->setText(doc.Bayar);
    ledCashBank->setText(doc.CashBank);
    ledKembali->setText(doc.Kembali);
    setMemoLines(memoFooter, doc.Footer);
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
    // Any other page in front, the one the logo command switches to included, means no body mode.
    return front == TabSheet2 ? BodyMode::Tabulasi : BodyMode::None;
}

void TFormMain::SimpanData(const QString& path)
{
    SaveDataCommand(m_ui, this, m_appFolder).save(Document(), path);
}

void TFormMain::BukaData(const QString& path)
{
    // doc starts as what is on screen and the read fills it in; it is shown whole only when read
    // returns true, and otherwise the screen keeps what onLogoLine last showed.
    ReceiptDocument doc = Document();
    // Shown before the picture loads, so a picture that fails leaves what was read so far on screen.
    const auto onLogoLine = [this](ReceiptDocument& sofar) {
        showDocument(sofar);
        loadLogoFromDataFile(sofar.FileLogo);
        PosisikanData();
    };
    if (OpenDataCommand(m_ui, this, m_appFolder).read(path, doc, onLogoLine)) {
        showDocument(doc);
    }
}

void TFormMain::PosisikanData()
{
    // Pages share one size, and only the page in front is kept at it by the tab widget.
    const QSize page = PageControl1->currentWidget()->size();
    Image1->move(centeredPosition(page, Image1->size()));
    QList<int> others;
    for (int c : {ItemRow::Nomor, ItemRow::Harga, ItemRow::Jml, ItemRow::Pot, ItemRow::Total}) {
        others << sgridData->columnWidth(c);
    }
    // The description column gets the width descriptionColumnWidth derives from the page width and
    // the five other columns.
    sgridData->setColumnWidth(ItemRow::Deskripsi, descriptionColumnWidth(page.width(), others));
}

void TFormMain::PrintDataRaw(const QString& paper)
{
    // paper is "58" or "80" from the two raw print menus.
    m_print->printRaw(Document(), Mode(), m_layout, m_logo, m_settings, rawPrinterName(), paper);
}

void TFormMain::strukBaru(const QDate& today)
{
    m_itemTable->clear();
    // ledCashBank keeps its text; ledTotal, ledBayar and ledKembali are emptied.
    for (QLineEdit* emptied : {ledTotal, ledBayar, ledKembali}) {
        emptied->clear();
    }
    // The header is rewritten from itself and today's date by nextReceiptHeader.
    setMemoLines(memoHeader, nextReceiptHeader(memoLines(memoHeader), today));
}

void TFormMain::FormCreate()
{
    // One empty row in grid row 0, the columns Nomor to Total given items so they read back as
    // empty.
    sgridData->setRowCount(1);
    for (int c = ItemRow::Nomor; c <= ItemRow::Total; ++c) {
        setCellText(sgridData, 0, c, QString());
    }
    // Columns from TotalCalc to the last are hidden from the user but still read and written by
    // Document and showDocument.
    for (int c = ItemRow::TotalCalc; c < ItemRow::ColumnCount; ++c) {
        sgridData->setColumnHidden(c, true);
    }
    for (QLineEdit* emptied : {ledKembali, ledTotal, ledBayar}) {
        emptied->clear();
    }
    // Without a default logo the built-in icon stays the logo.
    const QString logo = AppFiles(m_appFolder).defaultLogo();
    if (!logo.isEmpty()) {
        setLogo(loadPicture(logo));
    }
}

void TFormMain::FormShow()
{
    // A missing cfg.dat or tabulasi.txt stops the show steps, reported like any other reading error.
    const AppFiles files(m_appFolder);
    m_settings = files.settings(WhenMissing::fail);
    showSettings();

    // tabulasi.txt is both shown in Memo1 as read and parsed into the layout that sets captions
    // and payment fields.
    const QStringList tabulasi = files.layoutLines(WhenMissing::fail);
    Memo1->setPlainText(tabulasi.join(QLatin1Char('\n')));
    applyLayout(parseTabulasiLines(tabulasi));

    // The tabulation page is put in front before the start file opens, so the data is placed for
    // that page's size.
    PageControl1->setCurrentWidget(TabSheet2);
    BukaData(m_startFile);
    PosisikanData();
    m_printer->useProfiles(ChoosePrinterCommand::settingsFile(m_appFolder));
    m_printerName = ChoosePrinterCommand(m_ui, this, *m_printer, m_appFolder).restore();
    showPrinter();
    // What an earlier day left unsent goes to the journal server, off the window's thread.
    m_print->sender().send();
}

void TFormMain::FormClose()
{
    // Nothing is saved and nothing is asked; only the report dataset is closed.
    if (m_report) {
        m_report->closeDataSet();
    }
}

void TFormMain::FormResize()
{
    PosisikanData();
}

void TFormMain::connectMenus()
{
    // MenuStrukBaru and MenuPopStrukBaru share one handler, and the two buttons below reuse the
    // menus' print handlers.
    const std::pair<QAction*, void (TFormMain::*)()> handlers[] = {
        {MenuGantiGambarLogo, &TFormMain::MenuGantiGambarLogoClick},
        {MenuBukaData, &TFormMain::MenuBukaDataClick},
        {MenuSimpanData, &TFormMain::MenuSimpanDataClick},
        {MenuSimpanDatasebagaiTemplateBaru, &TFormMain::MenuSimpanDatasebagaiTemplateBaruClick},
        {MenuStrukBaru, &TFormMain::menuStrukBaruClick},
        {MenuPopStrukBaru, &TFormMain::menuStrukBaruClick},
        {MenuJurnalCetak, &TFormMain::menuJurnalCetakClick},
        {MenuKeluar, &TFormMain::MenuKeluarClick},
        {MenuAbout, &TFormMain::MenuAboutClick},
        {MenuCetakRaw32CHR, &TFormMain::MenuCetakRaw32CHRClick},
        {MenuCetakRaw42CHR, &TFormMain::MenuCetakRaw42CHRClick},
        {MenuPrinter, &TFormMain::MenuPrinterClick},
        {MenuProfilPrinter, &TFormMain::menuProfilPrinterClick},
        {MenuItemAutoCutter, &TFormMain::MenuItemAutoCutterClick},
        {MenuPratinjauKertas, &TFormMain::menuPratinjauKertasClick},
        {MenuPraCetak, &TFormMain::MenuPraCetakClick},
        {MenuPraCetakdariDesain, &TFormMain::MenuPraCetakdariDesainClick},
        {MenuSesuaikanDesainPraCetak, &TFormMain::MenuSesuaikanDesainPraCetakClick},
        {MenuPopTambah, &TFormMain::MenuPopTambahClick},
        {MenuPopHapus, &TFormMain::MenuPopHapusClick},
        {MenuPopReset, &TFormMain::MenuPopResetClick},
    };
    for (const auto& [action, handler] : handlers) {
        // Each handler goes through Guarded, so an error it throws ends in the error box.
        connect(action, &QAction::triggered, this, Guarded(handler));
    }
    connect(bbtnPraCetak, &QPushButton::clicked, this, Guarded(&TFormMain::MenuPraCetakClick));
    connect(bbtnPratinjauKertas, &QPushButton::clicked, this, Guarded(&TFormMain::menuPratinjauKertasClick));
}

std::function<void()> TFormMain::Guarded(void (TFormMain::*handler)())
{
    // Qt leaves an exception thrown through a slot undefined: it ends in the error box here.
    return [this, handler] { StandardErrorBox::guard(m_ui, [this, handler] { (this->*handler)(); }); };
}

void TFormMain::MenuGantiGambarLogoClick()
{
    // The logo page comes to front before the dialog, so the chosen picture shows where it is
    // placed.
    PageControl1->setCurrentWidget(TabSheet3);
    // Loaded before FileLogo changes, so a picture that fails keeps both the old picture and its path.
    if (const auto chosen = ChangeLogoCommand(m_ui, this).run()) {
        edFileLogo->setText(chosen->path);
        setLogo(chosen->picture);
        // setLogo resized the picture label to the new picture, so it is centred again.
        PosisikanData();
    }
}

void TFormMain::MenuBukaDataClick()
{
    const QString path = OpenDataCommand(m_ui, this, m_appFolder).ask();
    if (!path.isEmpty()) {
        BukaData(path);
    }
}

void TFormMain::MenuSimpanDataClick()
{
    // An empty path is passed; SaveDataCommand decides where that saves.
    SimpanData(QString());
}

void TFormMain::MenuSimpanDatasebagaiTemplateBaruClick()
{
    SaveDataCommand(m_ui, this, m_appFolder).saveAs(Document());
}

void TFormMain::menuStrukBaruClick()
{
    strukBaru(QDate::currentDate());
}

void TFormMain::MenuKeluarClick()
{
    close();
}

void TFormMain::MenuAboutClick()
{
    m_ui.information(this,
                     QStringList{QStringLiteral("Kertapos 22.0 - Aplikasi Struk Kasir"), QString(),
                                 QStringLiteral("Adalah aplikasi/alat pencetak struk kasir penjualan. "),
                                 QStringLiteral("Dikhususkan bagi yang memerlukan cetak struk "),
                                 QStringLiteral("untuk melengkapi penjualan tanpa harus terikat "),
                                 QStringLiteral("dengan software POS (Point Of Sales) terintegrasi.")}
                         .join(QLatin1Char('\n')));
}

void TFormMain::MenuCetakRaw32CHRClick()
{
    // Paper "58" for the 32-character menu; the 42-character one passes "80".
    PrintDataRaw(QStringLiteral("58"));
}

void TFormMain::MenuCetakRaw42CHRClick()
{
    PrintDataRaw(QStringLiteral("80"));
}

void TFormMain::MenuPrinterClick()
{
    // choose gives no value when nothing was chosen, and the printer then stays as it was.
    if (const auto chosen = ChoosePrinterCommand(m_ui, this, *m_printer, m_appFolder).choose(m_printerName)) {
        m_printerName = *chosen;
        showPrinter();
    }
}

void TFormMain::menuProfilPrinterClick()
{
    PrinterProfileCommand(m_ui, this, *m_printer, rawPrinterName(), m_appFolder, m_logo).run();
}

void TFormMain::MenuItemAutoCutterClick()
{
    // The check mark follows the setting, which keeps its new state even when cfg.dat cannot be written.
    const auto showSetting = qScopeGuard([this] { showSettings(); });
    // The scope guard calls showSettings on the way out even when switchAutoCutter throws, before
    // Guarded's error box shows.
    switchAutoCutter(m_settings, m_appFolder);
}

void TFormMain::menuPratinjauKertasClick()
{
    const QString printer = rawPrinterName();
    // The paper preview uses the profile resolved for the current raw printer name.
    PaperPreviewCommand(m_ui, this)
        .show(Document(), Mode(), m_layout, m_logo, m_settings, m_printer->resolve(printer).profile, printer);
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // m_shown makes FormShow run on the first show only, not each time the window is shown again.
    if (!m_shown) {
        m_shown = true;
        // Reported here, so the window still finishes showing after a failed step.
        StandardErrorBox::guard(m_ui, [this] { FormShow(); });
        // Again after a failed show step, which would leave the data placed for the unlaid page.
        StandardErrorBox::guard(m_ui, [this] { PosisikanData(); });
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
    // Every resize places the logo and description column again for the new page size.
    FormResize();
}

void TFormMain::setLogo(const QImage& picture)
{
    // m_logo keeps the picture for raw printing, the preview and the printer profile command; the
    // label is resized to the picture, not scaled.
    m_logo = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->resize(picture.size());
}

void TFormMain::loadLogoFromDataFile(const QString& fileLogo)
{
    // Example: an empty or missing FileLogo falls back to the default logo; with no default
    // either, the current picture stays.
    const QString found = QFileInfo(fileLogo).isFile() ? fileLogo : AppFiles(m_appFolder).defaultLogo();
    if (!found.isEmpty()) {
        setLogo(loadPicture(found));
    }
}

void TFormMain::showSettings()
{
    MemoSeting->setPlainText(m_settings.Lines.join(QLatin1Char('\n')));
    MenuItemAutoCutter->setChecked(m_settings.AutoCutter);
}

void TFormMain::showPrinter()
{
    // With no printer chosen the menu reads just "Printer=".
    MenuPrinter->setText(QStringLiteral("Printer=") + m_printerName);
}

void TFormMain::applyLayout(const TabulasiLayout& layout)
{
    m_layout = layout;
    for (int c = 0; c < layout.Captions.size(); ++c) {
        // Captions fill the header from column 0, as many as the layout gives.
        sgridData->horizontalHeaderItem(c)->setText(layout.Captions[c]);
    }
    const QList<LabelledEdit*> edits = paymentEdits();
    for (int f = 0; f < edits.size(); ++f) {
        // Labels and flags go by position in the order paymentEdits returns; a missing label reads
        // as empty text.
        edits[f]->editLabel()->setText(layout.PaymentLabels.value(f));
        edits[f]->setVisible(layout.PaymentShown[static_cast<size_t>(f)]);
    }
}

QList<LabelledEdit*> TFormMain::paymentEdits() const
{
    // The order here is the order of the layout's payment labels and shown flags.
    return {ledTotal, ledBayar, ledCashBank, ledKembali};
}
