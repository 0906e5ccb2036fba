#pragma once

#include "core/receiptdocument.h"
#include "core/receipttotals.h"
#include "rawprint/printerservice.h"
#include "ui/reportloader.h"

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

class AmountPaidField;
class PrintFlow;
struct JournalEntry;
class Interaction;
class ItemTable;
class LabelledEdit;
class QAction;
class QCheckBox;
class QDate;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;

// The one window: it builds and owns its controls (reached by object name), and its handlers
// hand each command to a command object. The item table keeps the captions in its horizontal
// header, so table row r holds item row r + 1.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    // ui: every box and dialog goes through it. printer: null takes the system's. reports: how the
    // report commands are created on first use; empty loads the module beside the program.
    TFormMain(const QString& appFolder, Interaction& ui, std::unique_ptr<PrinterService> printer = nullptr,
              ReportCommandsFactory reports = {}, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The receipt exactly as the controls show it, and back.
    ReceiptDocument Document() const;
    void showDocument(const ReceiptDocument& doc);
    BodyMode Mode() const;
    QImage Logo() const { return m_logo; }
    const AppSettings& settings() const { return m_settings; }
    const TabulasiLayout& tabulasiLayout() const { return m_layout; }

    void SimpanData(const QString& path);
    void BukaData(const QString& path);
    // The receipt that start-up opens instead of defdata.str (a file named on the command line).
    void setStartFile(const QString& path) { m_startFile = path; }
    void PosisikanData();
    void PrintDataRaw(const QString& paper);
    // The next sale on the same receipt: empty items and amounts, the header's number one up and
    // its date today. Nothing is saved.
    void strukBaru(const QDate& today);
    void HitungSubItem(int Rec);
    void HitungSubTotal();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Window events.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();

    // Menu handlers.
    void MenuGantiGambarLogoClick();
    void MenuBukaDataClick();
    void MenuSimpanDataClick();
    void MenuSimpanDatasebagaiTemplateBaruClick();
    void menuStrukBaruClick();
    void menuJurnalCetakClick();
    void MenuKeluarClick();
    void MenuAboutClick();
    void MenuCetakRaw32CHRClick();
    void MenuCetakRaw42CHRClick();
    void MenuPrinterClick();
    void menuProfilPrinterClick();
    void MenuItemAutoCutterClick();
    void menuPratinjauKertasClick();
    void MenuPraCetakClick();
    void MenuPraCetakdariDesainClick();
    void MenuSesuaikanDesainPraCetakClick();

    // Item table and amount-paid field.
    void sgridDataKeyPress(QChar& Key);
    void sgridDataKeyUp(int Key);
    void sgridDataPrepareCanvas(int aCol, int aRow, Qt::Alignment& alignment);
    void MenuPopTambahClick();
    void MenuPopHapusClick();
    void MenuPopResetClick();
    void ledBayarKeyPress(QChar& Key);
    void ledBayarKeyUp(int Key);
    void ledBayarExit();

    void createControls();
    QWidget* createPageControl();
    QWidget* createTabulasiPage();
    QWidget* createLogoPage();
    QWidget* createMediaPage();
    void createMenus();
    void fitContentToScreen();
    void createItemPopupMenu();
    void orderTabs();
    void connectMenus();
    // handler, its errors shown in the standard error box.
    std::function<void()> Guarded(void (TFormMain::*handler)());
    void connectItemEditing();

    void setLogo(const QImage& picture);
    void loadLogoFromDataFile(const QString& fileLogo);
    void showSettings();
    void showPrinter();
    // The printer the raw commands print on: the one chosen, or the system's default at start; empty
    // before the window has shown.
    QString rawPrinterName() const { return m_printerName; }
    void applyLayout(const TabulasiLayout& layout);
    QList<LabelledEdit*> paymentEdits() const;
    ReportCommandSet& report();
    // The journal window's commands on one entry.
    void bukaJurnal(const JournalEntry& entry);
    // Prints original again (the first print, not a copy of it), from whichever till printed it.
    void cetakUlang(const JournalEntry& original);

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPlainTextEdit* memoTitle;
    QPlainTextEdit* memoHeader;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QPlainTextEdit* memoNota;
    QTableWidget* sgridData;
    QWidget* pnTabulaiSubTotal;
    QWidget* pnTabulasiSubTotalItem;
    QPlainTextEdit* Memo1;
    LabelledEdit* ledTotal;
    LabelledEdit* ledBayar;
    LabelledEdit* ledCashBank;
    LabelledEdit* ledKembali;
    QPlainTextEdit* memoFooter;
    QCheckBox* cbxPrintLogoRAW;
    QLabel* Image1;
    QLineEdit* edFileLogo;
    QLineEdit* edFileDesain;
    QScrollArea* ScrollIsi;
    QWidget* Panel1;
    QPushButton* bbtnPraCetak;
    QPushButton* bbtnPratinjauKertas;
    QPlainTextEdit* MemoSeting;

    QMenu* MenuFile;
    QAction* MenuGantiGambarLogo;
    QAction* MenuBukaData;
    QAction* MenuSimpanData;
    QAction* MenuSimpanDatasebagaiTemplateBaru;
    QAction* MenuStrukBaru;
    QAction* MenuJurnalCetak;
    QAction* MenuKeluar;
    QMenu* MenuCetak;
    QAction* MenuItem1;
    QAction* MenuPraCetak;
    QAction* MenuPraCetakdariDesain;
    QAction* MenuSesuaikanDesainPraCetak;
    QAction* MenuItem2;
    QAction* MenuPrinter;
    QAction* MenuProfilPrinter;
    QAction* MenuCetakRaw32CHR;
    QAction* MenuCetakRaw42CHR;
    QAction* MenuPratinjauKertas;
    QAction* MenuItemAutoCutter;
    QMenu* MenuBantuan;
    QAction* MenuAbout;

    QMenu* PopupMenu1;
    QAction* MenuPopTambah;
    QAction* MenuPopHapus;
    QAction* MenuPopReset;
    QAction* MenuPopStrukBaru;

    QString m_appFolder;
    Interaction& m_ui;
    std::unique_ptr<PrinterService> m_printer;
    ReportCommandsFactory m_reportFactory;
    std::unique_ptr<PrintFlow> m_print;
    // The printer the Printer menu chose, the system's default until then.
    QString m_printerName;
    QImage m_logo;
    AppSettings m_settings;
    TabulasiLayout m_layout;
    bool m_shown = false;
    QString m_startFile;
    std::unique_ptr<ReportCommandSet> m_report;
    ReceiptTotals m_totals;
    std::unique_ptr<ItemTable> m_itemTable;
    std::unique_ptr<AmountPaidField> m_amountPaid;
};
