// Builds the controls and menus of the main window.
#include "ui/mainwindow/insertedtextfilter.h"
#include "ui/mainwindow/labellededit.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/scrollingcontent.h"
#include "ui/menustyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Margin in pixels around the scrolling content column and the button foot; fitContentToScreen
// takes it off again for the bottom margin below Panel1.
constexpr int Border = 10;
// Height of the empty strip at the top of every tab page, also reused as the gap above the logo
// page's footnote.
constexpr int TabTopStrip = 11;
// Tooltip shared by memoHeader and memoNota.
const char* const TextHint = "Alamat, Telp, Isi Nota, dan informasi pendukung lainnya";

// Sets the object name and returns the same pointer, so a control is created and named in one
// expression; the window reaches its controls by these names.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A fixed-pitch memo (Courier New, or whatever monospace font the style hint finds) so characters
// line up in columns; Tab moves the focus instead of typing a tab, and each sample string becomes
// one line of the starting text.
QPlainTextEdit* createMemo(const char* name, const QStringList& sample, bool wordWrap, QWidget* parent)
{
    auto* memo = named(new QPlainTextEdit(parent), name);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(12);
    memo->setFont(mono);
    memo->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setTabChangesFocus(true);
    memo->setPlainText(sample.join(QLatin1Char('\n')));
    return memo;
}

// Its height as built, shrinking to two lines when the screen is too low for the whole window.
void setShrinkingHeight(QPlainTextEdit* memo, int height)
{
    memo->setMaximumHeight(height);
    // Two text lines plus the frame and the document margin on both sides, capped at the built
    // height; for example lineSpacing 15, frame 1 and margin 4 give 30 + 2 + 8 = 40, so
    // memoTitle's 65 can shrink to 40.
    memo->setMinimumHeight(qMin(height, 2 * memo->fontMetrics().lineSpacing() + 2 * memo->frameWidth() +
                                            2 * int(memo->document()->documentMargin())));
    // With a Maximum vertical policy the layout may squeeze the memo down to its minimum but never
    // stretch it above the built height.
    memo->setSizePolicy(memo->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
}

QLabel* createLabel(const char* name, const QString& text, int height, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    // Never lower than its font: a larger system font would clip the caption.
    label->setFixedHeight(qMax(height, label->fontMetrics().height()));
    return label;
}

// A small (9 px) wrapped footnote, used for the notes about the asterisked tab captions.
QLabel* createNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    QFont small = note->font();
    small.setPixelSize(9);
    note->setFont(small);
    note->setWordWrap(true);
    return note;
}

// A tab page whose content starts below the empty strip every tab begins with.
QWidget* createPage(const char* name, QVBoxLayout** layout)
{
    // The page starts without a parent and addTab gives it one; its layout goes back through the
    // pointer, which callers reuse for every page they build.
    auto* page = named(new QWidget, name);
    *layout = new QVBoxLayout(page);
    (*layout)->setContentsMargins(0, TabTopStrip, 0, 0);
    (*layout)->setSpacing(0);
    return page;
}

// Adds a named action; icon names a resource under :/icons/ with a .png suffix, and null leaves
// the item without an icon.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, const char* icon = nullptr)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (icon) {
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
    }
    return action;
}

QAction* addHeader(QMenu* menu, const char* name, const QString& caption)
{
    QAction* header = addItem(menu, name, caption);
    header->setEnabled(false);
    return header;
}

} // namespace

void TFormMain::createControls()
{
    // The texts and pages scroll on a screen too low for them; the buttons stay at the bottom edge.
    auto* client = named(new QWidget(this), "ClientArea");
    // outer stacks the stretching scroll area and, under it, the foot holding Panel1; content is
    // the column that scrolls.
    auto* outer = new QVBoxLayout(client);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // No bottom margin here: the foot below brings its own Border.
    column->setContentsMargins(Border, Border, Border, 0);
    column->setSpacing(0);

    // Captions are 15 px high unless the font needs more; the memos are built 65 px high for the
    // title and 86 px for the header.
    Label3 = createLabel("Label3", QStringLiteral("Judul/Nama"), 15, client);
    memoTitle =
        createMemo("memoTitle", {QStringLiteral("NAMA TOKO"), QStringLiteral("ALAMAT TOKO")}, false, client);
    setShrinkingHeight(memoTitle, 65);
    memoTitle->setToolTip(QStringLiteral("Nama Toko"));
    Label4 = createLabel("Label4", QStringLiteral("Keterangan Judul/Nama"), 15, client);
    memoHeader = createMemo("memoHeader", {QStringLiteral("NO.  -"), QStringLiteral("TGL. -")}, true, client);
    setShrinkingHeight(memoHeader, 86);
    memoHeader->setToolTip(QLatin1String(TextHint));
    Label2 = createLabel("Label2", QStringLiteral("Isi Dokumen/Nota"), 15, client);

    Panel1 = named(new QWidget(client), "Panel1");
    // The buttons inside are placed by fixed geometry, not by a layout, so the panel's 50 px
    // height and its minimum width must hold them.
    Panel1->setFixedHeight(50);
    bbtnPraCetak = named(
        new QPushButton(QIcon(QStringLiteral(":/icons/pracetak.png")), QStringLiteral("Pra Cetak"), Panel1),
        "bbtnPraCetak");
    bbtnPraCetak->setIconSize(QSize(MenuIconStyle::IconSize, MenuIconStyle::IconSize));
    // x 384 and width 97 put the right edge at 480, which makes Panel1's minimum width 481.
    bbtnPraCetak->setGeometry(384, 0, 97, 30);
    // Beside it the raw print's paper, as the receipt printer would print it.
    bbtnPratinjauKertas =
        named(new QPushButton(QStringLiteral("Pratinjau Kertas"), Panel1), "bbtnPratinjauKertas");
    // Left of Pra Cetak: 262 + 116 = 378, leaving a 6 px gap before 384.
    bbtnPratinjauKertas->setGeometry(262, 0, 116, 30);
    // Out of the Tab chain, which keeps its order; the keyboard reaches it in the Cetak menu.
    bbtnPratinjauKertas->setFocusPolicy(Qt::ClickFocus);
    // The window never gets so narrow that the button leaves it.
    Panel1->setMinimumWidth(bbtnPraCetak->geometry().right() + 1);

    MemoSeting = named(new QPlainTextEdit(client), "MemoSeting");
    MemoSeting->hide();

    for (QWidget* w :
         {static_cast<QWidget*>(Label3), static_cast<QWidget*>(memoTitle), static_cast<QWidget*>(Label4),
          static_cast<QWidget*>(memoHeader), static_cast<QWidget*>(Label2)}) {
        column->addWidget(w);
    }
    // Stretch 1: the tab pages take whatever height the labels and memos leave.
    column->addWidget(createPageControl(), 1);
    // Only the content scrolls; Panel1 sits outside the scroll area, below it.
    ScrollIsi = named(scrollingContent(content, client), "ScrollIsi");
    outer->addWidget(ScrollIsi, 1);
    auto* foot = new QVBoxLayout;
    foot->setContentsMargins(Border, 0, Border, Border);
    foot->addWidget(Panel1);
    outer->addLayout(foot);
    setCentralWidget(client);
}

QWidget* TFormMain::createPageControl()
{
    PageControl1 = named(new QTabWidget, "PageControl1");

    QVBoxLayout* layout = nullptr;
    // layout is overwritten by each createPage call and always points at the page just built.
    TabSheet1 = createPage("TabSheet1", &layout);
    memoNota = createMemo("memoNota", {QStringLiteral("Isi nota")}, true, TabSheet1);
    memoNota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoNota->setToolTip(QLatin1String(TextHint));
    layout->addWidget(memoNota);

    TabSheet4 = createPage("TabSheet4", &layout);
    memoFooter = createMemo("memoFooter", {QStringLiteral("TERIMA KASIH")}, true, TabSheet4);
    layout->addWidget(memoFooter);

    // On screen the tabs run Bebas, Tabulasi, Catatan Kaki, Logo*, Media*; TabSheet4 is built
    // before the Tabulasi page but added third.
    PageControl1->addTab(TabSheet1, QStringLiteral("Bebas"));
    PageControl1->addTab(createTabulasiPage(), QStringLiteral("Tabulasi"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Catatan Kaki"));
    PageControl1->addTab(createLogoPage(), QStringLiteral("Logo*"));
    // The Media page's index is kept only to hide that tab; its path fields are still used through
    // the member pointers.
    const int media = PageControl1->addTab(createMediaPage(), QStringLiteral("Media*"));
    // Hidden and disabled: neither a click nor Ctrl+Tab can bring it to front.
    PageControl1->setTabVisible(media, false);
    PageControl1->setTabEnabled(media, false);
    PageControl1->setCurrentWidget(TabSheet1);
    return PageControl1;
}

QWidget* TFormMain::createTabulasiPage()
{
    QVBoxLayout* layout = nullptr;
    TabSheet2 = createPage("TabSheet2", &layout);

    // One row to start; the captions live in the horizontal header, so table row 0 is item row 1.
    // The nine captions and nine widths below give one entry per column.
    sgridData = named(new QTableWidget(1, ItemRow::ColumnCount, TabSheet2), "sgridData");
    sgridData->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Deskripsi"), QStringLiteral("Harga"), QStringLiteral("Jml."),
         QStringLiteral("Pot.%"), QStringLiteral("Total"), QStringLiteral("TotalCalc"),
         QStringLiteral("TotalPotCalc"), QStringLiteral("TotalBeforePotCalc")});
    // Lets a column be set narrower than the style's default minimum, down to zero.
    sgridData->horizontalHeader()->setMinimumSectionSize(0);
    const int widths[ItemRow::ColumnCount] = {29, 191, 77, 41, 42, 79, 64, 76, 92};
    for (int c = 0; c < ItemRow::ColumnCount; ++c) {
        sgridData->setColumnWidth(c, widths[c]);
    }
    sgridData->verticalHeader()->hide();
    sgridData->verticalHeader()->setDefaultSectionSize(22);
    sgridData->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgridData->horizontalHeader()->setHighlightSections(false);
    sgridData->setShowGrid(true);
    sgridData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgridData->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed: typing on a selected cell opens its editor, and the cell delegate passes the
    // typed characters through the grid's character filter.
    sgridData->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    sgridData->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    sgridData->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    sgridData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgridData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab does not step between cells; StringGridEvents uses it to leave the table along the
    // window's tab order.
    sgridData->setTabKeyNavigation(false);
    sgridData->setWordWrap(false);
    sgridData->setTextElideMode(Qt::ElideRight);
    layout->addWidget(sgridData, 1);

    pnTabulaiSubTotal = named(new QWidget(TabSheet2), "pnTabulaiSubTotal");
    // If the four field indices are 0 to 3, the edits at 24 px steps and 23 px high end at 72 + 23
    // = 95, inside this 99 px strip.
    pnTabulaiSubTotal->setFixedHeight(99);
    auto* strip = new QHBoxLayout(pnTabulaiSubTotal);
    strip->setContentsMargins(0, 0, 0, 0);
    Memo1 = named(new QPlainTextEdit(pnTabulaiSubTotal), "Memo1");
    Memo1->hide();
    pnTabulasiSubTotalItem = named(new QWidget(pnTabulaiSubTotal), "pnTabulasiSubTotalItem");
    // The stretch added before it pushes this 226 px block to the right edge.
    pnTabulasiSubTotalItem->setFixedWidth(226);
    strip->addStretch(1);
    strip->addWidget(pnTabulasiSubTotalItem);
    layout->addWidget(pnTabulaiSubTotal);

    // A default-built TabulasiLayout supplies the captions the payment edits start with.
    const TabulasiLayout built;
    auto payment = [&](const char* name, int field) {
        // Each edit is 80 px wide at x 128, and its row is 24 px times its field index down the
        // block.
        auto* edit = named(new LabelledEdit(built.PaymentLabels[field], QRect(128, 24 * field, 80, 23),
                                            pnTabulasiSubTotalItem),
                           name);
        // The caption label is named after its edit plus Label, for example ledBayarLabel, so it
        // too can be found by name.
        edit->editLabel()->setObjectName(QStringLiteral("%1Label").arg(QLatin1String(name)));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    };
    ledTotal = payment("ledTotal", PaySubTotal);
    ledBayar = payment("ledBayar", PayBayar);
    ledCashBank = payment("ledCashBank", PayCashBank);
    ledKembali = payment("ledKembali", PayKembali);
    for (LabelledEdit* edit : {ledTotal, ledBayar, ledCashBank, ledKembali}) {
        new InsertedTextFilter(edit);
    }
    // Cash/bank holds text, not an amount: left-aligned and starting as CASH.
    ledCashBank->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ledCashBank->setText(QStringLiteral("CASH"));
    // Total and change are computed, not typed: read-only and focusable by click only, which is
    // why orderTabs leaves them out.
    for (LabelledEdit* shown : {ledTotal, ledKembali}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::ClickFocus);
    }
    return TabSheet2;
}

QWidget* TFormMain::createLogoPage()
{
    QVBoxLayout* layout = nullptr;
    TabSheet3 = createPage("TabSheet3", &layout);
    // Placed by PosisikanData, not by the layout: it is centred on the whole page.
    Image1 = named(new QLabel(TabSheet3), "Image1");
    Image1->setScaledContents(false);
    cbxPrintLogoRAW = named(new QCheckBox(QStringLiteral("Cetak logo ini pada mode cetak RAW"), TabSheet3),
                            "cbxPrintLogoRAW");
    layout->addWidget(cbxPrintLogoRAW);
    // The stretch keeps the checkbox at the top and the footnote at the bottom, with a TabTopStrip
    // gap above the note.
    layout->addStretch(1);
    layout->addSpacing(TabTopStrip);
    layout->addWidget(
        createNote(QStringLiteral("* Mengganti logo ini hanya untuk proses cetak RAW, untuk Pra Cetak "
                                  "silahkan pilih menu Cetak - Sesuaikan Desain"),
                   TabSheet3));
    return TabSheet3;
}

QWidget* TFormMain::createMediaPage()
{
    QVBoxLayout* layout = nullptr;
    TabSheet5 = createPage("TabSheet5", &layout);
    edFileLogo = named(new QLineEdit(TabSheet5), "edFileLogo");
    edFileDesain = named(new QLineEdit(TabSheet5), "edFileDesain");
    layout->addWidget(new QLabel(QStringLiteral("File Logo"), TabSheet5));
    layout->addWidget(edFileLogo);
    layout->addWidget(new QLabel(QStringLiteral("File Desain"), TabSheet5));
    layout->addWidget(edFileDesain);
    // Read-only: the paths are set by commands, such as the design file chosen for Pra Cetak dari
    // Desain.
    for (QLineEdit* path : {edFileLogo, edFileDesain}) {
        path->setReadOnly(true);
    }
    layout->addStretch(1);
    layout->addWidget(createNote(
        QStringLiteral("*Media file akan menyertai saat dilakukan penyimpanan data & desain"), TabSheet5));
    return TabSheet5;
}

void TFormMain::fitContentToScreen()
{
    // As tall as its content while the screen has room for the whole window, so only a low screen scrolls.
    const int room =
        screen()->availableGeometry().height() - menuBar()->sizeHint().height() - Panel1->height() - Border;
    // room is the screen's available height less the menu bar, Panel1 and the bottom Border, for
    // example 768 − 22 − 50 − 10 = 686. A content hint of 560 gives a minimum of 560 and no
    // scrolling; a hint of 800 is held to 686 and the rest scrolls; qBound keeps the minimum at 0
    // when the screen is lower than the fixed parts.
    ScrollIsi->setMinimumHeight(qBound(0, ScrollIsi->widget()->minimumSizeHint().height(), room));
}

void TFormMain::createMenus()
{
    // One icon style serves all the menus; setStyle does not take ownership, so the window becomes
    // its parent.
    auto* style = new MenuIconStyle;
    style->setParent(this);
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    MenuFile = named(menuBar()->addMenu(QStringLiteral("File")), "MenuFile");
    MenuGantiGambarLogo =
        addItem(MenuFile, "MenuGantiGambarLogo", QStringLiteral("Ganti Gambar Logo"), "gantilogo");
    MenuFile->addSeparator();
    MenuBukaData = addItem(MenuFile, "MenuBukaData", QStringLiteral("Buka Data"), "buka");
    MenuSimpanData = addItem(MenuFile, "MenuSimpanData", QStringLiteral("Simpan Data"), "simpan");
    MenuSimpanDatasebagaiTemplateBaru = addItem(MenuFile, "MenuSimpanDatasebagaiTemplateBaru",
                                                QStringLiteral("Simpan Data dengan Nama.."), "simpannama");
    MenuStrukBaru = addItem(MenuFile, "MenuStrukBaru", QStringLiteral("Struk Baru"));
    MenuFile->addSeparator();
    MenuJurnalCetak = addItem(MenuFile, "MenuJurnalCetak", QStringLiteral("Jurnal Cetak"));
    MenuFile->addSeparator();
    MenuKeluar = addItem(MenuFile, "MenuKeluar", QStringLiteral("Keluar"));

    MenuCetak = named(menuBar()->addMenu(QStringLiteral("Cetak")), "MenuCetak");
    // MenuItem1 and MenuItem2 are disabled captions that split Cetak into designed printing and
    // raw printing for thermal and dot-matrix printers.
    MenuItem1 =
        addHeader(MenuCetak, "MenuItem1", QStringLiteral("..dukungan cetak pada berbagai jenis printer"));
    MenuPraCetak = addItem(MenuCetak, "MenuPraCetak", QStringLiteral("Pra Cetak"), "pracetak");
    MenuPraCetakdariDesain = addItem(MenuCetak, "MenuPraCetakdariDesain",
                                     QStringLiteral("Pra Cetak dari Desain"), "pracetakdesain");
    MenuCetak->addSeparator();
    MenuSesuaikanDesainPraCetak = addItem(MenuCetak, "MenuSesuaikanDesainPraCetak",
                                          QStringLiteral("Sesuaikan Desain Pra Cetak"), "desain");
    MenuCetak->addSeparator();
    MenuItem2 = addHeader(MenuCetak, "MenuItem2",
                          QStringLiteral("..dukungan cetak pada printer thermal && dot-matrik"));
    MenuPrinter = addItem(MenuCetak, "MenuPrinter", QStringLiteral("Printer :"));
    MenuProfilPrinter = addItem(MenuCetak, "MenuProfilPrinter", QStringLiteral("Printer..."));
    MenuCetakRaw32CHR = addItem(MenuCetak, "MenuCetakRaw32CHR",
                                QStringLiteral("Cetak Mode Raw (58mm/32karakter)"), "cetakraw");
    MenuCetakRaw42CHR =
        addItem(MenuCetak, "MenuCetakRaw42CHR", QStringLiteral("Cetak Mode Raw (80mm/42karakter)"));
    MenuPratinjauKertas = addItem(MenuCetak, "MenuPratinjauKertas", QStringLiteral("Pratinjau Kertas"));
    MenuItemAutoCutter = addItem(MenuCetak, "MenuItemAutoCutter", QStringLiteral("Autocutter Printer Aktiv"));
    // Checkable, so the menu itself shows whether the autocutter is on.
    MenuItemAutoCutter->setCheckable(true);

    MenuBantuan = named(menuBar()->addMenu(QStringLiteral("Bantuan")), "MenuBantuan");
    MenuAbout = addItem(MenuBantuan, "MenuAbout", QStringLiteral("Tentang Program"));

    for (QMenu* menu : {MenuFile, MenuCetak, MenuBantuan}) {
        menu->setStyle(style);
    }
}

void TFormMain::createItemPopupMenu()
{
    // Parented to the grid and styled like MenuFile, so createMenus has to run first.
    PopupMenu1 = named(new QMenu(sgridData), "PopupMenu1");
    PopupMenu1->setStyle(MenuFile->style());
    MenuPopTambah = addItem(PopupMenu1, "MenuPopTambah", QStringLiteral("Ta&mbah"), "tambah");
    MenuPopHapus = addItem(PopupMenu1, "MenuPopHapus", QStringLiteral("Hap&us"), "hapus");
    PopupMenu1->addSeparator();
    MenuPopReset = addItem(PopupMenu1, "MenuPopReset", QStringLiteral("&Reset"), "reset");
    MenuPopStrukBaru = addItem(PopupMenu1, "MenuPopStrukBaru", QStringLiteral("Struk &Baru"));
    // The keys match the mnemonic letters, except Struk Baru, whose key is Ctrl+N.
    const std::pair<QAction*, const char*> keys[] = {{MenuPopTambah, "Ctrl+M"},
                                                     {MenuPopHapus, "Ctrl+U"},
                                                     {MenuPopReset, "Ctrl+R"},
                                                     {MenuPopStrukBaru, "Ctrl+N"}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(QKeySequence(QLatin1String(key)));
        // The keys act on the item table only while it (or its cell editor) has the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Added to the grid so the shortcuts live there; StringGridEvents::isGridShortcut searches
        // the grid's enabled actions, which lets these keys win over a cell editor's own bindings.
        sgridData->addAction(action);
    }
    // The request's position is in viewport coordinates, hence the mapping from the viewport to
    // place the popup.
    sgridData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgridData, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& pos) { PopupMenu1->popup(sgridData->viewport()->mapToGlobal(pos)); });
}

void TFormMain::orderTabs()
{
    // Ten widgets, linked pairwise below; those left out, such as ledTotal, ledKembali and
    // bbtnPratinjauKertas, take focus by click only.
    const QList<QWidget*> chain = {PageControl1, sgridData,       ledBayar,     ledCashBank, memoNota,
                                   memoFooter,   cbxPrintLogoRAW, bbtnPraCetak, memoTitle,   memoHeader};
    for (int i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}
