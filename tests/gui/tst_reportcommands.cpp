#include "application.h"
#include "designerwindow.h"
#include "filedialog.h"
#include "main.h"
#include "messagebox.h"
#include "previewwindow.h"
#include "reportcommands.h"
#include "reportdesign.h"
#include "windowfixture.h"

#include <KReportDesigner>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int BebasPage = 0;
constexpr int TabulasiPage = 1;
constexpr int LogoPage = 3;

QByteArray delivered(const QString& name)
{
    QFile file(QStringLiteral(KERTAPOS_APP_SOURCE) + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The designed-printing commands of the real window, with its boxes and dialogs answered by the
// test hooks and the preview and designer handed to the test instead of waiting for the user.
class TestReportCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::takeShown();
        FileDialog::setTestMode(true);
        FileDialog::takeShown();
        m_found = -1;
        m_previews = 0;
        m_designers = 0;
        PreviewWindow::TestHook::set([this](PreviewWindow& window) {
            ++m_previews;
            window.find(m_lookFor);
            m_found = window.hitCount();
        });
        DesignerWindow::TestHook::set([this](DesignerWindow& window) {
            ++m_designers;
            ReportDesign shown;
            shown.loadFromContent(window.designer()->document());
            m_designerTitle = shown.objectText(QStringLiteral("memoJudulNama"));
        });
    }

    void cleanup()
    {
        PreviewWindow::TestHook::set(nullptr);
        DesignerWindow::TestHook::set(nullptr);
    }

    void praCetak_menuAndButtonPreviewTheBodyInFront()
    {
        TFormMain& w = start();
        w.PageControl1->setCurrentIndex(TabulasiPage);
        m_lookFor = w.Document().Items.first()[ItemRow::Deskripsi];
        w.MenuPraCetak->trigger();
        QCOMPARE(m_previews, 1);
        QCOMPARE(m_found, 1);
        QCOMPARE(w.Report().dsStruk().recordCount(), w.Document().Items.size());

        w.PageControl1->setCurrentIndex(BebasPage);
        m_lookFor = w.Document().Nota.first();
        w.bbtnPraCetak->click();
        QCOMPARE(m_previews, 2);
        QVERIFY(m_found >= 1);
        QCOMPARE(w.Report().dsStruk().recordCount(), w.Document().Nota.size());
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    void otherPageInFront_warnsAndShowsNothing()
    {
        TFormMain& w = start();
        w.PageControl1->setCurrentIndex(LogoPage);
        w.MenuPraCetak->trigger();
        w.MenuPraCetakdariDesain->trigger();
        w.MenuSesuaikanDesainPraCetak->trigger();
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes.at(0).caption, QStringLiteral("Warning"));
        QCOMPARE(boxes.at(0).text, QStringLiteral("Silahkan pilih tab Bebas atau Tabulasi"));
        QCOMPARE(boxes.at(1).caption, QStringLiteral("Peringatan"));
        QCOMPARE(boxes.at(1).text, QStringLiteral("Silahkan pilih tab Bebas atau Tabulasi terlebih dahulu."));
        QCOMPARE(boxes.at(2).caption, QStringLiteral("Warning"));
        QVERIFY(FileDialog::takeShown().isEmpty());
        QCOMPARE(m_previews + m_designers, 0);
    }

    void praCetakDariDesain_storesTheChosenDesign()
    {
        TFormMain& w = start();
        w.PageControl1->setCurrentIndex(TabulasiPage);
        const QString before = w.Document().FileDesain;
        FileDialog::queueAnswers({QString()});
        w.MenuPraCetakdariDesain->trigger();
        QCOMPARE(FileDialog::takeShown(), QStringList{"OpenDialogDesainCetak"});
        QCOMPARE(w.Document().FileDesain, before);
        QCOMPARE(m_previews, 0);

        QTemporaryDir elsewhere;
        const QString chosen = QDir::toNativeSeparators(elsewhere.filePath("toko.lrf"));
        QFile design(chosen);
        QVERIFY(design.open(QIODevice::WriteOnly));
        design.write(delivered("struknt.lrf"));
        design.close();
        FileDialog::queueAnswers({chosen});
        m_lookFor = QStringLiteral("Kembali");
        w.MenuPraCetakdariDesain->trigger();
        QCOMPARE(m_previews, 1);
        QCOMPARE(m_found, 1);
        QCOMPARE(w.edFileDesain->text(), chosen);
        QCOMPARE(w.Document().FileDesain, chosen);
    }

    void missingStandardDesign_errorBoxAndNoPreview()
    {
        TFormMain& w = start();
        m_fixture->removeFile("struknt.lrf");
        w.PageControl1->setCurrentIndex(TabulasiPage);
        WindowFixture::triggerQueued(w.MenuPraCetak);
        const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().buttons, MessageBox::OkCancel);
        QVERIFY(boxes.first().text.contains(QStringLiteral("Error while loading report")));
        QVERIFY(boxes.first().text.contains(QStringLiteral("File not found")));
        QVERIFY(boxes.first().text.contains(m_fixture->path("struknt.lrf")));
        QCOMPARE(m_previews, 0);
        QCOMPARE(w.Report().dsStruk().recordCount(), w.Document().Items.size());
        QVERIFY(!w.Report().frReport1().isLoaded());
        QVERIFY(w.isVisible());
    }

    void sesuaikanDesain_showsTheReceiptInTheDesigner()
    {
        TFormMain& w = start();
        w.PageControl1->setCurrentIndex(BebasPage);
        w.memoTitle->setPlainText(QStringLiteral("TOKO BARU\nJl. Baru"));
        w.MenuSesuaikanDesainPraCetak->trigger();
        QCOMPARE(m_designers, 1);
        QCOMPARE(m_designerTitle, QStringLiteral("TOKO BARU\nJl. Baru"));
        QCOMPARE(w.Report().frReport1().path(),
                 QFileInfo(m_fixture->path("struknt1ln.lrf")).absoluteFilePath());
    }

    void closingTheWindowClosesTheDataSet()
    {
        TFormMain& w = start();
        w.PageControl1->setCurrentIndex(TabulasiPage);
        w.MenuPraCetak->trigger();
        QVERIFY(w.Report().dsStruk().isOpen());
        w.close();
        QVERIFY(!w.Report().dsStruk().isOpen());
    }

private:
    TFormMain& start()
    {
        m_fixture = std::make_unique<WindowFixture>();
        for (const char* name : {"struknt.lrf", "struknt1ln.lrf"}) {
            m_fixture->writeFile(name, delivered(name));
        }
        return m_fixture->start();
    }

    std::unique_ptr<WindowFixture> m_fixture;
    QString m_lookFor;
    int m_found = -1;
    int m_previews = 0;
    int m_designers = 0;
    QString m_designerTitle;
};

int main(int argc, char* argv[])
{
    KertaposApplication app(argc, argv);
    TestReportCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reportcommands.moc"
