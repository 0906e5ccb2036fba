/*
 * Drives the receipt window TFormMain through a WindowFixture that gives each test its own folder
 * of data files and a scripted Interaction that records message boxes, file dialogs and opened
 * windows rather than showing them. Each slot builds a fresh fixture and may seed or remove files
 * such as cfg.dat, tabulasi.txt and defdata.str first. It then calls f.start() and checks widgets
 * found by object name, the ReceiptDocument from Document(), and what the fixture recorded, read
 * through take* calls. Queued file names and answers reply to dialogs and boxes in the order they
 * come. Slot order matters: the first needs the report library not yet mapped, and the last leaves
 * the application told to end.
 */
#include "core/apperror.h"
#include "core/wholefile.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/mainwindow/labellededit.h"
#include "ui/mainwindow/positioning.h"

#include <QBuffer>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Collects the header texts of the first six grid columns, in column order, so a test can compare
// them with BuiltCaptions or with the captions read from tabulasi.txt.
QStringList Captions(const TFormMain& w)
{
    QStringList captions;
    // Stops at six, so the hidden calculation columns after them, whose headers hold internal
    // names, are never part of the comparison.
    for (int c = 0; c < 6; ++c) {
        captions << Find<QTableWidget>(w, "sgridData")->horizontalHeaderItem(c)->text();
    }
    return captions;
}

// Per payment field: "T" edit and label shown, "-" both hidden, "?" only one of them.
QString PaymentVisible(const TFormMain& w)
{
    QString shown;
    for (const LabelledEdit* e :
         {Find<LabelledEdit>(w, "ledTotal"), Find<LabelledEdit>(w, "ledBayar"),
          Find<LabelledEdit>(w, "ledCashBank"), Find<LabelledEdit>(w, "ledKembali")}) {
        const bool edit = !e->isHidden();
        // The mismatch test runs first, so 'T' or '-' is chosen only when edit and label agree.
        // For example, an edit shown with its label hidden gives '?', and both hidden give '-';
        // "TTTT" then means all four fields show both parts.
        shown += edit != !e->editLabel()->isHidden() ? QLatin1Char('?')
                 : edit                              ? QLatin1Char('T')
                                                     : QLatin1Char('-');
    }
    return shown;
}

// Joins with CRLF and ends the last line with CRLF too, so {"x", "A"} becomes the UTF-8 bytes
// "x\r\nA\r\n", the form in which these tests write tabulasi.txt.
QByteArray TabulasiLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// The shared libraries mapped into this process.
QByteArray LoadedLibraries()
{
    // /proc/self/maps is a Linux file; when it cannot be opened the empty result makes every
    // contains() check false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// The grid's captions when no tabulasi.txt takes effect, as after a first start or a start-up that
// stopped early.
const QStringList BuiltCaptions{"No.", "Deskripsi", "Harga", "Jml.", "Pot.%", "Total"};

// Resizes the window so that page gets the wanted size.
void ResizePage(TFormMain& w, QWidget* page, const QSize& wanted)
{
    // Adds the gap between the wanted and the current page size to the window size, which works
    // only while the page grows one-for-one with the window. Example: page 470x240, wanted
    // 477x246, so the window grows by 7x6. processEvents lets the resize and the layout run before
    // the caller reads sizes.
    w.resize(w.size() + (wanted - page->size()));
    QCoreApplication::processEvents();
}

// The line that names a file the window could not write and the system's reason.
QString CannotWrite(const QString& path)
{
    QString reason;
    // Writing an empty array to the same unwritable path makes saveWholeFile give the same reason
    // text the window got, so the expected message never depends on how the platform words the
    // failure.
    saveWholeFile(path, QByteArray(), &reason); // fails as the window's write did
    // The full message line that follows the window's own first line in the save and open error
    // boxes.
    return QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(path, reason);
}

} // namespace

// QTest data columns and QFETCH need the type registered with the meta-type system;
// saveAsExistingFile_data uses this list type as a column.
Q_DECLARE_METATYPE(QList<Interaction::Answer>)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // First: once loaded, the engine stays in the process.
    void reportEngineLoadsOnFirstUse()
    {
        WindowFixture f;
        // Places the source tree's struknt.lrf into the test folder before start-up, so the
        // pre-print command has that design file beside the data.
        QFile::copy(QStringLiteral(KERTAPOS_APP_SOURCE "/struknt.lrf"), f.path("struknt.lrf"));
        TFormMain& w = f.start();
        // Before any print command neither report library is mapped, so starting the window alone
        // never loads them.
        QVERIFY(!LoadedLibraries().contains("kertapos-report"));
        QVERIFY(!LoadedLibraries().contains("libKReport"));
        // Opening the preview window is what brings libKReport into the process; the slot must run
        // first, since a later slot would find the library already mapped.
        Find<QAction>(w, "MenuPraCetak")->trigger();
        QCOMPARE(f.ui().takeWindows(), QStringList{"PreviewWindow"});
        QVERIFY(f.ui().takeMessages().isEmpty());
        QVERIFY(LoadedLibraries().contains("libKReport"));
    }

    void firstStartShowsSample()
    {
        // An empty folder: start-up writes the sample defdata.str itself and shows it without any
        // box.
        WindowFixture f;
        TFormMain& w = f.start();
        QVERIFY(f.ui().takeMessages().isEmpty());
        QVERIFY(f.readFile("defdata.str").startsWith("10TOKO MERUNI\r\n"));
        QCOMPARE(w.Mode(), BodyMode::Tabulasi);
        // The window opens on the Tabulasi page, TabSheet2, with the sample's two items, title,
        // logo and payment fields.
        QCOMPARE(Find<QTabWidget>(w, "PageControl1")->currentWidget(), Find<QWidget>(w, "TabSheet2"));
        const ReceiptDocument doc = w.Document();
        QCOMPARE(doc.Items.size(), 2);
        QCOMPARE(doc.Items[1][ItemRow::Deskripsi], QStringLiteral("BUKU TULIS PAPERLINE 36LBR"));
        QCOMPARE(doc.Title.first(), QStringLiteral("TOKO MERUNI"));
        QVERIFY(doc.PrintLogoRAW);
        QCOMPARE(doc.FileLogo, f.path("imglogo/defapp.png"));
        QCOMPARE(w.Logo().size(), QSize(202, 47));
        QVERIFY(!Find<QAction>(w, "MenuItemAutoCutter")->isChecked());
        // A successful start sets the printer menu text to a "Printer=" form; start-ups that stop
        // early leave it as "Printer :".
        QVERIFY(Find<QAction>(w, "MenuPrinter")->text().startsWith(QStringLiteral("Printer=")));
        QCOMPARE(Captions(w), BuiltCaptions);
        QCOMPARE(PaymentVisible(w), QStringLiteral("TTTT"));
        QVERIFY(w.tabulasiLayout().PotShown);
        // Every column from TotalCalc up to ColumnCount is kept at width zero, so the calculation
        // values stay in the table but out of sight.
        for (int c = ItemRow::TotalCalc; c < ItemRow::ColumnCount; ++c) {
            QCOMPARE(Find<QTableWidget>(w, "sgridData")->columnWidth(c), 0);
        }
    }

    void windowAsBuilt()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Kertapos 22.0"));
        // The central area has the built size of 505x540, whatever the window frame adds.
        QCOMPARE(w.centralWidget()->size(), QSize(505, 540));
        // Where it was built to open, when the screen holds it there.
        const QRect available = w.screen()->availableGeometry();
        // The built position 311,126 is checked only if the screen's free area holds the whole
        // window there; otherwise the window only has to lie fully inside that area.
        if (available.contains(QRect(QPoint(311, 126), w.size()))) {
            QCOMPARE(w.pos(), QPoint(311, 126));
        } else {
            QVERIFY(available.contains(w.geometry()));
        }
        QCOMPARE(Find<QPlainTextEdit>(w, "memoTitle")->font().family(), QStringLiteral("Courier New"));
        // QFontInfo reports the font actually matched, so this holds even if no font of that
        // family is installed, as long as a fixed-pitch one was picked.
        QVERIFY(QFontInfo(Find<QPlainTextEdit>(w, "memoTitle")->font()).fixedPitch());
        QCOMPARE(Find<QPlainTextEdit>(w, "memoNota")->font().pixelSize(), 12);
        QCOMPARE(Find<QPlainTextEdit>(w, "memoHeader")->toolTip(),
                 QStringLiteral("Alamat, Telp, Isi Nota, dan informasi pendukung lainnya"));
        QCOMPARE(Find<QPlainTextEdit>(w, "memoTitle")->height(), 65);
        QCOMPARE(Find<QPlainTextEdit>(w, "memoHeader")->height(), 86);
        QCOMPARE(Find<QPlainTextEdit>(w, "memoTitle")->x(), 10);
        QCOMPARE(Find<QWidget>(w, "Panel1")->height(), 50);
        QCOMPARE(Find<QPushButton>(w, "bbtnPraCetak")->geometry(), QRect(384, 0, 97, 30));
        QCOMPARE(Find<QWidget>(w, "pnTabulasiSubTotalItem")->width(), 226);
        QCOMPARE(Find<LabelledEdit>(w, "ledBayar")->geometry(), QRect(128, 24, 80, 23));
        QCOMPARE(Find<LabelledEdit>(w, "ledKembali")->geometry(), QRect(128, 72, 80, 23));
        QVERIFY(Find<LabelledEdit>(w, "ledKembali")->isReadOnly());
        QCOMPARE(Find<LabelledEdit>(w, "ledKembali")->focusPolicy(), Qt::ClickFocus);
        // The Kembali label ends left of x 128, where its edit starts, so label and edit do not
        // overlap.
        QVERIFY(Find<LabelledEdit>(w, "ledKembali")->editLabel()->geometry().right() < 128);
        QCOMPARE(Find<QTabWidget>(w, "PageControl1")->count(), 5);
        QStringList tabs;
        for (int i = 0; i < Find<QTabWidget>(w, "PageControl1")->count(); ++i) {
            tabs << Find<QTabWidget>(w, "PageControl1")->tabText(i);
        }
        QCOMPARE(tabs, QStringList({"Bebas", "Tabulasi", "Catatan Kaki", "Logo*", "Media*"}));
        QCOMPARE(Find<QTableWidget>(w, "sgridData")->columnWidth(0), 29);
        QCOMPARE(Find<QTableWidget>(w, "sgridData")->columnWidth(5), 79);
        // Column 8 exists and carries an internal header name, though its width is zero.
        QCOMPARE(Find<QTableWidget>(w, "sgridData")->horizontalHeaderItem(8)->text(),
                 QStringLiteral("TotalBeforePotCalc"));

        // Widening moves no button; the text boxes, the pages and the description column grow.
        const int title = Find<QPlainTextEdit>(w, "memoTitle")->width();
        const int description = Find<QTableWidget>(w, "sgridData")->columnWidth(1);
        // Widening by 200 and heightening by 100 shows which parts stretch: the button keeps its
        // geometry, memoTitle takes the full extra 200 width, memoHeader keeps its 86 height, and
        // the description column takes the whole extra width.
        w.resize(w.width() + 200, w.height() + 100);
        QCoreApplication::processEvents();
        QCOMPARE(Find<QPushButton>(w, "bbtnPraCetak")->geometry(), QRect(384, 0, 97, 30));
        QCOMPARE(Find<QPlainTextEdit>(w, "memoTitle")->width(), title + 200);
        QCOMPARE(Find<QPlainTextEdit>(w, "memoHeader")->height(), 86);
        QCOMPARE(Find<QTableWidget>(w, "sgridData")->columnWidth(1), description + 200);
    }

    void menusAsBuilt()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QStringList menus;
        for (QAction* a : w.menuBar()->actions()) {
            menus << a->text();
        }
        QCOMPARE(menus, QStringList({"File", "Cetak", "Bantuan"}));
        QStringList cetak;
        for (QAction* a : Find<QMenu>(w, "MenuCetak")->actions()) {
            // Separators are written as "-" so the expected list checks the grouping as well as
            // the order of the commands.
            cetak << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        }
        QCOMPARE(cetak, QStringList({"MenuItem1", "MenuPraCetak", "MenuPraCetakdariDesain", "-",
                                     "MenuSesuaikanDesainPraCetak", "-", "MenuItem2", "MenuPrinter",
                                     "MenuProfilPrinter", "MenuCetakRaw32CHR", "MenuCetakRaw42CHR",
                                     "MenuPratinjauKertas", "MenuItemAutoCutter"}));
        // MenuItem1 and MenuItem2 are disabled entries that only carry text in the menu.
        QVERIFY(!Find<QAction>(w, "MenuItem1")->isEnabled());
        QVERIFY(!Find<QAction>(w, "MenuItem2")->isEnabled());
        QVERIFY(Find<QAction>(w, "MenuItemAutoCutter")->isCheckable());
        QCOMPARE(Find<QAction>(w, "MenuItem2")->text(),
                 QStringLiteral("..dukungan cetak pada printer thermal && dot-matrik"));
        QStringList file;
        for (QAction* a : Find<QMenu>(w, "MenuFile")->actions()) {
            file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        }
        QCOMPARE(file, QStringList({"MenuGantiGambarLogo", "-", "MenuBukaData", "MenuSimpanData",
                                    "MenuSimpanDatasebagaiTemplateBaru", "MenuStrukBaru", "-",
                                    "MenuJurnalCetak", "-", "MenuKeluar"}));
        for (QAction* a :
             {Find<QAction>(w, "MenuGantiGambarLogo"), Find<QAction>(w, "MenuSimpanDatasebagaiTemplateBaru"),
              Find<QAction>(w, "MenuCetakRaw32CHR"), Find<QAction>(w, "MenuPopReset")}) {
            QVERIFY(!a->icon().isNull());
            // Each of these icons offers only an 18x18 size, matching the style's small icon size
            // checked next.
            QCOMPARE(a->icon().availableSizes(), QList<QSize>({QSize(18, 18)}));
        }
        QVERIFY(Find<QAction>(w, "MenuCetakRaw42CHR")->icon().isNull());
        QCOMPARE(Find<QMenu>(w, "MenuFile")->style()->pixelMetric(QStyle::PM_SmallIconSize), 18);
        QCOMPARE(Find<QAction>(w, "MenuPopHapus")->text(), QStringLiteral("Hap&us"));
        // The "&u" in the text gives the mnemonic, while Ctrl+U is a separate shortcut.
        QCOMPARE(Find<QAction>(w, "MenuPopHapus")->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
        // Ctrl+N is held by the pop-up menu's action, not by the File menu's, so the key works
        // only where the pop-up's shortcuts are active.
        QVERIFY(Find<QAction>(w, "MenuStrukBaru")->shortcut().isEmpty());
        QCOMPARE(Find<QAction>(w, "MenuPopStrukBaru")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QVERIFY(Find<QMenu>(w, "PopupMenu1")->actions().contains(Find<QAction>(w, "MenuPopStrukBaru")));
    }

    void strukBaru_data()
    {
        // The same new-receipt command is run once from the File menu and once by Ctrl+N inside
        // the item table; both rows must give the same result.
        QTest::addColumn<bool>("byKey");
        QTest::newRow("File menu") << false;
        QTest::newRow("Ctrl+N in the item table") << true;
    }
    void strukBaru()
    {
        QFETCH(bool, byKey);
        WindowFixture f;
        TFormMain& w = f.start();
        // The window must be active before key clicks, or the table's shortcut would never reach
        // the pop-up action.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ReceiptDocument doc = w.Document();
        doc.Title = QStringList{"TOKO A"};
        doc.Header = QStringList{"NO. SPJ0001065", "TGL. 01-02-2025 KASIR 3"};
        doc.Nota = QStringList{"bebas"};
        doc.Items = QVector<ItemRow>(2);
        doc.Items[0][ItemRow::Nomor] = QStringLiteral("1");
        doc.Items[0][ItemRow::Deskripsi] = QStringLiteral("KOPI");
        doc.Items[0][ItemRow::Total] = QStringLiteral("5.000");
        doc.SubTotal = QStringLiteral("5.000");
        doc.Bayar = QStringLiteral("10.000");
        doc.CashBank = QStringLiteral("DEBIT");
        doc.Kembali = QStringLiteral("5.000");
        doc.Footer = QStringList{"TERIMA KASIH"};
        doc.FileLogo = QStringLiteral("/logo/toko.png");
        w.showDocument(doc);
        // Kept to prove that starting a new receipt writes nothing to defdata.str.
        const QByteArray saved = f.readFile("defdata.str");

        // Read before the command, since the new header takes the current date.
        const QDate today = QDate::currentDate();
        if (byKey) {
            Find<QTableWidget>(w, "sgridData")->setFocus();
            QTest::keyClick(Find<QTableWidget>(w, "sgridData"), Qt::Key_N, Qt::ControlModifier);
        } else {
            Find<QAction>(w, "MenuStrukBaru")->trigger();
        }

        // Starting from the shown document means title, Nota, CashBank, Footer and the logo path
        // are expected unchanged.
        ReceiptDocument next = doc;
        // The receipt number goes up by one (SPJ0001065 becomes SPJ0001066), the date becomes
        // today's in dd-MM-yyyy form, and the cashier part is kept.
        next.Header = QStringList{"NO. SPJ0001066",
                                  QStringLiteral("TGL. %1 KASIR 3").arg(today.toString("dd-MM-yyyy"))};
        next.Items = QVector<ItemRow>(1);
        // The fresh row of the pop-up's reset.
        next.Items[0][ItemRow::Nomor] = QStringLiteral("1");
        next.Items[0][ItemRow::Jml] = QStringLiteral("1");
        next.Items[0][ItemRow::Pot] = QStringLiteral("0");
        // SubTotal, Bayar and Kembali are emptied, while CashBank keeps "DEBIT".
        next.SubTotal.clear();
        next.Bayar.clear();
        next.Kembali.clear();
        ReceiptDocument shown = w.Document();
        // The hidden calculation columns are no part of what the cashier sees.
        for (int c = ItemRow::TotalCalc; c < ItemRow::ColumnCount; ++c) {
            shown.Items[0][c].clear();
        }
        QCOMPARE(shown, next);
        QVERIFY(f.ui().takeMessages().isEmpty());
        QCOMPARE(f.readFile("defdata.str"), saved);
    }

    void dialogsAsBuilt()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        // No file names are queued, so these three dialogs come back empty and only their requests
        // are recorded.
        for (const char* command :
             {"MenuSimpanDatasebagaiTemplateBaru", "MenuBukaData", "MenuGantiGambarLogo"}) {
            Find<QAction>(w, command)->trigger();
        }
        // Index 1 is the Tabulasi page; the design command runs from there as far as its file
        // dialog.
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        Find<QAction>(w, "MenuPraCetakdariDesain")->trigger();
        const QList<Interaction::FileRequest> dialogs = f.ui().takeFileRequests();
        // Four requests, in the order the commands ran, so each one can be picked out by position.
        QCOMPARE(dialogs.size(), 4);
        const Interaction::FileRequest& SaveDialogData = dialogs.at(0);
        const Interaction::FileRequest& OpenDialogData = dialogs.at(1);
        const Interaction::FileRequest& OpenDialogPictureLogo = dialogs.at(2);
        const Interaction::FileRequest& OpenDialogDesainCetak = dialogs.at(3);
        QCOMPARE(SaveDialogData.name, QStringLiteral("SaveDialogData"));
        QCOMPARE(SaveDialogData.kind, Interaction::FileRequest::Save);
        QCOMPARE(SaveDialogData.defaultExt, QStringLiteral(".str"));
        // The save dialog offers "Data Struk Baru" as its starting name and adds ".str" when the
        // name has none.
        QCOMPARE(SaveDialogData.fileName, QStringLiteral("Data Struk Baru"));
        QCOMPARE(OpenDialogData.filters.size(), 1);
        QCOMPARE(OpenDialogData.filters.first().pattern, QStringLiteral("*.str"));
        QCOMPARE(OpenDialogPictureLogo.kind, Interaction::FileRequest::OpenPicture);
        QCOMPARE(OpenDialogPictureLogo.filters.first().text, QStringLiteral("Graphic (*.png;*.bmp;*.jpg)"));
        // The picture dialog lists four filters, the first taking all three picture types at once.
        QCOMPARE(OpenDialogPictureLogo.filters.size(), 4);
        QCOMPARE(OpenDialogDesainCetak.name, QStringLiteral("OpenDialogDesainCetak"));
        QCOMPARE(OpenDialogDesainCetak.defaultExt, QStringLiteral(".lrf"));
        // The filter text is checked exactly as built, spaces and all.
        QCOMPARE(OpenDialogDesainCetak.filters.first().text, QStringLiteral(" File Desain Struk (.*lrf)"));
    }

    void cfgFirstLine_data()
    {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<bool>("checked");
        // Only a first line that is exactly "1" turns the auto cutter on: a line end is not
        // needed, while a trailing space, an empty first line or an empty file leaves it off.
        QTest::newRow("1") << QByteArray("1\r\n0\r\n") << true;
        QTest::newRow("1 without line end") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0\r\n") << false;
        QTest::newRow("1 and a space") << QByteArray("1 \r\n") << false;
        QTest::newRow("empty first line") << QByteArray("\r\n1\r\n") << false;
        QTest::newRow("empty file") << QByteArray() << false;
    }

    void cfgFirstLine()
    {
        QFETCH(QByteArray, cfg);
        QFETCH(bool, checked);
        WindowFixture f;
        f.writeFile("cfg.dat", cfg);
        TFormMain& w = f.start();
        QCOMPARE(Find<QAction>(w, "MenuItemAutoCutter")->isChecked(), checked);
        QCOMPARE(w.settings().AutoCutter, checked);
        // Whatever cfg.dat holds in these rows, start-up goes on to the Tabulasi page.
        QCOMPARE(w.Mode(), BodyMode::Tabulasi);
    }

    void tabulasiVariants_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("bayarLabel");
        QTest::addColumn<QString>("shown");
        const QStringList captions{"Nr", "Barang", "Hrg", "Qty", "Disc", "Jumlah"};
        // Only "x" and the six captions: the captions apply, the Bayar label is empty and all four
        // payment fields are hidden.
        QTest::newRow("seven lines") << (QStringList{"x"} + captions) << captions << QString()
                                     << QStringLiteral("----");
        // Past the captions come an empty line, the four field labels, another empty line, and one
        // word per payment field in the order Total, Bayar, CashBank, Kembali; "TAMPIL" matches in
        // any letter case.
        QTest::newRow("mixed case") << (QStringList{"x"} + captions +
                                        QStringList{"", "ST ", "BY ", "CB ", "KB ", "", "tampil", "Tampil",
                                                    "TAMPIL", "tAmPiL"})
                                    << captions << QStringLiteral("BY ") << QStringLiteral("TTTT");
        // A word with a leading or trailing space, or any other word, hides its field; only the
        // exact fourth "TAMPIL" shows ledKembali.
        QTest::newRow("spaces and other words")
            << (QStringList{"x"} + captions +
                QStringList{"", "ST ", "BY ", "CB ", "KB ", "", " TAMPIL", "TAMPIL ", "SEMBUNYI", "TAMPIL"})
            << captions << QStringLiteral("BY ") << QStringLiteral("---T");
    }

    void tabulasiVariants()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, captions);
        QFETCH(QString, bayarLabel);
        QFETCH(QString, shown);
        WindowFixture f;
        // No defdata.str is written, so the sample is created and loaded after these tabulasi
        // lines.
        f.writeFile("tabulasi.txt", TabulasiLines(lines));
        TFormMain& w = f.start();
        QCOMPARE(Captions(w), captions);
        QCOMPARE(Find<LabelledEdit>(w, "ledBayar")->editLabel()->text(), bayarLabel);
        QCOMPARE(PaymentVisible(w), shown);
        // A hidden payment text still holds its value.
        QCOMPARE(w.Document().SubTotal, QStringLiteral("450.000"));
    }

    void missingLineFileStopsStartUp_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("autoCutter");
        // With cfg.dat missing, the auto cutter stays off; with only tabulasi.txt missing it is
        // on, since cfg.dat's "1" was already read when start-up stopped.
        QTest::newRow("cfg.dat") << QStringLiteral("cfg.dat") << false;
        QTest::newRow("tabulasi.txt") << QStringLiteral("tabulasi.txt") << true;
    }

    void missingLineFileStopsStartUp()
    {
        QFETCH(QString, missing);
        QFETCH(bool, autoCutter);
        WindowFixture f;
        f.writeFile("cfg.dat", "1\r\n");
        f.writeFile("tabulasi.txt", TabulasiLines({"x", "A", "B", "C", "D", "E", "F"}));
        // Exactly one of the two line files is taken away per row.
        f.removeFile(missing);
        TFormMain& w = f.start();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        // One error box with OK and Cancel, naming the missing file.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, Interaction::Icon::Error);
        QCOMPARE(boxes.first().buttons, Interaction::Buttons::OkCancel);
        QVERIFY(boxes.first().text.contains(missing));
        QCOMPARE(Find<QAction>(w, "MenuItemAutoCutter")->isChecked(), autoCutter);
        // After the stop, the window shows Bebas mode, the built captions and Bayar label, all
        // payment fields, and the early "Printer :" text.
        QCOMPARE(w.Mode(), BodyMode::Bebas);
        QCOMPARE(Captions(w), BuiltCaptions);
        QCOMPARE(Find<LabelledEdit>(w, "ledBayar")->editLabel()->text(), QStringLiteral("Bayar : "));
        QCOMPARE(PaymentVisible(w), QStringLiteral("TTTT"));
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer :"));
        // Start-up stopped before the sample could be written, so no defdata.str exists.
        QVERIFY(!QFile::exists(f.path("defdata.str")));
        // As creation left it: one empty row, emptied payment texts, the built-in sample lines.
        const ReceiptDocument doc = w.Document();
        QCOMPARE(doc.Items.size(), 1);
        QCOMPARE(doc.Items.first(), ItemRow());
        QCOMPARE(doc.SubTotal, QString());
        QCOMPARE(doc.CashBank, QStringLiteral("CASH"));
        QCOMPARE(doc.Title, QStringList({"NAMA TOKO", "ALAMAT TOKO"}));
        QVERIFY(doc.FileLogo.isEmpty());
        // The data is placed for the page as laid out, not for the page before layout.
        auto* grid = Find<QTableWidget>(w, "sgridData");
        const QSize page = Find<QWidget>(w, "TabSheet1")->size();
        // The expected width and logo position are worked out from TabSheet1's size now, after
        // layout; numbers from the page's size before layout would differ.
        QCOMPARE(grid->columnWidth(1), ::descriptionColumnWidth(page.width(), {29, 77, 41, 42, 79}));
        QCOMPARE(Find<QLabel>(w, "Image1")->pos(), centeredPosition(page, w.Logo().size()));
    }

    void titlesAreTheCaptions()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Kertapos 22.0"));
        // A display name would be added to every window's and box's title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
        // Both the window and the application carry an icon, set up when KertaposApplication is
        // built in main.
        QVERIFY(!w.windowIcon().isNull());
        QVERIFY(!QGuiApplication::windowIcon().isNull());
    }

    void smallestWindowKeepsCommandsVisible()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        // Asking for 100x100, below the layout's minimum, lets the layout decide the smallest
        // size.
        w.resize(100, 100);
        QCoreApplication::processEvents();
        const QRect window = w.rect();
        for (const char* name : {"bbtnPraCetak", "ledTotal", "ledBayar", "ledCashBank", "ledKembali"}) {
            const auto* control = Find<QWidget>(w, name);
            // Maps each control's origin into window coordinates, so nested controls are checked
            // against the window's own rectangle.
            const QRect shown(control->mapTo(&w, QPoint(0, 0)), control->size());
            QVERIFY2(window.contains(shown), name);
        }
        for (const char* name : {"Label2", "Label3", "Label4"}) {
            const auto* label = Find<QLabel>(w, name);
            // The labels may shrink, but never below one line of their font's height.
            QVERIFY2(label->height() >= label->fontMetrics().height(), name);
        }
    }

    void damagedLogoStopsReadingAndStartUp()
    {
        WindowFixture f;
        f.writeFile("rusak.png", "not a picture");
        // A title line, an item line, a logo line naming the damaged file, then a footer line and
        // one more line after it.
        f.writeFile("defdata.str", "10TOKO BARU\r\n4a7\r\n4bPENA\r\n6a" + f.path("rusak.png").toUtf8() +
                                       "\r\n50KAKI\r\n6c0\r\n");
        TFormMain& w = f.start();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        // One box naming the damaged file is all that is shown.
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().text.contains(QStringLiteral("rusak.png")));
        const ReceiptDocument doc = w.Document();
        QCOMPARE(doc.Title, QStringList({"TOKO BARU"}));
        QCOMPARE(doc.Items.size(), 1);
        QCOMPARE(doc.Items.first()[ItemRow::Deskripsi], QStringLiteral("PENA"));
        QCOMPARE(doc.FileLogo, f.path("rusak.png"));
        // The empty footer shows reading stopped at the logo line: the title and item before it
        // are kept, the footer after it is not read.
        QVERIFY(doc.Footer.isEmpty());
        // The early "Printer :" text shows start-up stopped at the same point, though the mode is
        // already Tabulasi.
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer :"));
        QCOMPARE(w.Mode(), BodyMode::Tabulasi);
    }

    void damagedDefaultLogoKeepsBuiltInPicture()
    {
        WindowFixture f;
        // The default logo in imglogo is damaged, while defdata.str is still created from the
        // sample.
        f.writeFile("imglogo/defapp.png", "rusak");
        TFormMain& w = f.start();
        // Once at creation, once when the sample's logo line loads the same file.
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes.at(0).text.contains(QStringLiteral("defapp.png")));
        // The image from the application's resources stays the logo when the file cannot be read.
        QCOMPARE(w.Logo(), QImage(QStringLiteral(":/icons/kertapos.png")));
        QCOMPARE(Find<QAction>(w, "MenuPrinter")->text(), QStringLiteral("Printer :"));
        // The sample title is still shown, so the sample data is read in spite of both boxes.
        QCOMPARE(w.Document().Title.first(), QStringLiteral("TOKO MERUNI"));
    }

    void missingStoredLogoFallsBackToDefault()
    {
        WindowFixture f;
        // The file holds only a logo line naming a file that does not exist.
        f.writeFile("defdata.str", "6a/tidak/ada.png\r\n");
        TFormMain& w = f.start();
        // A missing logo file is not reported, unlike a damaged one.
        QVERIFY(f.ui().takeMessages().isEmpty());
        QCOMPARE(w.Document().FileLogo, QStringLiteral("/tidak/ada.png"));
        // The stored path is kept, but the logo shown is the default one at 202x47.
        QCOMPARE(w.Logo().size(), QSize(202, 47));
        // No item lines were in the file, so the document has no rows at all.
        QCOMPARE(w.Document().Items.size(), 0);
    }

    void saveAndOpenRoundTrip()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        ReceiptDocument doc = w.Document();
        // Doubled spaces and empty lines, including a trailing one, must survive saving and
        // opening.
        doc.Title = QStringList{"TOKO  A", "", "JALAN B", ""};
        doc.Nota = QStringList{};
        doc.Items.append(ItemRow());
        // A value in a hidden calculation column, to see what happens to it through a save and an
        // open.
        doc.Items[0][ItemRow::TotalPotCalc] = QStringLiteral("0");
        // Leading and trailing spaces in a payment text are kept too.
        doc.Bayar = QStringLiteral(" 600.000 ");
        doc.FileDesain = QStringLiteral("/desain/lain.lrf");
        doc.PrintLogoRAW = false;
        w.showDocument(doc);
        const QByteArray before = f.readFile("defdata.str");

        // The name is queued without an extension; the file that appears is toko.str, so the
        // dialog's ".str" was applied.
        f.ui().queueFiles({f.path("toko")});
        Find<QAction>(w, "MenuSimpanDatasebagaiTemplateBaru")->trigger();
        QCOMPARE(f.ui().takeFileDialogs(), QStringList({"SaveDialogData"}));
        QVERIFY(QFile::exists(f.path("toko.str")));
        // Saving as a new template leaves defdata.str as it was.
        QCOMPARE(f.readFile("defdata.str"), before);
        const QList<Interaction::Message> saved = f.ui().takeMessages();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().text, QStringLiteral("Seting aplikasi telah diterapkan"));
        QCOMPARE(saved.first().caption, QStringLiteral("Informasi"));

        // An empty document is shown first, so everything compared afterwards must come from
        // toko.str.
        w.showDocument(ReceiptDocument());
        f.ui().queueFiles({f.path("toko.str")});
        Find<QAction>(w, "MenuBukaData")->trigger();
        QCOMPARE(f.ui().takeFileDialogs(), QStringList({"OpenDialogData"}));
        // The opened document has TotalPotCalc empty, so the expectation is cleared to match.
        doc.Items[0][ItemRow::TotalPotCalc].clear();
        QCOMPARE(w.Document(), doc);
        QVERIFY(f.ui().takeMessages().isEmpty());

        // "Simpan Data" writes the default file, not the one opened.
        const QByteArray opened = f.readFile("toko.str");
        Find<QPlainTextEdit>(w, "memoFooter")->setPlainText(QStringLiteral("BARU"));
        Find<QAction>(w, "MenuSimpanData")->trigger();
        QCOMPARE(f.readFile("toko.str"), opened);
        QVERIFY(f.readFile("defdata.str").contains("50BARU\r\n"));
        // The save reports with one box, like the save as a template.
        QCOMPARE(f.ui().takeMessages().size(), 1);
    }

    void saveAsExistingFile_data()
    {
        QTest::addColumn<QList<Interaction::Answer>>("answers");
        QTest::addColumn<bool>("written");
        // "No" to the overwrite question leaves one box and the old file; "Yes" is followed by the
        // Ok of a second box, and the file is replaced.
        QTest::newRow("No") << QList<Interaction::Answer>({Interaction::Answer::No}) << false;
        QTest::newRow("Yes") << QList<Interaction::Answer>(
                                    {Interaction::Answer::Yes, Interaction::Answer::Ok})
                             << true;
    }

    void saveAsExistingFile()
    {
        QFETCH(QList<Interaction::Answer>, answers);
        QFETCH(bool, written);
        WindowFixture f;
        TFormMain& w = f.start();
        // Written after start-up, so the window knows nothing of the file before the dialog names
        // it.
        f.writeFile("lama.str", "10LAMA\r\n");
        f.ui().queueFiles({f.path("lama.str")});
        f.ui().queueAnswers(answers);
        Find<QAction>(w, "MenuSimpanDatasebagaiTemplateBaru")->trigger();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.first().caption, QStringLiteral("Konfirmasi"));
        QCOMPARE(boxes.first().text, QStringLiteral("File dengan nama tersebut sudah ada, akan ditindih?"));
        QCOMPARE(boxes.first().buttons, Interaction::Buttons::YesNo);
        QCOMPARE(boxes.size(), written ? 2 : 1);
        QCOMPARE(f.readFile("lama.str") == "10LAMA\r\n", !written);
    }

    void openNameThatDoesNotExist()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        Find<QPlainTextEdit>(w, "memoTitle")->setPlainText(QStringLiteral("LAIN"));
        // The first name lies in an existing folder, the second in a folder that does not exist;
        // each open uses the next name.
        f.ui().queueFiles({f.path("baru.str"), f.path("tidak-ada/baru.str")});
        Find<QAction>(w, "MenuBukaData")->trigger();
        // Opening a name that does not exist creates that file from the sample and shows it, with
        // no box.
        QVERIFY(f.readFile("baru.str").startsWith("10TOKO MERUNI\r\n"));
        QCOMPARE(w.Document().Title.first(), QStringLiteral("TOKO MERUNI"));
        QVERIFY(f.ui().takeMessages().isEmpty());

        // The sample cannot be created there: the box, and the window keeps what it showed.
        Find<QPlainTextEdit>(w, "memoTitle")->setPlainText(QStringLiteral("LAIN"));
        const ReceiptDocument before = w.Document();
        Find<QAction>(w, "MenuBukaData")->trigger();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Error"));
        QCOMPARE(boxes.first().text,
                 QStringLiteral("Terjadi kendala seting..\n") + CannotWrite(f.path("tidak-ada/baru.str")));
        // The failed create leaves the shown document exactly as before the command.
        QCOMPARE(w.Document(), before);
    }

    void cancelledDialogsChangeNothing()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const ReceiptDocument doc = w.Document();
        const QByteArray data = f.readFile("defdata.str");
        // With no file names queued, every dialog is cancelled.
        Find<QAction>(w, "MenuBukaData")->trigger();
        Find<QAction>(w, "MenuSimpanDatasebagaiTemplateBaru")->trigger();
        Find<QAction>(w, "MenuGantiGambarLogo")->trigger();
        QCOMPARE(f.ui().takeFileDialogs(),
                 QStringList({"OpenDialogData", "SaveDialogData", "OpenDialogPictureLogo"}));
        // The logo command changes to TabSheet3 even when its dialog is cancelled.
        QCOMPARE(Find<QTabWidget>(w, "PageControl1")->currentWidget(), Find<QWidget>(w, "TabSheet3"));
        QCOMPARE(w.Document(), doc);
        QCOMPARE(f.readFile("defdata.str"), data);
        QVERIFY(f.ui().takeMessages().isEmpty());
    }

    void saveFailureIsReported()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        // SimpanData is called directly with a path whose folder does not exist, so the write must
        // fail.
        w.SimpanData(f.path("tidak-ada/data.str"));
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Error"));
        QCOMPARE(boxes.first().icon, Interaction::Icon::Error);
        // The box's first line is the window's own, the second line names the file and the
        // system's reason.
        QCOMPARE(boxes.first().text,
                 QStringLiteral("Terjadi kegagalan saat menerapkan seting, silahkan coba lagi.\n") +
                     CannotWrite(f.path("tidak-ada/data.str")));
    }

    void changeLogo()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QDir(f.path(QString())).mkdir(QStringLiteral("lain"));
        // A 100x30 picture in a folder of its own, different from the default logo's folder.
        WritePicture(f.path("lain/toko.png"), QSize(100, 30));
        f.ui().queueFiles({f.path("lain/toko.png")});
        Find<QAction>(w, "MenuGantiGambarLogo")->trigger();
        QCOMPARE(Find<QTabWidget>(w, "PageControl1")->currentWidget(), Find<QWidget>(w, "TabSheet3"));
        QCOMPARE(w.Document().FileLogo, f.path("lain/toko.png"));
        QCOMPARE(Find<QLabel>(w, "Image1")->size(), QSize(100, 30));
        // The logo is centred on TabSheet3 with integer division; on a 477x246 page, for example,
        // it sits at 188,108.
        QCOMPARE(Find<QLabel>(w, "Image1")->pos(),
                 QPoint((Find<QWidget>(w, "TabSheet3")->width() - 100) / 2,
                        (Find<QWidget>(w, "TabSheet3")->height() - 30) / 2));
        Find<QAction>(w, "MenuSimpanData")->trigger();
        // Saving afterwards stores the new path as the logo line of defdata.str.
        QVERIFY(f.readFile("defdata.str").contains("6a" + f.path("lain/toko.png").toUtf8() + "\r\n"));
    }

    void damagedLogoKeepsPictureAndPath()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QString fileLogo = w.Document().FileLogo;
        const QImage logo = w.Logo();
        // Bytes that are not a readable picture under a .jpg name.
        f.writeFile("rusak.jpg", "\xff\xd8 damaged");
        f.ui().queueFiles({f.path("rusak.jpg")});
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuGantiGambarLogo"));
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().buttons, Interaction::Buttons::OkCancel);
        QVERIFY(boxes.first().text.contains(QStringLiteral("rusak.jpg")));
        // A refused picture changes neither the stored path nor the image, and the window stays
        // open after the OK/Cancel box.
        QCOMPARE(w.Document().FileLogo, fileLogo);
        QCOMPARE(w.Logo(), logo);
        QVERIFY(w.isVisible());
    }

    void changedLogoLoadingRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("shown");
        // A black 2304x40 picture saved as PNG, plus a 300x40 part of it saved as JPEG that the
        // second row then cuts short.
        QImage wide(2304, 40, QImage::Format_RGB32);
        wide.fill(Qt::black);
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        wide.save(&pngBuffer, "PNG");
        QByteArray jpeg;
        QBuffer jpegBuffer(&jpeg);
        jpegBuffer.open(QIODevice::WriteOnly);
        wide.copy(0, 0, 300, 40).save(&jpegBuffer, "JPG");
        // An empty size: refused with a box, the old logo stays.
        QTest::newRow("wider than twice the paper") << png << QSize(1152, 20);
        QTest::newRow("JPEG cut short") << jpeg.left(jpeg.size() - 40) << QSize();
    }

    void changedLogoLoadingRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, shown);
        WindowFixture f;
        TFormMain& w = f.start();
        const QImage before = w.Logo();
        f.writeFile("logo.jpg", bytes);
        f.ui().queueFiles({f.path("logo.jpg")});
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuGantiGambarLogo"));
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        // An empty expected size marks the refused case: one box naming the file and the old logo
        // kept.
        if (shown.isEmpty()) {
            QCOMPARE(boxes.size(), 1);
            QVERIFY(boxes.first().text.contains(f.path("logo.jpg")));
            QCOMPARE(w.Logo(), before);
        } else {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(w.Logo().size(), shown);
            QCOMPARE(w.Document().FileLogo, f.path("logo.jpg"));
        }
    }

    void positioningNumbers_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("at");
        // Centring uses integer division that cuts toward zero: (477-202)/2 = 137 and (246-47)/2 =
        // 99; (477-482)/2 gives -2 for a picture wider than the page; (10-7)/2 = 1 and (10-13)/2 =
        // -1.
        QTest::newRow("built-in logo") << QSize(477, 246) << QSize(202, 47) << QPoint(137, 99);
        QTest::newRow("wider than the page") << QSize(477, 246) << QSize(482, 47) << QPoint(-2, 99);
        QTest::newRow("odd remainder") << QSize(10, 10) << QSize(7, 13) << QPoint(1, -1);
    }

    void positioningNumbers()
    {
        QFETCH(QSize, page);
        QFETCH(QSize, picture);
        QFETCH(QPoint, at);
        QCOMPARE(centeredPosition(page, picture), at);
    }

    void descriptionColumnWidth()
    {
        // The five other column widths sum to 268, and 477 - 22 - 268 = 187 (the same 22 is in the
        // resize test's formula); on a 100-wide page the result would be negative, so
        // MinDescriptionWidth is returned.
        QCOMPARE(::descriptionColumnWidth(477, {29, 77, 41, 42, 79}), 187);
        QCOMPARE(::descriptionColumnWidth(100, {29, 77, 41, 42, 79}), MinDescriptionWidth);
    }

    void resizeRunsPositioning()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        // On a 477x246 page, column 1 gets 187 and the built-in logo sits at 137,99, matching the
        // pure numbers checked above.
        ResizePage(w, Find<QWidget>(w, "TabSheet2"), QSize(477, 246));
        QCOMPARE(Find<QWidget>(w, "TabSheet2")->size(), QSize(477, 246));
        QCOMPARE(Find<QTableWidget>(w, "sgridData")->columnWidth(1), 187);
        QCOMPARE(Find<QLabel>(w, "Image1")->geometry(), QRect(137, 99, 202, 47));
        // The user's own width lasts until the next resize.
        Find<QTableWidget>(w, "sgridData")->setColumnWidth(1, 50);
        // Growing to 577x300 resets column 1 to 577 - 22 - 268 = 287 and moves the logo to
        // (577-202)/2 = 187, (300-47)/2 = 126.
        ResizePage(w, Find<QWidget>(w, "TabSheet2"), QSize(577, 300));
        QCOMPARE(Find<QTableWidget>(w, "sgridData")->columnWidth(1), 287);
        QCOMPARE(Find<QLabel>(w, "Image1")->pos(), QPoint(187, 126));
        // The window stops shrinking at its layout's minimum; the column follows it down.
        w.resize(100, w.height());
        QCoreApplication::processEvents();
        // The page width after the clamp, not the 100 asked for, decides the column, with
        // MinDescriptionWidth as its floor.
        QCOMPARE(Find<QTableWidget>(w, "sgridData")->columnWidth(1),
                 qMax(MinDescriptionWidth, Find<QWidget>(w, "TabSheet2")->width() - 22 - 268));
    }

    void aboutBox()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        Find<QAction>(w, "MenuAbout")->trigger();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Informasi"));
        QCOMPARE(boxes.first().icon, Interaction::Icon::Information);
        QCOMPARE(boxes.first().buttons, Interaction::Buttons::Ok);
        // Split on line breaks so each line of the about text, including the empty second line and
        // trailing spaces, is checked on its own.
        QCOMPARE(boxes.first().text.split(QLatin1Char('\n')),
                 QStringList({"Kertapos 22.0 - Aplikasi Struk Kasir", "",
                              "Adalah aplikasi/alat pencetak struk kasir penjualan. ",
                              "Dikhususkan bagi yang memerlukan cetak struk ",
                              "untuk melengkapi penjualan tanpa harus terikat ",
                              "dengan software POS (Point Of Sales) terintegrasi."}));
    }

    void tabOrder()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // After activation, focus starts on the page control's tab bar.
        QCOMPARE(QApplication::focusWidget(), Find<QTabWidget>(w, "PageControl1")->tabBar());
        QStringList order;
        // Seven Tab presses go once around the chain and come back to the tab bar, whose Qt object
        // name closes the list.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // ledTotal and ledKembali are skipped; the pages behind Tabulasi are hidden.
        QCOMPARE(order, QStringList({"sgridData", "ledBayar", "ledCashBank", "bbtnPraCetak", "memoTitle",
                                     "memoHeader", "qt_tabwidget_tabbar"}));
    }

    void mediaTabUnreachable()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        // Tab 4, Media*, is hidden from the bar.
        QVERIFY(!Find<QTabWidget>(w, "PageControl1")->isTabVisible(4));
        QApplication::setActiveWindow(&w);
        Find<QTabWidget>(w, "PageControl1")->tabBar()->setFocus();
        QList<int> reached;
        for (int i = 0; i < 6; ++i) {
            // Starting on Tabulasi (index 1), Ctrl+Tab cycles over the four visible pages: 2, 3,
            // 0, 1, 2, 3.
            QTest::keyClick(Find<QTabWidget>(w, "PageControl1"), Qt::Key_Tab, Qt::ControlModifier);
            reached << Find<QTabWidget>(w, "PageControl1")->currentIndex();
        }
        for (int i = 0; i < 4; ++i) {
            // From index 3, Right stays at 3 each time: the hidden index 4 is never reached and
            // the bar does not wrap.
            QTest::keyClick(Find<QTabWidget>(w, "PageControl1")->tabBar(), Qt::Key_Right);
            reached << Find<QTabWidget>(w, "PageControl1")->currentIndex();
        }
        QCOMPARE(reached, QList<int>({2, 3, 0, 1, 2, 3, 3, 3, 3, 3}));
    }

    void popupKeysOnlyInTable()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy added(Find<QAction>(w, "MenuPopTambah"), &QAction::triggered);
        QSignalSpy reset(Find<QAction>(w, "MenuPopReset"), &QAction::triggered);
        QSignalSpy strukBaru(Find<QAction>(w, "MenuPopStrukBaru"), &QAction::triggered);
        Find<QPlainTextEdit>(w, "memoTitle")->setFocus();
        // These keys are the pop-up menu's shortcuts; pressed in memoTitle none of the three
        // actions fires.
        QTest::keyClick(Find<QPlainTextEdit>(w, "memoTitle"), Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(Find<QPlainTextEdit>(w, "memoTitle"), Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(Find<QPlainTextEdit>(w, "memoTitle"), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(added.count() + reset.count() + strukBaru.count(), 0);
        Find<QTableWidget>(w, "sgridData")->setFocus();
        // In the table Ctrl+M adds a row and Ctrl+R resets, each firing its action once.
        QTest::keyClick(Find<QTableWidget>(w, "sgridData"), Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(Find<QTableWidget>(w, "sgridData"), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(added.count(), 1);
        QCOMPARE(reset.count(), 1);
    }

    void rawCommandsWarnWithoutBody_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("command");
        // Pages 3 and 2 are neither Bebas nor Tabulasi, so each raw print command and the paper
        // preview refuse from there.
        QTest::newRow("Logo*, 58 mm") << 3 << QStringLiteral("MenuCetakRaw32CHR");
        QTest::newRow("Logo*, 80 mm") << 3 << QStringLiteral("MenuCetakRaw42CHR");
        QTest::newRow("Catatan Kaki, 58 mm") << 2 << QStringLiteral("MenuCetakRaw32CHR");
        QTest::newRow("Logo*, paper preview") << 3 << QStringLiteral("MenuPratinjauKertas");
    }

    void rawCommandsWarnWithoutBody()
    {
        QFETCH(int, page);
        QFETCH(QString, command);
        WindowFixture f;
        TFormMain& w = f.start();
        // The sample has PrintLogoRAW set, and the command still refuses.
        QVERIFY(w.Document().PrintLogoRAW);
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(page);
        Find<QAction>(w, qPrintable(command))->trigger();
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Peringatan"));
        QCOMPARE(boxes.first().icon, Interaction::Icon::Warning);
        QCOMPARE(boxes.first().text, QStringLiteral("Silahkan pilih mode pilihan Bebas atau Tabulasi"));
        // The refusal neither queues a print job nor opens a window.
        QVERIFY(f.jobs().jobs.isEmpty());
        QVERIFY(f.ui().takeWindows().isEmpty());
    }

    void autoCutterSwitch()
    {
        WindowFixture f;
        // cfg.dat has a second line, to check that switching rewrites only the first one.
        f.writeFile("cfg.dat", "0\r\nbaris dua\r\n");
        TFormMain& w = f.start();
        Find<QAction>(w, "MenuItemAutoCutter")->trigger();
        QVERIFY(Find<QAction>(w, "MenuItemAutoCutter")->isChecked());
        QVERIFY(w.settings().AutoCutter);
        // On: "0" becomes "1" and "baris dua" stays; off again, the first line goes back to "0".
        QCOMPARE(f.readFile("cfg.dat"), QByteArray("1\r\nbaris dua\r\n"));
        Find<QAction>(w, "MenuItemAutoCutter")->trigger();
        QVERIFY(!Find<QAction>(w, "MenuItemAutoCutter")->isChecked());
        QCOMPARE(f.readFile("cfg.dat"), QByteArray("0\r\nbaris dua\r\n"));
        QVERIFY(f.ui().takeMessages().isEmpty());
    }

    void autoCutterSwitchWriteFails()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        f.removeFile("cfg.dat");
        // A folder named cfg.dat makes the next write to that name fail.
        QVERIFY(QDir(f.path(QString())).mkdir(QStringLiteral("cfg.dat")));
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuItemAutoCutter"));
        QCOMPARE(f.ui().takeMessages().size(), 1);
        // One box for the failed write, yet the menu check and the setting are both on.
        QVERIFY(Find<QAction>(w, "MenuItemAutoCutter")->isChecked());
        QVERIFY(w.settings().AutoCutter);
    }

    void handlerErrorEndsInOneBox_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("says");
        // Each row makes one handler fail: the auto cutter switch by its cfg.dat write, the
        // pre-print button by the report factory below.
        QTest::newRow("menu item, cfg.dat unwritable") << "MenuItemAutoCutter"
                                                       << "cfg.dat";
        QTest::newRow("button, report engine fails to load") << "bbtnPraCetak"
                                                             << "modul laporan rusak";
    }

    // Clicked directly, not through the event loop: the handler's own guard shows the box.
    void handlerErrorEndsInOneBox()
    {
        QFETCH(QString, control);
        QFETCH(QString, says);
        WindowFixture f;
        // The factory given to start() throws AppError when a report command set is asked for, so
        // the pre-print path fails with that message.
        TFormMain& w = f.start([](Interaction&, const QString&) -> std::unique_ptr<ReportCommandSet> {
            throw AppError(QStringLiteral("modul laporan rusak"));
        });
        f.removeFile("cfg.dat");
        QVERIFY(QDir(f.path(QString())).mkdir(QStringLiteral("cfg.dat")));
        // Controls are looked up as a button first and as a menu action otherwise, so one data
        // column names either kind.
        if (auto* button = w.findChild<QPushButton*>(control)) {
            button->click();
        } else {
            Find<QAction>(w, qPrintable(control))->trigger();
        }
        const QList<Interaction::Message> boxes = f.ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Error"));
        // The box is an Error with OK and Cancel buttons and carries the failure's own text.
        QCOMPARE(boxes.first().buttons, Interaction::Buttons::OkCancel);
        QVERIFY2(boxes.first().text.contains(says), qPrintable(boxes.first().text));
        // The window goes on: the next command runs and the document still reads.
        Find<QAction>(w, "MenuAbout")->trigger();
        QCOMPARE(f.ui().takeMessages().size(), 1);
        // A new receipt empties SubTotal, which shows the window keeps working after the error.
        Find<QAction>(w, "MenuStrukBaru")->trigger();
        QVERIFY(w.Document().SubTotal.isEmpty());
        QVERIFY(w.isVisible());
    }

    void closingSavesAndAsksNothing()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QByteArray data = f.readFile("defdata.str");
        const QByteArray cfg = f.readFile("cfg.dat");
        // A change is made, so closing would have something to save if it saved.
        Find<QPlainTextEdit>(w, "memoTitle")->setPlainText(QStringLiteral("BERUBAH"));
        Find<QAction>(w, "MenuKeluar")->trigger();
        // Keluar hides the window and leaves both files untouched, with no box asking anything.
        QVERIFY(!w.isVisible());
        QCOMPARE(f.readFile("defdata.str"), data);
        QCOMPARE(f.readFile("cfg.dat"), cfg);
        QVERIFY(f.ui().takeMessages().isEmpty());
    }
    // Last: once the program has been told to end, no later event loop would run.
    void errorBoxCancelEndsProgram()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        // A one-byte file under a picture name, so loading it gives an error box.
        f.writeFile("rusak.png", "x");
        f.ui().queueFiles({f.path("rusak.png")});
        // The error box is answered with Cancel.
        f.ui().queueAnswers({Interaction::Answer::Cancel});
        QEventLoop loop;
        // A five-second limit: if nothing ends the loop first, it returns 0 and the comparison
        // fails rather than hanging.
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(0); });
        // Queued, so the command runs inside loop.exec() below, where the Cancel answer can end
        // event processing.
        QMetaObject::invokeMethod(Find<QAction>(w, "MenuGantiGambarLogo"), &QAction::trigger,
                                  Qt::QueuedConnection);
        // Returning 1 shows that the Cancel on the error box ended the running loop with exit code
        // 1.
        QCOMPARE(loop.exec(), 1);
        QCOMPARE(f.ui().takeMessages().size(), 1);
    }
};

int main(int argc, char** argv)
{
    // The application object is built before the test object and the run, so the names and icons
    // it sets up are in place for every slot.
    KertaposApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
