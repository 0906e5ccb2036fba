#include "report/designerwindow.h"
#include "report/previewwindow.h"
#include "report/reportcommands.h"
#include "report/reportdesign.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"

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
// scripted interaction and the preview and designer handed to the test instead of waiting for the user.
class TestReportCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_found = -1;
        m_previews = 0;
        m_designers = 0;
    }

    void praCetak_menuAndButtonPreviewTheBodyInFront()
    {
        TFormMain& w = start();
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(TabulasiPage);
        m_lookFor = w.Document().Items.first()[ItemRow::Deskripsi];
        Find<QAction>(w, "MenuPraCetak")->trigger();
        QCOMPARE(m_previews, 1);
        QCOMPARE(m_found, 1);
        QCOMPARE(report().dsStruk().recordCount(), w.Document().Items.size());

        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(BebasPage);
        m_lookFor = w.Document().Nota.first();
        Find<QPushButton>(w, "bbtnPraCetak")->click();
        QCOMPARE(m_previews, 2);
        QVERIFY(m_found >= 1);
        QCOMPARE(report().dsStruk().recordCount(), w.Document().Nota.size());
        QVERIFY(m_fixture->ui().takeMessages().isEmpty());
    }

    void otherPageInFront_warnsAndShowsNothing()
    {
        TFormMain& w = start();
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(LogoPage);
        Find<QAction>(w, "MenuPraCetak")->trigger();
        Find<QAction>(w, "MenuPraCetakdariDesain")->trigger();
        Find<QAction>(w, "MenuSesuaikanDesainPraCetak")->trigger();
        const QList<Interaction::Message> boxes = m_fixture->ui().takeMessages();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes.at(0).caption, QStringLiteral("Warning"));
        QCOMPARE(boxes.at(0).text, QStringLiteral("Silahkan pilih tab Bebas atau Tabulasi"));
        QCOMPARE(boxes.at(1).caption, QStringLiteral("Peringatan"));
        QCOMPARE(boxes.at(1).text, QStringLiteral("Silahkan pilih tab Bebas atau Tabulasi terlebih dahulu."));
        QCOMPARE(boxes.at(2).caption, QStringLiteral("Warning"));
        QVERIFY(m_fixture->ui().takeFileDialogs().isEmpty());
        QCOMPARE(m_previews + m_designers, 0);
    }

    void praCetakDariDesain_storesTheChosenDesign()
    {
        TFormMain& w = start();
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(TabulasiPage);
        const QString before = w.Document().FileDesain;
        m_fixture->ui().queueFiles({QString()});
        Find<QAction>(w, "MenuPraCetakdariDesain")->trigger();
        QCOMPARE(m_fixture->ui().takeFileDialogs(), QStringList{"OpenDialogDesainCetak"});
        QCOMPARE(w.Document().FileDesain, before);
        QCOMPARE(m_previews, 0);

        QTemporaryDir elsewhere;
        const QString chosen = QDir::toNativeSeparators(elsewhere.filePath("toko.lrf"));
        QFile design(chosen);
        QVERIFY(design.open(QIODevice::WriteOnly));
        design.write(delivered("struknt.lrf"));
        design.close();
        m_fixture->ui().queueFiles({chosen});
        m_lookFor = QStringLiteral("Kembali");
        Find<QAction>(w, "MenuPraCetakdariDesain")->trigger();
        QCOMPARE(m_previews, 1);
        QCOMPARE(m_found, 1);
        QCOMPARE(Find<QLineEdit>(w, "edFileDesain")->text(), chosen);
        QCOMPARE(w.Document().FileDesain, chosen);
    }

    void missingStandardDesign_errorBoxAndNoPreview()
    {
        TFormMain& w = start();
        m_fixture->removeFile("struknt.lrf");
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(TabulasiPage);
        WindowFixture::triggerQueued(Find<QAction>(w, "MenuPraCetak"));
        const QList<Interaction::Message> boxes = m_fixture->ui().takeMessages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().buttons, Interaction::Buttons::OkCancel);
        QVERIFY(boxes.first().text.contains(QStringLiteral("Error while loading report")));
        QVERIFY(boxes.first().text.contains(QStringLiteral("File not found")));
        QVERIFY(boxes.first().text.contains(m_fixture->path("struknt.lrf")));
        QCOMPARE(m_previews, 0);
        QCOMPARE(report().dsStruk().recordCount(), w.Document().Items.size());
        QVERIFY(!report().frReport1().isLoaded());
        QVERIFY(w.isVisible());
    }

    void sesuaikanDesain_showsTheReceiptInTheDesigner()
    {
        TFormMain& w = start();
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(BebasPage);
        Find<QPlainTextEdit>(w, "memoTitle")->setPlainText(QStringLiteral("TOKO BARU\nJl. Baru"));
        Find<QAction>(w, "MenuSesuaikanDesainPraCetak")->trigger();
        QCOMPARE(m_designers, 1);
        QCOMPARE(m_designerTitle, QStringLiteral("TOKO BARU\nJl. Baru"));
        QCOMPARE(report().frReport1().path(),
                 QFileInfo(m_fixture->path("struknt1ln.lrf")).absoluteFilePath());
    }

    void closingTheWindowClosesTheDataSet()
    {
        TFormMain& w = start();
        Find<QTabWidget>(w, "PageControl1")->setCurrentIndex(TabulasiPage);
        Find<QAction>(w, "MenuPraCetak")->trigger();
        QVERIFY(report().dsStruk().isOpen());
        w.close();
        QVERIFY(!report().dsStruk().isOpen());
    }

private:
    TFormMain& start()
    {
        m_fixture = std::make_unique<WindowFixture>();
        for (const char* name : {"struknt.lrf", "struknt1ln.lrf"}) {
            m_fixture->writeFile(name, delivered(name));
        }
        m_fixture->ui().setWindowHandler([this](QDialog& window) {
            if (auto* preview = qobject_cast<PreviewWindow*>(&window)) {
                ++m_previews;
                preview->find(m_lookFor);
                m_found = preview->hitCount();
            } else if (auto* designer = qobject_cast<DesignerWindow*>(&window)) {
                ++m_designers;
                ReportDesign shown;
                shown.loadFromContent(designer->designer()->document());
                m_designerTitle = shown.objectText(QStringLiteral("memoJudulNama"));
            }
        });
        // In process, so the test sees the dataset and the design the commands keep.
        return m_fixture->start([this](Interaction& ui, const QString& appFolder) {
            auto commands = std::make_unique<ReportCommands>(ui, appFolder);
            m_commands = commands.get();
            return commands;
        });
    }

    ReportCommands& report() { return *m_commands; }

    std::unique_ptr<WindowFixture> m_fixture;
    ReportCommands* m_commands = nullptr;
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
