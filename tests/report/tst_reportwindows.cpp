/*
 * Tests the report commands and their preview and designer dialogs end to end, over a temporary
 * folder used as the application folder. Each test builds a Session that holds a
 * ScriptedInteraction, ReportCommands and a sample receipt. The interaction's window handler, made
 * by onWindow, counts each PreviewWindow or DesignerWindow and runs the test's hook on it, so the
 * checks inside a hook run while that dialog is open. Printers, file names and answers are queued
 * before the call and used in order; takeMessages, takeFileRequests and takePrinterDialogs then
 * show what was asked. init recopies both designs before every test, so a test that deletes or
 * edits one leaves the next untouched.
 */
#include "core/apperror.h"
#include "interaction/scriptedinteraction.h"
#include "report/designerwindow.h"
#include "report/previewwindow.h"
#include "report/reportcommands.h"
#include "report/reportdesign.h"
#include "report/strukdataset.h"
#include "tests/report/reportfixtures.h"

#include <KReportDesigner>
#include <KReportItemBase>
#include <KReportUnit>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a hooked window saw before the test closed it.
struct Seen
{
    // Raised by the onWindow handler each time it is handed that kind of window; init resets both
    // to zero.
    int previews = 0;
    int designers = 0;
};

// One main window's worth of report state over a test application folder.
struct Session
{
    // ui is declared before commands, so it is already constructed when commands receives it here.
    // The window handler is installed only after that.
    Session(const QString& appDir, ScriptedInteraction::WindowHandler onWindow) : commands(ui, appDir)
    {
        ui.setWindowHandler(std::move(onWindow));
    }
    // Built on each call from the current doc, so edits to doc made after the Session exists are
    // seen by the next command.
    ReportInput in(BodyMode mode) const { return {doc, mode, layout}; }

    ScriptedInteraction ui;
    ReportCommands commands;
    // Tests rely on this sample's contents, such as the two records a Tabulasi preparation yields.
    ReceiptDocument doc = SampleReceipt();
    TabulasiLayout layout;
};

} // namespace

// Each private slot is one QtTest case, and init runs before every one of them.
class TestReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void praCetak_previewsTheStandardDesignOfTheBody_data();
    void praCetak_previewsTheStandardDesignOfTheBody();
    void praCetak_withoutBodyOnlyWarns();
    void praCetak_missingDesignIsAnErrorAndNoPreview();
    void praCetakDariDesain_warnsBeforeTheDialog();
    void praCetakDariDesain_cancelLeavesEverything();
    void praCetakDariDesain_setsFileDesainBeforeTheLoad();
    void preview_zoomPagesAndFind();
    void preview_printSaveAndHelp();
    void designer_showsReceiptTextsAndFields();
    void designer_asksBeforeDroppingChanges();
    void designer_savesAShippedDesignAsTheUsersCopy();
    void sesuaikanDesain_withoutBodyWarnsAndOpensNothing();
    void closeDataSet_closesAnOpenDataSet();

private:
    QString copyDesign(const QString& name);
    ScriptedInteraction::WindowHandler onWindow();

    // Lives as long as the test object, so files persist between tests; init restores the two
    // designs.
    QTemporaryDir m_appDir;
    Seen m_seen;
    // A null hook means the handler only counts the window.
    std::function<void(PreviewWindow&)> m_onPreview;
    std::function<void(DesignerWindow&)> m_onDesigner;
};

// The old target is removed first because QFile::copy does not overwrite an existing file. Owner
// read/write is then set so later tests can edit or delete the copy even if the source was
// read-only. The copy's result is not checked.
QString TestReportWindows::copyDesign(const QString& name)
{
    const QString target = m_appDir.filePath(name);
    QFile::remove(target);
    QFile::copy(QStringLiteral(KERTAPOS_APP_SOURCE) + QLatin1Char('/') + name, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TestReportWindows::init()
{
    copyDesign("struknt.lrf");
    copyDesign("struknt1ln.lrf");
    m_seen = Seen();
    m_onPreview = nullptr;
    m_onDesigner = nullptr;
}

ScriptedInteraction::WindowHandler TestReportWindows::onWindow()
{
    // qobject_cast picks the window type; any other dialog passes through without being counted.
    return [this](QDialog& window) {
        if (auto* preview = qobject_cast<PreviewWindow*>(&window)) {
            ++m_seen.previews;
            if (m_onPreview) {
                m_onPreview(*preview);
            }
        } else if (auto* designer = qobject_cast<DesignerWindow*>(&window)) {
            ++m_seen.designers;
            if (m_onDesigner) {
                m_onDesigner(*designer);
            }
        }
    };
}

// The Bebas row has an empty paymentText, so the payment check is skipped for it.
void TestReportWindows::praCetak_previewsTheStandardDesignOfTheBody_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("bodyText");
    QTest::addColumn<QString>("paymentText");
    QTest::newRow("Tabulasi") << int(BodyMode::Tabulasi) << "Beras Pandan Wangi 5kg"
                              << "200.000";
    QTest::newRow("Bebas") << int(BodyMode::Bebas) << "TOTAL                 173.000"
                           << "";
}

void TestReportWindows::praCetak_previewsTheStandardDesignOfTheBody()
{
    QFETCH(int, mode);
    QFETCH(QString, bodyText);
    QFETCH(QString, paymentText);
    Session session(m_appDir.path(), onWindow());
    // The binding works because all of Session's members are public; the names are references into
    // session, in declaration order.
    auto& [ui, commands, doc, layout] = session;
    int hits = 0;
    // QVERIFY and QCOMPARE inside this lambda return only from the lambda, so hits is copied out
    // and checked again after the call.
    m_onPreview = [&](PreviewWindow& window) {
        QVERIFY(window.isModal());
        window.find(bodyText);
        hits = window.hitCount();
        if (!paymentText.isEmpty()) {
            window.find(paymentText);
            QCOMPARE(window.hitCount(), 1);
        }
        window.find("Terima kasih atas kunjungan Anda");
        QCOMPARE(window.hitCount(), 1);
    };
    commands.praCetak(session.in(BodyMode(mode)), nullptr);
    QCOMPARE(m_seen.previews, 1);
    QCOMPARE(hits, 1);
    QVERIFY(ui.takeMessages().isEmpty());
    // Bebas yields one record per Nota line, Tabulasi one per item.
    QCOMPARE(commands.dsStruk().recordCount(),
             mode == int(BodyMode::Bebas) ? doc.Nota.size() : doc.Items.size());
}

void TestReportWindows::praCetak_withoutBodyOnlyWarns()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    // The Tabulasi call fills the data set and shows a preview. The None call must only warn.
    commands.praCetak(session.in(BodyMode::Tabulasi), nullptr);
    commands.praCetak(session.in(BodyMode::None), nullptr);
    QCOMPARE(m_seen.previews, 1);
    const QList<Interaction::Message> boxes = ui.takeMessages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().caption, QString("Warning"));
    QCOMPARE(boxes.first().text, QString("Silahkan pilih tab Bebas atau Tabulasi"));
    // Nothing was prepared: the records of the earlier preview stay.
    QCOMPARE(commands.dsStruk().recordCount(), 2);
}

void TestReportWindows::praCetak_missingDesignIsAnErrorAndNoPreview()
{
    // Removed before the Session exists, so the standard Tabulasi design cannot be found.
    QFile::remove(m_appDir.filePath("struknt.lrf"));
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    try {
        commands.praCetak(session.in(BodyMode::Tabulasi), nullptr);
        QFAIL("no error");
    } catch (const AppError& e) {
        QVERIFY(e.message().contains("Error while loading report"));
        QVERIFY(e.message().contains("File not found"));
        // The path in the message uses the platform's native separators.
        QVERIFY(e.message().contains(QDir::toNativeSeparators(m_appDir.filePath("struknt.lrf"))));
    }
    QCOMPARE(m_seen.previews, 0);
    QVERIFY(!commands.frReport1().isLoaded());
    // The data set still holds two records even though the load failed.
    QCOMPARE(commands.dsStruk().recordCount(), 2);
    // A design chosen elsewhere still works.
    commands.praCetakDariDesain(
        session.in(BodyMode::Tabulasi), nullptr,
        [] { return QStringLiteral(KERTAPOS_APP_SOURCE "/struknt.lrf"); }, [](const QString&) {});
    QCOMPARE(m_seen.previews, 1);
}

void TestReportWindows::praCetakDariDesain_warnsBeforeTheDialog()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    int dialogs = 0;
    commands.praCetakDariDesain(
        session.in(BodyMode::None), nullptr, [&] { return ++dialogs, QString(); }, [](const QString&) {});
    QCOMPARE(dialogs, 0);
    const QList<Interaction::Message> boxes = ui.takeMessages();
    QCOMPARE(boxes.size(), 1);
    // The caption and text differ from the warnings of praCetak and sesuaikanDesain.
    QCOMPARE(boxes.first().caption, QString("Peringatan"));
    QCOMPARE(boxes.first().text, QString("Silahkan pilih tab Bebas atau Tabulasi terlebih dahulu."));
    QCOMPARE(m_seen.previews, 0);
}

void TestReportWindows::praCetakDariDesain_cancelLeavesEverything()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    // A Tabulasi preview first loads a report, so the test can check that a cancelled choice keeps
    // it.
    commands.praCetak(session.in(BodyMode::Tabulasi), nullptr);
    const QString loaded = commands.frReport1().path();
    QString fileDesain = "lama.lrf";
    // An empty path from the chooser means cancel: the setter must not be called, and fileDesain
    // keeps its old value.
    commands.praCetakDariDesain(
        session.in(BodyMode::Bebas), nullptr, [] { return QString(); },
        [&](const QString& path) { fileDesain = path; });
    QCOMPARE(fileDesain, QString("lama.lrf"));
    QCOMPARE(m_seen.previews, 1);
    QCOMPARE(commands.frReport1().path(), loaded);
    // Compared with Nota's size, the count a Bebas preparation gives.
    QCOMPARE(commands.dsStruk().recordCount(), doc.Nota.size());
}

void TestReportWindows::praCetakDariDesain_setsFileDesainBeforeTheLoad()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath("toko.lrf");
    // A design outside the application folder, to show that any chosen path is loaded.
    QVERIFY(QFile::copy(m_appDir.filePath("struknt.lrf"), chosen));
    QString fileDesain;
    commands.praCetakDariDesain(
        session.in(BodyMode::Tabulasi), nullptr, [&] { return chosen; },
        [&](const QString& path) { fileDesain = path; });
    QCOMPARE(fileDesain, chosen);
    QCOMPARE(m_seen.previews, 1);

    const QString broken = elsewhere.filePath("rusak.lrf");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A truncated document, so the load of this file fails.
    file.write("<report:content");
    file.close();
    QVERIFY_EXCEPTION_THROWN(commands.praCetakDariDesain(
                                 session.in(BodyMode::Tabulasi), nullptr, [&] { return broken; },
                                 [&](const QString& path) { fileDesain = path; }),
                             AppError);
    // The setter was already called with the broken path, which shows fileDesain is set before the
    // load is tried.
    QCOMPARE(fileDesain, broken);
    QCOMPARE(m_seen.previews, 1);
    QVERIFY(!commands.frReport1().isLoaded());
    // The Tabulasi records were prepared even though this load failed.
    QCOMPARE(commands.dsStruk().recordCount(), doc.Items.size());

    // A field the dataset lacks would print blanks: an error naming it, and no preview.
    QFile design(chosen);
    QVERIFY(design.open(QIODevice::ReadOnly));
    // Renames the bound field "Total" to "Jumlah" in the design's XML.
    const QByteArray bytes = design.readAll().replace("\"Total\"", "\"Jumlah\"");
    design.close();
    const QString unknownField = elsewhere.filePath("jumlah.lrf");
    // The same QFile object is reused under a new name after being closed.
    file.setFileName(unknownField);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    try {
        commands.praCetakDariDesain(
            session.in(BodyMode::Tabulasi), nullptr, [&] { return unknownField; }, [](const QString&) {});
        QFAIL("no error");
    } catch (const AppError& e) {
        // On failure, QVERIFY2 prints the actual message.
        QVERIFY2(e.message().contains("Error while loading report") && e.message().contains("\"Jumlah\""),
                 qPrintable(e.message()));
    }
    QCOMPARE(m_seen.previews, 1);
    QVERIFY(!commands.frReport1().isLoaded());
}

void TestReportWindows::preview_zoomPagesAndFind()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    // 300 Nota lines make the Bebas preview span more than three pages.
    doc.Nota.clear();
    for (int i = 1; i <= 300; ++i) {
        doc.Nota.append(QStringLiteral("baris %1").arg(i));
    }
    m_onPreview = [&](PreviewWindow& window) {
        QVERIFY(window.pageCount() > 3);
        // One zoom-in step and then two zoom-out steps must end below the starting zoom.
        const qreal start = window.zoom();
        window.action("zoomIn")->trigger();
        QVERIFY(window.zoom() > start);
        window.action("zoomOut")->trigger();
        window.action("zoomOut")->trigger();
        QVERIFY(window.zoom() < start);
        window.resize(400, 600);
        // After the resize, fitting the page must give a zoom between 0.2 and 1.0.
        window.fitPage();
        QVERIFY(window.zoom() > 0.2 && window.zoom() < 1.0);

        // Pages count from zero. nextPage on the last page and previousPage on the first stay
        // where they are.
        window.action("nextPage")->trigger();
        QCOMPARE(window.currentPage(), 1);
        window.action("lastPage")->trigger();
        QCOMPARE(window.currentPage(), window.pageCount() - 1);
        window.action("nextPage")->trigger();
        QCOMPARE(window.currentPage(), window.pageCount() - 1);
        window.action("firstPage")->trigger();
        window.action("previousPage")->trigger();
        QCOMPARE(window.currentPage(), 0);

        // "baris 3" is in baris 3, 30..39 and 300: twelve boxes over several pages.
        window.find("BARIS 3");
        QCOMPARE(window.hitCount(), 12);
        QCOMPARE(window.currentHit(), 0);
        // Search wraps both ways: back from the first hit to the last hit on the last page, and
        // forward to the first hit on page 0. The status counts from one, as in "1 dari 12".
        window.findPrevious();
        QCOMPARE(window.currentHit(), 11);
        QCOMPARE(window.currentPage(), window.pageCount() - 1);
        window.findNext();
        QCOMPARE(window.currentHit(), 0);
        QCOMPARE(window.currentPage(), 0);
        QVERIFY(window.statusText().contains("1 dari 12"));
        window.find("tidak ada di struk");
        QCOMPARE(window.hitCount(), 0);
        QVERIFY(window.statusText().contains("tidak ditemukan"));
    };
    commands.praCetak(session.in(BodyMode::Bebas), nullptr);
    QCOMPARE(m_seen.previews, 1);
}

void TestReportWindows::preview_printSaveAndHelp()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    QTemporaryDir out;
    const QString pdf = out.filePath("cetak.pdf");
    // The first print leaves no PDF behind; the second prints into pdf.
    ui.queuePrinters({{false, {}, {}}, {true, {}, pdf}});
    // Used in order: an empty name cancels the first savePdf. "struk" ends up as struk.pdf, so the
    // extension is added. The html name serves saveHtml, and the two struk.pdf names serve the
    // overwrite checks.
    ui.queueFiles({QString(), out.filePath("struk"), out.filePath("struk.html"), out.filePath("struk.pdf"),
                   out.filePath("struk.pdf")});
    // Help's box, then the two questions before overwriting.
    ui.queueAnswers({Interaction::Answer::Ok, Interaction::Answer::No, Interaction::Answer::Yes});
    m_onPreview = [&](PreviewWindow& window) {
        window.action("print")->trigger();
        QVERIFY(!QFile::exists(pdf));
        window.action("print")->trigger();
        window.action("savePdf")->trigger(); // cancelled
        window.action("savePdf")->trigger();
        window.action("saveHtml")->trigger();
        window.action("help")->trigger();
        // An existing file is overwritten only after "Yes".
        QFile::resize(out.filePath("struk.pdf"), 0);
        window.action("savePdf")->trigger();
        QCOMPARE(QFileInfo(out.filePath("struk.pdf")).size(), 0);
        window.action("savePdf")->trigger();
        QVERIFY(QFileInfo(out.filePath("struk.pdf")).size() > 0);
    };
    commands.praCetak(session.in(BodyMode::Tabulasi), nullptr);
    QVERIFY(PdfText(pdf).contains("Beras Pandan Wangi 5kg"));
    QVERIFY(PdfText(out.filePath("struk.pdf")).contains("Kembali :"));
    QVERIFY(QFile::exists(out.filePath("struk.html")));
    const QList<Interaction::FileRequest> saves = ui.takeFileRequests();
    // All five requests are recorded, the cancelled one included; index 1 is the PDF save and
    // index 2 the HTML save.
    QCOMPARE(saves.size(), 5);
    QVERIFY(saves.at(1).filters.first().text.contains("*.pdf"));
    QVERIFY(saves.at(2).filters.first().text.contains("*.html"));
    // One dialog is recorded for each print trigger.
    QCOMPARE(ui.takePrinterDialogs(), QStringList({"Cetak", "Cetak"}));
    const QList<Interaction::Message> boxes = ui.takeMessages();
    // Help's box and the two overwrite questions; the first save to struk.pdf asked nothing
    // because no file existed yet.
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.first().caption, QString("Bantuan"));
    QVERIFY(boxes.first().text.contains("Cetak"));
    QCOMPARE(boxes.at(1).text, QString("File dengan nama tersebut sudah ada, akan ditindih?"));
}

void TestReportWindows::designer_showsReceiptTextsAndFields()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    // Preparing first gives the designer the records and the loaded design's path.
    commands.praCetak(session.in(BodyMode::Tabulasi), nullptr);
    m_onDesigner = [&](DesignerWindow& window) {
        QVERIFY(window.isModal());
        QVERIFY(!window.designer()->isModified());
        // The designer's current content is parsed again into a ReportDesign to read its object
        // texts.
        const QDomElement content = window.designer()->document();
        ReportDesign shown;
        shown.loadFromContent(content);
        QCOMPARE(shown.objectText("memoJudulNama"), doc.Title.join('\n'));
        QCOMPARE(shown.objectText("memoKembali"), QString("27.000"));
        QCOMPARE(window.fieldList()->count(), 6);
        QCOMPARE(window.fieldList()->item(4)->text(), QString("Pot"));
        QCOMPARE(window.itemNames().size(), 6);
        // The records of the last preparation are the designer's data.
        QCOMPARE(window.designer()->reportDataSource()->recordCount(), 2);
        QCOMPARE(window.path(), m_appDir.filePath("struknt.lrf"));

        // A double-clicked field binds the selected object.
        KReportItemBase* total = nullptr;
        // Every scene of every view is searched for the item named fieldTotal; if there are
        // several, the last one wins.
        for (QGraphicsView* view : window.designer()->findChildren<QGraphicsView*>()) {
            for (QGraphicsItem* item : view->scene()->items()) {
                auto* object = dynamic_cast<KReportItemBase*>(item);
                if (object && object->entityName() == "fieldTotal") {
                    total = object;
                }
            }
        }
        QVERIFY(total);
        // Selecting the item's property set makes it the object the double-clicked field binds to.
        window.designer()->changeSet(total->propertySet());
        QListWidgetItem* pot = window.fieldList()->item(4);
        emit window.fieldList()->itemDoubleClicked(pot);
        QCOMPARE(total->itemDataSource(), QString("Pot"));
        QVERIFY(window.designer()->isModified());
        // Cleared so closing the designer asks nothing, which the empty message list below
        // confirms.
        window.designer()->setModified(false);
    };
    commands.sesuaikanDesain(session.in(BodyMode::Tabulasi), nullptr);
    QCOMPARE(m_seen.designers, 1);
    QVERIFY(ui.takeMessages().isEmpty());
}

void TestReportWindows::designer_asksBeforeDroppingChanges()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    // The Bebas design, as the saved-file checks below show.
    const QString design = m_appDir.filePath("struknt1ln.lrf");
    QFile original(design);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // "No" for the first close with changes, "Yes" for the second.
    ui.queueAnswers({Interaction::Answer::No, Interaction::Answer::Yes});
    m_onDesigner = [&](DesignerWindow& window) {
        window.designer()->setReportTitle("Judul baru");
        QVERIFY(window.designer()->isModified());
        // Rejecting a modified designer raises the question.
        window.reject();
    };
    // "No": the changes are dropped and the file stays as it was.
    commands.sesuaikanDesain(session.in(BodyMode::Bebas), nullptr);
    const QList<Interaction::Message> asked = ui.takeMessages();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Interaction::Icon::Question);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), before);
    original.close();

    // "Yes": saved to the design's file, readable again, with the receipt's texts.
    commands.sesuaikanDesain(session.in(BodyMode::Bebas), nullptr);
    QCOMPARE(ui.takeMessages().size(), 1);
    ReportDesign saved;
    saved.loadFromFile(design);
    QCOMPARE(saved.content().firstChildElement("report:title").text(), QString("Judul baru"));
    QCOMPARE(saved.objectText("memoCatatanKaki"), doc.Footer.join('\n'));
    // Still 80 mm paper (226.77 points) after the designer's round trip.
    const QDomElement page = saved.content().firstChildElement("report:page-style");
    // qRound turns 226.77 points into 227.
    QCOMPARE(qRound(KReportUnit::parseValue(page.attribute("report:custom-page-width"))), 227);
    QCOMPARE(qRound(KReportUnit::parseValue(page.attribute("report:custom-page-height"))), 567);

    // Save as: the chosen name gets the extension; unmodified windows close without a question.
    QTemporaryDir elsewhere;
    // Given without an extension; saveAs adds ".lrf".
    ui.queueFiles({elsewhere.filePath("salinan")});
    m_onDesigner = [&](DesignerWindow& window) {
        // After a successful saveAs the window is unmodified, so reject closes it without a
        // question.
        QVERIFY(window.saveAs());
        window.reject();
    };
    commands.sesuaikanDesain(session.in(BodyMode::Bebas), nullptr);
    QVERIFY(ui.takeMessages().isEmpty());
    QVERIFY(QFile::exists(elsewhere.filePath("salinan.lrf")));
}

// Installed, the standard designs lie in the read-only shipped folder: the edits go to the
// working folder's copy, and "Simpan Sebagai" starts there.
void TestReportWindows::designer_savesAShippedDesignAsTheUsersCopy()
{
    QTemporaryDir shipped;
    const QString design = shipped.filePath("struknt1ln.lrf");
    QVERIFY(QFile::copy(m_appDir.filePath("struknt1ln.lrf"), design));
    QFile original(design);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    QTemporaryDir working;
    // The expected path uses native separators, like the working path passed to the window.
    const QString own = QDir::toNativeSeparators(working.filePath("struknt1ln.lrf"));

    ScriptedInteraction ui;
    ReportDesign loaded;
    loaded.loadFromFile(design);
    const StrukDataSet dataSet;
    // Built directly, without ReportCommands or a window handler, over a default-constructed
    // StrukDataSet.
    DesignerWindow window(loaded, dataSet, ui, QDir::toNativeSeparators(working.path()));
    QCOMPARE(window.path(), own);
    window.designer()->setReportTitle("Judul toko");
    // The save goes to the working copy without any question; the shipped file's bytes stay
    // unchanged, and the title loses its trailing '*'.
    QVERIFY(window.save());
    QVERIFY(ui.takeMessages().isEmpty());
    ReportDesign saved;
    saved.loadFromFile(own);
    QCOMPARE(saved.content().firstChildElement("report:title").text(), QString("Judul toko"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), before);
    QVERIFY(!window.windowTitle().endsWith('*'));

    // No file name is queued, so the request ends as a cancel; it still records the suggested
    // name, the working copy.
    QVERIFY(!window.saveAs()); // cancelled
    const QList<Interaction::FileRequest> asked = ui.takeFileRequests();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().fileName, own);
}

void TestReportWindows::sesuaikanDesain_withoutBodyWarnsAndOpensNothing()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    commands.sesuaikanDesain(session.in(BodyMode::None), nullptr);
    QCOMPARE(m_seen.designers, 0);
    const QList<Interaction::Message> boxes = ui.takeMessages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().caption, QString("Warning"));
    QCOMPARE(boxes.first().text, QString("Silahkan pilih tab Bebas atau Tabulasi"));
}

void TestReportWindows::closeDataSet_closesAnOpenDataSet()
{
    Session session(m_appDir.path(), onWindow());
    auto& [ui, commands, doc, layout] = session;
    // Closing a data set that was never opened leaves it closed; praCetak opens it.
    commands.closeDataSet();
    QVERIFY(!commands.dsStruk().isOpen());
    commands.praCetak(session.in(BodyMode::Tabulasi), nullptr);
    QVERIFY(commands.dsStruk().isOpen());
    commands.closeDataSet();
    QVERIFY(!commands.dsStruk().isOpen());
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because
// Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
