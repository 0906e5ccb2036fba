#include "application.h"
#include "core/wholefile.h"
#include "filedialog.h"
#include "labellededit.h"
#include "main.h"
#include "messagebox.h"
#include "positioning.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

QStringList Captions(const TFormMain& w)
{
    QStringList captions;
    for (int c = 0; c < 6; ++c) {
        captions << w.sgridData->horizontalHeaderItem(c)->text();
    }
    return captions;
}

// Per payment field: "T" edit and label shown, "-" both hidden, "?" only one of them.
QString PaymentVisible(const TFormMain& w)
{
    QString shown;
    for (const LabelledEdit* e : {w.ledTotal, w.ledBayar, w.ledCashBank, w.ledKembali}) {
        const bool edit = !e->isHidden();
        shown += edit != !e->EditLabel()->isHidden() ? QLatin1Char('?')
                 : edit                              ? QLatin1Char('T')
                                                     : QLatin1Char('-');
    }
    return shown;
}

QByteArray TabulasiLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

const QStringList BuiltCaptions{"No.", "Deskripsi", "Harga", "Jml.", "Pot.%", "Total"};

// Resizes the window so that page gets the wanted size.
void ResizePage(TFormMain& w, QWidget* page, const QSize& wanted)
{
    w.resize(w.size() + (wanted - page->size()));
    QCoreApplication::processEvents();
}

// The line that names a file the window could not write and the system's reason.
QString CannotWrite(const QString& path)
{
    QString reason;
    SaveWholeFile(path, QByteArray(), &reason); // fails as the window's write did
    return QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(path, reason);
}

} // namespace

Q_DECLARE_METATYPE(QList<MessageBox::Answer>)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::setTestMode(true);
        FileDialog::setTestMode(true);
    }

    void firstStartShowsSample()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QVERIFY(MessageBox::takeShown().isEmpty());
        QVERIFY(f.readFile("defdata.str").startsWith("10TOKO MERUNI\r\n"));
        QCOMPARE(w.Mode(), BodyMode::Tabulasi);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        const ReceiptDocument doc = w.Document();
        QCOMPARE(doc.Items.size(), 2);
        QCOMPARE(doc.Items[1][ItemRow::Deskripsi], QStringLiteral("BUKU TULIS PAPERLINE 36LBR"));
        QCOMPARE(doc.Title.first(), QStringLiteral("TOKO MERUNI"));
        QVERIFY(doc.PrintLogoRAW);
        QCOMPARE(doc.FileLogo, f.path("imglogo/defapp.png"));
        QCOMPARE(w.Logo().size(), QSize(202, 47));
        QVERIFY(!w.MenuItemAutoCutter->isChecked());
        QVERIFY(w.MenuPrinter->text().startsWith(QStringLiteral("Printer=")));
        QCOMPARE(Captions(w), BuiltCaptions);
        QCOMPARE(PaymentVisible(w), QStringLiteral("TTTT"));
        QVERIFY(w.Layout().PotShown);
        for (int c = ItemRow::TotalCalc; c < ItemRow::ColumnCount; ++c) {
            QCOMPARE(w.sgridData->columnWidth(c), 0);
        }
    }

    void windowAsBuilt()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Kertapos 22.0"));
        QCOMPARE(w.centralWidget()->size(), QSize(505, 540));
        QCOMPARE(w.pos(), QPoint(311, 126));
        QCOMPARE(w.memoTitle->font().family(), QStringLiteral("Courier New"));
        QVERIFY(QFontInfo(w.memoTitle->font()).fixedPitch());
        QCOMPARE(w.memoNota->font().pixelSize(), 12);
        QCOMPARE(w.memoHeader->toolTip(),
                 QStringLiteral("Alamat, Telp, Isi Nota, dan informasi pendukung lainnya"));
        QCOMPARE(w.memoTitle->height(), 65);
        QCOMPARE(w.memoHeader->height(), 86);
        QCOMPARE(w.memoTitle->x(), 10);
        QCOMPARE(w.Panel1->height(), 50);
        QCOMPARE(w.bbtnPraCetak->geometry(), QRect(384, 0, 97, 30));
        QCOMPARE(w.pnTabulasiSubTotalItem->width(), 226);
        QCOMPARE(w.ledBayar->geometry(), QRect(128, 24, 80, 23));
        QCOMPARE(w.ledKembali->geometry(), QRect(128, 72, 80, 23));
        QVERIFY(w.ledKembali->isReadOnly());
        QCOMPARE(w.ledKembali->focusPolicy(), Qt::ClickFocus);
        QVERIFY(w.ledKembali->EditLabel()->geometry().right() < 128);
        QCOMPARE(w.PageControl1->count(), 5);
        QStringList tabs;
        for (int i = 0; i < w.PageControl1->count(); ++i) {
            tabs << w.PageControl1->tabText(i);
        }
        QCOMPARE(tabs, QStringList({"Bebas", "Tabulasi", "Catatan Kaki", "Logo*", "Media*"}));
        QCOMPARE(w.sgridData->columnWidth(0), 29);
        QCOMPARE(w.sgridData->columnWidth(5), 79);
        QCOMPARE(w.sgridData->horizontalHeaderItem(8)->text(), QStringLiteral("TotalBeforePotCalc"));

        // Widening moves no button; the text boxes, the pages and the description column grow.
        const int title = w.memoTitle->width();
        const int description = w.sgridData->columnWidth(1);
        w.resize(w.width() + 200, w.height() + 100);
        QCoreApplication::processEvents();
        QCOMPARE(w.bbtnPraCetak->geometry(), QRect(384, 0, 97, 30));
        QCOMPARE(w.memoTitle->width(), title + 200);
        QCOMPARE(w.memoHeader->height(), 86);
        QCOMPARE(w.sgridData->columnWidth(1), description + 200);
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
        for (QAction* a : w.MenuCetak->actions()) {
            cetak << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        }
        QCOMPARE(cetak, QStringList({"MenuItem1", "MenuPraCetak", "MenuPraCetakdariDesain", "-",
                                     "MenuSesuaikanDesainPraCetak", "-", "MenuItem2", "MenuPrinter",
                                     "MenuCetakRaw32CHR", "MenuCetakRaw42CHR", "MenuItemAutoCutter"}));
        QVERIFY(!w.MenuItem1->isEnabled());
        QVERIFY(!w.MenuItem2->isEnabled());
        QVERIFY(w.MenuItemAutoCutter->isCheckable());
        QCOMPARE(w.MenuItem2->text(), QStringLiteral("..dukungan cetak pada printer thermal && dot-matrik"));
        QCOMPARE(w.MenuFile->actions().size(), 7);
        for (QAction* a : {w.MenuGantiGambarLogo, w.MenuSimpanDatasebagaiTemplateBaru, w.MenuCetakRaw32CHR,
                           w.MenuPopReset}) {
            QVERIFY(!a->icon().isNull());
            QCOMPARE(a->icon().availableSizes(), QList<QSize>({QSize(18, 18)}));
        }
        QVERIFY(w.MenuCetakRaw42CHR->icon().isNull());
        QCOMPARE(w.MenuFile->style()->pixelMetric(QStyle::PM_SmallIconSize), 18);
        QCOMPARE(w.MenuPopHapus->text(), QStringLiteral("Hap&us"));
        QCOMPARE(w.MenuPopHapus->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    }

    void dialogsAsBuilt()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QCOMPARE(w.SaveDialogData.defaultExt(), QStringLiteral(".str"));
        QCOMPARE(w.SaveDialogData.fileName(), QStringLiteral("Data Struk Baru"));
        QCOMPARE(w.OpenDialogData.filters().size(), 1);
        QCOMPARE(w.OpenDialogData.filters().first().pattern, QStringLiteral("*.str"));
        QCOMPARE(w.OpenDialogPictureLogo.filters().first().text,
                 QStringLiteral("Graphic (*.png;*.bmp;*.jpg)"));
        QCOMPARE(w.OpenDialogPictureLogo.filters().size(), 4);
        QCOMPARE(w.OpenDialogDesainCetak.defaultExt(), QStringLiteral(".lrf"));
        QCOMPARE(w.OpenDialogDesainCetak.filters().first().text,
                 QStringLiteral(" File Desain Struk (.*lrf)"));
    }

    void cfgFirstLine_data()
    {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<bool>("checked");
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
        QCOMPARE(w.MenuItemAutoCutter->isChecked(), checked);
        QCOMPARE(w.Settings().AutoCutter, checked);
        QCOMPARE(w.Mode(), BodyMode::Tabulasi);
    }

    void tabulasiVariants_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("bayarLabel");
        QTest::addColumn<QString>("shown");
        const QStringList captions{"Nr", "Barang", "Hrg", "Qty", "Disc", "Jumlah"};
        QTest::newRow("seven lines") << (QStringList{"x"} + captions) << captions << QString()
                                     << QStringLiteral("----");
        QTest::newRow("mixed case") << (QStringList{"x"} + captions +
                                        QStringList{"", "ST ", "BY ", "CB ", "KB ", "", "tampil", "Tampil",
                                                    "TAMPIL", "tAmPiL"})
                                    << captions << QStringLiteral("BY ") << QStringLiteral("TTTT");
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
        f.writeFile("tabulasi.txt", TabulasiLines(lines));
        TFormMain& w = f.start();
        QCOMPARE(Captions(w), captions);
        QCOMPARE(w.ledBayar->EditLabel()->text(), bayarLabel);
        QCOMPARE(PaymentVisible(w), shown);
        // A hidden payment text still holds its value.
        QCOMPARE(w.Document().SubTotal, QStringLiteral("450.000"));
    }

    void missingLineFileStopsStartUp_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("autoCutter");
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
        f.removeFile(missing);
        TFormMain& w = f.start();
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, MessageBox::Error);
        QCOMPARE(boxes.first().buttons, MessageBox::OkCancel);
        QVERIFY(boxes.first().text.contains(missing));
        QCOMPARE(w.MenuItemAutoCutter->isChecked(), autoCutter);
        QCOMPARE(w.Mode(), BodyMode::Bebas);
        QCOMPARE(Captions(w), BuiltCaptions);
        QCOMPARE(w.ledBayar->EditLabel()->text(), QStringLiteral("Bayar : "));
        QCOMPARE(PaymentVisible(w), QStringLiteral("TTTT"));
        QCOMPARE(w.MenuPrinter->text(), QStringLiteral("Printer :"));
        QVERIFY(!QFile::exists(f.path("defdata.str")));
        // As creation left it: one empty row, emptied payment texts, the built-in sample lines.
        const ReceiptDocument doc = w.Document();
        QCOMPARE(doc.Items.size(), 1);
        QCOMPARE(doc.Items.first(), ItemRow());
        QCOMPARE(doc.SubTotal, QString());
        QCOMPARE(doc.CashBank, QStringLiteral("CASH"));
        QCOMPARE(doc.Title, QStringList({"NAMA TOKO", "ALAMAT TOKO"}));
        QVERIFY(doc.FileLogo.isEmpty());
    }

    void damagedLogoStopsReadingAndStartUp()
    {
        WindowFixture f;
        f.writeFile("rusak.png", "not a picture");
        f.writeFile("defdata.str", "10TOKO BARU\r\n4a7\r\n4bPENA\r\n6a" + f.path("rusak.png").toUtf8() +
                                       "\r\n50KAKI\r\n6c0\r\n");
        TFormMain& w = f.start();
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().text.contains(QStringLiteral("rusak.png")));
        const ReceiptDocument doc = w.Document();
        QCOMPARE(doc.Title, QStringList({"TOKO BARU"}));
        QCOMPARE(doc.Items.size(), 1);
        QCOMPARE(doc.Items.first()[ItemRow::Deskripsi], QStringLiteral("PENA"));
        QCOMPARE(doc.FileLogo, f.path("rusak.png"));
        QVERIFY(doc.Footer.isEmpty());
        QCOMPARE(w.MenuPrinter->text(), QStringLiteral("Printer :"));
        QCOMPARE(w.Mode(), BodyMode::Tabulasi);
    }

    void damagedDefaultLogoKeepsBuiltInPicture()
    {
        WindowFixture f;
        f.writeFile("imglogo/defapp.png", "rusak");
        TFormMain& w = f.start();
        // Once at creation, once when the sample's logo line loads the same file.
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes.at(0).text.contains(QStringLiteral("defapp.png")));
        QCOMPARE(w.Logo(), QImage(QStringLiteral(":/icons/kertapos.png")));
        QCOMPARE(w.MenuPrinter->text(), QStringLiteral("Printer :"));
        QCOMPARE(w.Document().Title.first(), QStringLiteral("TOKO MERUNI"));
    }

    void missingStoredLogoFallsBackToDefault()
    {
        WindowFixture f;
        f.writeFile("defdata.str", "6a/tidak/ada.png\r\n");
        TFormMain& w = f.start();
        QVERIFY(MessageBox::takeShown().isEmpty());
        QCOMPARE(w.Document().FileLogo, QStringLiteral("/tidak/ada.png"));
        QCOMPARE(w.Logo().size(), QSize(202, 47));
        QCOMPARE(w.Document().Items.size(), 0);
    }

    void saveAndOpenRoundTrip()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        ReceiptDocument doc = w.Document();
        doc.Title = QStringList{"TOKO  A", "", "JALAN B", ""};
        doc.Nota = QStringList{};
        doc.Items.append(ItemRow());
        doc.Items[0][ItemRow::TotalPotCalc] = QStringLiteral("0");
        doc.Bayar = QStringLiteral(" 600.000 ");
        doc.FileDesain = QStringLiteral("/desain/lain.lrf");
        doc.PrintLogoRAW = false;
        w.ShowDocument(doc);
        const QByteArray before = f.readFile("defdata.str");

        FileDialog::queueAnswers({f.path("toko")});
        w.MenuSimpanDatasebagaiTemplateBaru->trigger();
        QCOMPARE(FileDialog::takeShown(), QStringList({"SaveDialogData"}));
        QVERIFY(QFile::exists(f.path("toko.str")));
        QCOMPARE(f.readFile("defdata.str"), before);
        const QList<MessageBox::Shown> saved = MessageBox::takeShown();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().text, QStringLiteral("Seting aplikasi telah diterapkan"));
        QCOMPARE(saved.first().caption, QStringLiteral("Informasi"));

        w.ShowDocument(ReceiptDocument());
        FileDialog::queueAnswers({f.path("toko.str")});
        w.MenuBukaData->trigger();
        QCOMPARE(FileDialog::takeShown(), QStringList({"OpenDialogData"}));
        doc.Items[0][ItemRow::TotalPotCalc].clear();
        QCOMPARE(w.Document(), doc);
        QVERIFY(MessageBox::takeShown().isEmpty());

        // "Simpan Data" writes the default file, not the one opened.
        const QByteArray opened = f.readFile("toko.str");
        w.memoFooter->setPlainText(QStringLiteral("BARU"));
        w.MenuSimpanData->trigger();
        QCOMPARE(f.readFile("toko.str"), opened);
        QVERIFY(f.readFile("defdata.str").contains("50BARU\r\n"));
        QCOMPARE(MessageBox::takeShown().size(), 1);
    }

    void saveAsExistingFile_data()
    {
        QTest::addColumn<QList<MessageBox::Answer>>("answers");
        QTest::addColumn<bool>("written");
        QTest::newRow("No") << QList<MessageBox::Answer>({MessageBox::AnswerNo}) << false;
        QTest::newRow("Yes") << QList<MessageBox::Answer>({MessageBox::AnswerYes, MessageBox::AnswerOk})
                             << true;
    }

    void saveAsExistingFile()
    {
        QFETCH(QList<MessageBox::Answer>, answers);
        QFETCH(bool, written);
        WindowFixture f;
        TFormMain& w = f.start();
        f.writeFile("lama.str", "10LAMA\r\n");
        FileDialog::queueAnswers({f.path("lama.str")});
        MessageBox::queueAnswers(answers);
        w.MenuSimpanDatasebagaiTemplateBaru->trigger();
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.first().caption, QStringLiteral("Konfirmasi"));
        QCOMPARE(boxes.first().text, QStringLiteral("File dengan nama tersebut sudah ada, akan ditindih?"));
        QCOMPARE(boxes.first().buttons, MessageBox::YesNo);
        QCOMPARE(boxes.size(), written ? 2 : 1);
        QCOMPARE(f.readFile("lama.str") == "10LAMA\r\n", !written);
    }

    void openNameThatDoesNotExist()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        w.memoTitle->setPlainText(QStringLiteral("LAIN"));
        FileDialog::queueAnswers({f.path("baru.str"), f.path("tidak-ada/baru.str")});
        w.MenuBukaData->trigger();
        QVERIFY(f.readFile("baru.str").startsWith("10TOKO MERUNI\r\n"));
        QCOMPARE(w.Document().Title.first(), QStringLiteral("TOKO MERUNI"));
        QVERIFY(MessageBox::takeShown().isEmpty());

        // The sample cannot be created there: the box, and the window keeps what it showed.
        w.memoTitle->setPlainText(QStringLiteral("LAIN"));
        const ReceiptDocument before = w.Document();
        w.MenuBukaData->trigger();
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Error"));
        QCOMPARE(boxes.first().text,
                 QStringLiteral("Terjadi kendala seting..\n") + CannotWrite(f.path("tidak-ada/baru.str")));
        QCOMPARE(w.Document(), before);
    }

    void cancelledDialogsChangeNothing()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const ReceiptDocument doc = w.Document();
        const QByteArray data = f.readFile("defdata.str");
        w.MenuBukaData->trigger();
        w.MenuSimpanDatasebagaiTemplateBaru->trigger();
        w.MenuGantiGambarLogo->trigger();
        QCOMPARE(FileDialog::takeShown(),
                 QStringList({"OpenDialogData", "SaveDialogData", "OpenDialogPictureLogo"}));
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet3);
        QCOMPARE(w.Document(), doc);
        QCOMPARE(f.readFile("defdata.str"), data);
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    void saveFailureIsReported()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        w.SimpanData(f.path("tidak-ada/data.str"));
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Error"));
        QCOMPARE(boxes.first().icon, MessageBox::Error);
        QCOMPARE(boxes.first().text,
                 QStringLiteral("Terjadi kegagalan saat menerapkan seting, silahkan coba lagi.\n") +
                     CannotWrite(f.path("tidak-ada/data.str")));
    }

    void changeLogo()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QDir(f.path(QString())).mkdir(QStringLiteral("lain"));
        WritePicture(f.path("lain/toko.png"), QSize(100, 30));
        FileDialog::queueAnswers({f.path("lain/toko.png")});
        w.MenuGantiGambarLogo->trigger();
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet3);
        QCOMPARE(w.Document().FileLogo, f.path("lain/toko.png"));
        QCOMPARE(w.Image1->size(), QSize(100, 30));
        QCOMPARE(w.Image1->pos(), QPoint((w.TabSheet3->width() - 100) / 2, (w.TabSheet3->height() - 30) / 2));
        w.MenuSimpanData->trigger();
        QVERIFY(f.readFile("defdata.str").contains("6a" + f.path("lain/toko.png").toUtf8() + "\r\n"));
    }

    void damagedLogoKeepsPictureAndPath()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QString fileLogo = w.Document().FileLogo;
        const QImage logo = w.Logo();
        f.writeFile("rusak.jpg", "\xff\xd8 damaged");
        FileDialog::queueAnswers({f.path("rusak.jpg")});
        WindowFixture::triggerQueued(w.MenuGantiGambarLogo);
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().buttons, MessageBox::OkCancel);
        QVERIFY(boxes.first().text.contains(QStringLiteral("rusak.jpg")));
        QCOMPARE(w.Document().FileLogo, fileLogo);
        QCOMPARE(w.Logo(), logo);
        QVERIFY(w.isVisible());
    }

    void positioningNumbers_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("built-in logo") << QSize(477, 246) << QSize(202, 47) << QPoint(137, 99);
        QTest::newRow("wider than the page") << QSize(477, 246) << QSize(482, 47) << QPoint(-2, 99);
        QTest::newRow("odd remainder") << QSize(10, 10) << QSize(7, 13) << QPoint(1, -1);
    }

    void positioningNumbers()
    {
        QFETCH(QSize, page);
        QFETCH(QSize, picture);
        QFETCH(QPoint, at);
        QCOMPARE(CenteredPosition(page, picture), at);
    }

    void descriptionColumnWidth()
    {
        QCOMPARE(DescriptionColumnWidth(477, {29, 77, 41, 42, 79}), 187);
        QCOMPARE(DescriptionColumnWidth(100, {29, 77, 41, 42, 79}), MinDescriptionWidth);
    }

    void resizeRunsPositioning()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        ResizePage(w, w.TabSheet2, QSize(477, 246));
        QCOMPARE(w.TabSheet2->size(), QSize(477, 246));
        QCOMPARE(w.sgridData->columnWidth(1), 187);
        QCOMPARE(w.Image1->geometry(), QRect(137, 99, 202, 47));
        // The user's own width lasts until the next resize.
        w.sgridData->setColumnWidth(1, 50);
        ResizePage(w, w.TabSheet2, QSize(577, 300));
        QCOMPARE(w.sgridData->columnWidth(1), 287);
        QCOMPARE(w.Image1->pos(), QPoint(187, 126));
        // The window stops shrinking at its layout's minimum; the column follows it down.
        w.resize(100, w.height());
        QCoreApplication::processEvents();
        QCOMPARE(w.sgridData->columnWidth(1), qMax(MinDescriptionWidth, w.TabSheet2->width() - 22 - 268));
    }

    void aboutBox()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        w.MenuAbout->trigger();
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Informasi"));
        QCOMPARE(boxes.first().icon, MessageBox::Information);
        QCOMPARE(boxes.first().buttons, MessageBox::Ok);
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
        QCOMPARE(QApplication::focusWidget(), w.PageControl1->tabBar());
        QStringList order;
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
        QVERIFY(!w.PageControl1->isTabVisible(4));
        QApplication::setActiveWindow(&w);
        w.PageControl1->tabBar()->setFocus();
        QList<int> reached;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(w.PageControl1, Qt::Key_Tab, Qt::ControlModifier);
            reached << w.PageControl1->currentIndex();
        }
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(w.PageControl1->tabBar(), Qt::Key_Right);
            reached << w.PageControl1->currentIndex();
        }
        QCOMPARE(reached, QList<int>({2, 3, 0, 1, 2, 3, 3, 3, 3, 3}));
    }

    void popupKeysOnlyInTable()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy added(w.MenuPopTambah, &QAction::triggered);
        QSignalSpy reset(w.MenuPopReset, &QAction::triggered);
        w.memoTitle->setFocus();
        QTest::keyClick(w.memoTitle, Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(w.memoTitle, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(added.count() + reset.count(), 0);
        w.sgridData->setFocus();
        QTest::keyClick(w.sgridData, Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(w.sgridData, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(added.count(), 1);
        QCOMPARE(reset.count(), 1);
    }

    void rawCommandsWarnWithoutBody_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wide");
        QTest::newRow("Logo*, 58 mm") << 3 << false;
        QTest::newRow("Logo*, 80 mm") << 3 << true;
        QTest::newRow("Catatan Kaki, 58 mm") << 2 << false;
    }

    void rawCommandsWarnWithoutBody()
    {
        QFETCH(int, page);
        QFETCH(bool, wide);
        WindowFixture f;
        TFormMain& w = f.start();
        QVERIFY(w.Document().PrintLogoRAW);
        w.PageControl1->setCurrentIndex(page);
        (wide ? w.MenuCetakRaw42CHR : w.MenuCetakRaw32CHR)->trigger();
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().caption, QStringLiteral("Peringatan"));
        QCOMPARE(boxes.first().icon, MessageBox::Warning);
        QCOMPARE(boxes.first().text, QStringLiteral("Silahkan pilih mode pilihan Bebas atau Tabulasi"));
        QVERIFY(f.jobs().jobs.isEmpty());
    }

    void autoCutterSwitch()
    {
        WindowFixture f;
        f.writeFile("cfg.dat", "0\r\nbaris dua\r\n");
        TFormMain& w = f.start();
        w.MenuItemAutoCutter->trigger();
        QVERIFY(w.MenuItemAutoCutter->isChecked());
        QVERIFY(w.Settings().AutoCutter);
        QCOMPARE(f.readFile("cfg.dat"), QByteArray("1\r\nbaris dua\r\n"));
        w.MenuItemAutoCutter->trigger();
        QVERIFY(!w.MenuItemAutoCutter->isChecked());
        QCOMPARE(f.readFile("cfg.dat"), QByteArray("0\r\nbaris dua\r\n"));
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    void autoCutterSwitchWriteFails()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        f.removeFile("cfg.dat");
        QVERIFY(QDir(f.path(QString())).mkdir(QStringLiteral("cfg.dat")));
        WindowFixture::triggerQueued(w.MenuItemAutoCutter);
        QCOMPARE(MessageBox::takeShown().size(), 1);
        QVERIFY(w.MenuItemAutoCutter->isChecked());
        QVERIFY(w.Settings().AutoCutter);
    }

    void closingSavesAndAsksNothing()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QByteArray data = f.readFile("defdata.str");
        const QByteArray cfg = f.readFile("cfg.dat");
        w.memoTitle->setPlainText(QStringLiteral("BERUBAH"));
        w.MenuKeluar->trigger();
        QVERIFY(!w.isVisible());
        QCOMPARE(f.readFile("defdata.str"), data);
        QCOMPARE(f.readFile("cfg.dat"), cfg);
        QVERIFY(MessageBox::takeShown().isEmpty());
    }
    // Last: once the program has been told to end, no later event loop would run.
    void errorBoxCancelEndsProgram()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        f.writeFile("rusak.png", "x");
        FileDialog::queueAnswers({f.path("rusak.png")});
        MessageBox::queueAnswers({MessageBox::AnswerCancel});
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(0); });
        QMetaObject::invokeMethod(w.MenuGantiGambarLogo, &QAction::trigger, Qt::QueuedConnection);
        QCOMPARE(loop.exec(), 1);
        QCOMPARE(MessageBox::takeShown().size(), 1);
    }
};

int main(int argc, char** argv)
{
    KertaposApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
