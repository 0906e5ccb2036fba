/*
 * Checks how receipt data is prepared for the report engine. StrukDataSet is a six-field record
 * store that cuts each value to its field's length when it is written. SiapkanDataCetak fills that
 * store from a ReceiptDocument according to the body mode. SiapkanMemoCetak writes title, header,
 * footer and payment texts into named text objects of a loaded ReportDesign. The data tests build
 * a fresh dataset and document for each case and read the records back through the record helper.
 * The design tests load one fixed XML design, run SiapkanMemoCetak, and compare object texts or
 * raw DOM attributes, while ScriptedInteraction collects message boxes so warnings can be checked
 * without a GUI.
 */
#include "core/apperror.h"
#include "interaction/scriptedinteraction.h"
#include "report/reportdesign.h"
#include "report/siapkancetak.h"
#include "report/strukdataset.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Assigns each cell to the column of its index, so columns past the list are never written; {"1",
// "x"} fills only columns 0 and 1.
ItemRow itemRow(const QStringList& cells)
{
    ItemRow row;
    for (int i = 0; i < cells.size(); ++i) {
        row[i] = cells.at(i);
    }
    return row;
}

// Reads one record in fieldNames() order, so the comparisons below match Nomor, Deskripsi, Harga,
// Jml, Pot and Total by position.
QStringList record(const StrukDataSet& ds, qint64 index)
{
    QStringList values;
    for (const QString& field : ds.fieldNames()) {
        values.append(ds.fieldText(index, field));
    }
    return values;
}

// A design whose first page holds every named object, some with letter case changed, one
// payment object as a label, and stored texts that show what was left alone.
const char* const FixtureDesign =
    "<report:content xmlns:report='http://kexi-project.org/report/2.0'\n"
    " xmlns:svg='urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0'>\n"
    " <report:body>\n"
    "  <report:section report:section-type='header-report' svg:height='10mm'>\n"
    "   <report:text report:name='memoJudulNama' report:value='judul desain' "
    "report:item-data-source='Nomor'/>\n"
    "   <report:text report:name='MEMOketeranganjudul' report:value='keterangan desain'/>\n"
    "  </report:section>\n"
    "  <report:section report:section-type='footer-report' svg:height='10mm'>\n"
    "   <report:text report:name='Memo13' report:value='DESAIN13'/>\n"
    "   <report:text report:name='memoTotal' report:value='DESAINTOTAL'/>\n"
    "   <report:text report:name='memo14' report:value='DESAIN14'/>\n"
    "   <report:text report:name='memoBayar' report:value='DESAINBAYAR'/>\n"
    "   <report:label report:name='memo15' report:caption='LABEL15'/>\n"
    "   <report:text report:name='memoCashBank' report:value='DESAINCASH'/>\n"
    "   <report:text report:name='memoCatatanKaki' report:value='kaki desain'/>\n"
    "   <report:text report:name='memoCatatanKaki' report:value='kedua'/>\n"
    "  </report:section>\n"
    " </report:body>\n"
    "</report:content>\n";

// Parses the fixture and loads its root element into a new design on each call, so text written by
// one test cannot reach another.
ReportDesign fixtureDesign()
{
    QDomDocument doc;
    doc.setContent(QByteArray(FixtureDesign));
    ReportDesign design;
    design.loadFromContent(doc.documentElement());
    return design;
}

// The footer has three lines so that the tests can check newline joins, and SubTotal, Bayar and
// CashBank supply the payment objects.
ReceiptDocument receipt()
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU", "Jl. Merdeka 1"};
    doc.Header = QStringList{"No: 001"};
    doc.Footer = QStringList{"Terima kasih", "Barang yang dibeli", "tidak dapat ditukar"};
    doc.SubTotal = "95.000";
    doc.Bayar = "100.000";
    doc.CashBank = "CASH";
    doc.Kembali = "5.000";
    return doc;
}

} // namespace

// QtTest runs the slots in declaration order and feeds each _data slot's rows to the slot of the
// same name without the suffix.
class TestSiapkanCetak : public QObject
{
    Q_OBJECT

private slots:
    void dataset_cutsToFieldLength_data();
    void dataset_cutsToFieldLength();
    void dataset_clearKeepsFieldsAndCloseDropsRecords();
    void dataset_snapshotForEngineIsIndependent();

    void dataCetak_bebasGivesOneRecordPerLine();
    void dataCetak_tabulasiGivesOneRecordPerRow();
    void dataCetak_potForms_data();
    void dataCetak_potForms();
    void dataCetak_noneWarnsAndEmpties();

    void memoCetak_tabulasiWritesShownPairs_data();
    void memoCetak_tabulasiWritesShownPairs();
    void memoCetak_bebasLeavesPaymentObjects();
    void memoCetak_skipsMissingAndNonTextObjects();
    void memoCetak_multiLineTextSurvivesSaveAndLoad();
    void memoCetak_needsALoadedDesign();
};

void TestSiapkanCetak::dataset_cutsToFieldLength_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // 310 characters are more than the 300 that Deskripsi keeps, so only the first 300 remain, and
    // the Nomor row shows that 300 is kept whole for that field.
    const QString longText = QString(310, QLatin1Char('d'));
    QTest::newRow("Deskripsi 310 -> 300") << "Deskripsi" << longText << longText.left(300);
    QTest::newRow("Nomor fits") << "Nomor" << QString(300, 'n') << QString(300, 'n');
    QTest::newRow("Harga 16 -> 15") << "Harga"
                                    << "1234567890123456"
                                    << "123456789012345";
    QTest::newRow("Jml 11 -> 10") << "Jml"
                                  << "12345678901"
                                  << "1234567890";
    QTest::newRow("Total 15 fits") << "Total"
                                   << "999.999.999.999"
                                   << "999.999.999.999";
    // The lowercase "pot" still finds Pot, whose five-character limit cuts "-100.5%" to "-100.".
    QTest::newRow("field name case") << "pot"
                                     << "-100.5%"
                                     << "-100.";
    // Characters, not UTF-16 units: an emoji counts once and is never split.
    QTest::newRow("surrogate pair") << "Pot"
                                    << QString::fromUtf8("ab\xF0\x9F\x98\x80"
                                                         "cde")
                                    << QString::fromUtf8("ab\xF0\x9F\x98\x80"
                                                         "cd");
    // Each é counts as one character, so eleven become ten under the Jml limit, exactly as eleven
    // digits do.
    QTest::newRow("accented") << "Jml" << QString::fromUtf8("ééééééééééé") << QString::fromUtf8("éééééééééé");
}

void TestSiapkanCetak::dataset_cutsToFieldLength()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    StrukDataSet ds;
    // A record must exist before setFieldText, so open and append come first; the cut happens on
    // write, so value() already returns the shortened text.
    ds.open();
    ds.append();
    ds.setFieldText(field, value);
    QCOMPARE(ds.value(field).toString(), expected);
}

// clear() keeps the dataset open with its six fields but drops the records, while close() both
// closes it and drops them.
void TestSiapkanCetak::dataset_clearKeepsFieldsAndCloseDropsRecords()
{
    StrukDataSet ds;
    QVERIFY(!ds.isOpen());
    QCOMPARE(ds.fieldNames(), (QStringList{"Nomor", "Deskripsi", "Harga", "Jml", "Pot", "Total"}));
    ds.open();
    ds.append();
    ds.setFieldText("Nomor", "1");
    ds.append();
    QCOMPARE(ds.recordCount(), 2);
    ds.clear();
    QVERIFY(ds.isOpen());
    QCOMPARE(ds.recordCount(), 0);
    QCOMPARE(ds.fieldNames().size(), 6);
    // With no records, moveFirst fails and a write has no current record to go to, so setFieldText
    // throws AppError.
    QVERIFY(!ds.moveFirst());
    QVERIFY_EXCEPTION_THROWN(ds.setFieldText("Nomor", "x"), AppError);
    ds.append();
    // Once a record exists, an unknown field name still throws.
    QVERIFY_EXCEPTION_THROWN(ds.setFieldText("Tidakada", "x"), AppError);
    ds.close();
    QVERIFY(!ds.isOpen());
    QCOMPARE(ds.recordCount(), 0);
}

void TestSiapkanCetak::dataset_snapshotForEngineIsIndependent()
{
    StrukDataSet ds;
    ds.open();
    for (const char* text : {"a", "b", "c"}) {
        ds.append();
        ds.setFieldText("Nomor", text);
    }
    // create() returns a separate data source over the current records, and the test owns it
    // through unique_ptr.
    std::unique_ptr<KReportDataSource> copy(ds.create(QString()));
    QVERIFY(copy->open());
    QVERIFY(copy->moveFirst());
    QVERIFY(copy->moveNext());
    QCOMPARE(copy->value("Nomor").toString(), QString("b"));
    QVERIFY(copy->moveLast());
    QVERIFY(!copy->moveNext());
    // at() is zero-based: after moveLast over three records it is 2, and the failed moveNext
    // leaves it there.
    QCOMPARE(copy->at(), 2);
    QVERIFY(copy->close());
    // The engine closing its snapshot leaves dsStruk open and filled.
    QVERIFY(ds.isOpen());
    QCOMPARE(ds.recordCount(), 3);
    QCOMPARE(ds.fieldText(2, "Nomor"), QString("c"));
}

void TestSiapkanCetak::dataCetak_bebasGivesOneRecordPerLine()
{
    StrukDataSet ds;
    ScriptedInteraction ui;
    ReceiptDocument doc;
    doc.Nota = QStringList{"baris satu", "", "baris tiga"};
    // Bebas mode ignores Items, and only the Nota lines become records.
    doc.Items = {itemRow({"1", "Tidak dipakai"})};
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Bebas, ui));
    QVERIFY(ds.isOpen());
    QCOMPARE(ds.recordCount(), 3);
    // A Bebas record puts its line in Nomor and leaves the other five fields empty, and an empty
    // line still yields a record.
    QCOMPARE(record(ds, 0), (QStringList{"baris satu", "", "", "", "", ""}));
    QCOMPARE(record(ds, 1), (QStringList{"", "", "", "", "", ""}));
    QCOMPARE(record(ds, 2).first(), QString("baris tiga"));

    // A second preparation replaces the records; an empty body gives none.
    doc.Nota.clear();
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Bebas, ui));
    QCOMPARE(ds.recordCount(), 0);

    doc.Nota.clear();
    // All 1000 lines become records, and the last sits at index 999.
    for (int i = 0; i < 1000; ++i) {
        doc.Nota.append(QString::number(i));
    }
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Bebas, ui));
    QCOMPARE(ds.recordCount(), 1000);
    QCOMPARE(ds.fieldText(999, "Nomor"), QString("999"));
    QVERIFY(ui.takeMessages().isEmpty());
}

void TestSiapkanCetak::dataCetak_tabulasiGivesOneRecordPerRow()
{
    StrukDataSet ds;
    ScriptedInteraction ui;
    ReceiptDocument doc;
    doc.Nota = QStringList{"tidak dipakai"};
    // The first row has nine cells, but only the first six fields are compared, and the default
    // ItemRow() rows act as blank lines.
    doc.Items = {itemRow({"1", "Gula 1kg", "15.000", "2", "0", "30.000", "30000", "", "30.000"}), ItemRow(),
                 itemRow({"3", QString(310, 'x'), "1.000", "1,5", "10", "1.350"}), ItemRow(),
                 itemRow({"5", "Kopi"})};
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Tabulasi, ui));
    QCOMPARE(ds.recordCount(), 5);
    // Pot is written as '-' plus the cell plus '%', so "0" becomes "-0%", and a blank row still
    // shows "-%".
    QCOMPARE(record(ds, 0), (QStringList{"1", "Gula 1kg", "15.000", "2", "-0%", "30.000"}));
    QCOMPARE(record(ds, 1), (QStringList{"", "", "", "", "-%", ""}));
    // Deskripsi is cut to 300 characters, "10" becomes "-10%", and the comma in "1,5" passes
    // through Jml unchanged.
    QCOMPARE(record(ds, 2), (QStringList{"3", QString(300, 'x'), "1.000", "1,5", "-10%", "1.350"}));
    QCOMPARE(record(ds, 3), record(ds, 1));
    // A two-cell row fills only Nomor and Deskripsi, so only those two fields are compared.
    QCOMPARE(record(ds, 4).mid(0, 2), (QStringList{"5", "Kopi"}));

    doc.Items.clear();
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Tabulasi, ui));
    QCOMPARE(ds.recordCount(), 0);
}

void TestSiapkanCetak::dataCetak_potForms_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << "0"
                          << "-0%";
    QTest::newRow("empty") << ""
                           << "-%";
    QTest::newRow("two digits") << "15"
                                << "-15%";
    // "-12.5%" would be six characters, so the five-character Pot limit drops the '%', while
    // "-100%" is exactly five and fits.
    QTest::newRow("decimal cut to five") << "12.5"
                                         << "-12.5";
    QTest::newRow("hundred") << "100"
                             << "-100%";
}

void TestSiapkanCetak::dataCetak_potForms()
{
    QFETCH(QString, cell);
    QFETCH(QString, expected);
    StrukDataSet ds;
    ScriptedInteraction ui;
    ReceiptDocument doc;
    doc.Items = {itemRow({"1", "x", "1", "1", cell, "1"})};
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Tabulasi, ui));
    QCOMPARE(ds.fieldText(0, "Pot"), expected);
}

void TestSiapkanCetak::dataCetak_noneWarnsAndEmpties()
{
    StrukDataSet ds;
    ScriptedInteraction ui;
    ReceiptDocument doc;
    doc.Nota = QStringList{"a", "b"};
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Bebas, ui));
    QCOMPARE(ds.recordCount(), 2);

    // None mode returns false but still empties the two earlier records and leaves the dataset
    // open, posting exactly one warning.
    QVERIFY(!SiapkanDataCetak(ds, doc, BodyMode::None, ui));
    QVERIFY(ds.isOpen());
    QCOMPARE(ds.recordCount(), 0);
    const QList<Interaction::Message> boxes = ui.takeMessages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, Interaction::Icon::Warning);
    QCOMPARE(boxes.first().caption, QString("Peringatan"));
    QCOMPARE(boxes.first().text, QString("Silahkan pilih tab Bebas atau Tabulasi terlebih dahulu."));
}

void TestSiapkanCetak::memoCetak_tabulasiWritesShownPairs_data()
{
    QTest::addColumn<int>("hidden");
    QTest::newRow("all shown") << -1;
    // The enum value indexes PaymentShown, and -1 hides nothing.
    QTest::newRow("Bayar hidden") << int(PayBayar);
    QTest::newRow("SubTotal hidden") << int(PaySubTotal);
}

void TestSiapkanCetak::memoCetak_tabulasiWritesShownPairs()
{
    QFETCH(int, hidden);
    TabulasiLayout layout;
    // These captions replace the layout's defaults, and the first two end up in memo13 and memo14.
    layout.PaymentLabels = QStringList{"Jumlah : ", "Dibayar : ", "Cara : ", "Sisa : "};
    if (hidden >= 0) {
        layout.PaymentShown[static_cast<size_t>(hidden)] = false;
    }
    ReportDesign design = fixtureDesign();
    SiapkanMemoCetak(design, receipt(), BodyMode::Tabulasi, layout);

    // A hidden pair blanks both its label object and its value object rather than leaving the
    // designed text.
    const bool subShown = hidden != PaySubTotal;
    const bool bayarShown = hidden != PayBayar;
    QCOMPARE(design.objectText("memo13"), subShown ? QString("Jumlah : ") : QString());
    QCOMPARE(design.objectText("memoTotal"), subShown ? QString("95.000") : QString());
    QCOMPARE(design.objectText("memo14"), bayarShown ? QString("Dibayar : ") : QString());
    QCOMPARE(design.objectText("memoBayar"), bayarShown ? QString("100.000") : QString());
    QCOMPARE(design.objectText("memoCashBank"), QString("CASH"));
    // Title lines are joined with '\n', and "memoKeteranganJudul" finds the fixture's
    // "MEMOketeranganjudul" because name lookup ignores letter case.
    QCOMPARE(design.objectText("memoJudulNama"), QString("TOKO MAJU\nJl. Merdeka 1"));
    QCOMPARE(design.objectText("memoKeteranganJudul"), QString("No: 001"));
}

void TestSiapkanCetak::memoCetak_bebasLeavesPaymentObjects()
{
    ReportDesign design = fixtureDesign();
    SiapkanMemoCetak(design, receipt(), BodyMode::Bebas, TabulasiLayout());
    // In Bebas mode the payment objects keep their designed texts, while the title and footer are
    // still written.
    QCOMPARE(design.objectText("memo13"), QString("DESAIN13"));
    QCOMPARE(design.objectText("memoTotal"), QString("DESAINTOTAL"));
    QCOMPARE(design.objectText("memoBayar"), QString("DESAINBAYAR"));
    QCOMPARE(design.objectText("memoCashBank"), QString("DESAINCASH"));
    QCOMPARE(design.objectText("memoJudulNama"), QString("TOKO MAJU\nJl. Merdeka 1"));
    QCOMPARE(design.objectText("memoCatatanKaki"),
             QString("Terima kasih\nBarang yang dibeli\ntidak dapat ditukar"));
}

void TestSiapkanCetak::memoCetak_skipsMissingAndNonTextObjects()
{
    ReportDesign design = fixtureDesign();
    // With a default TabulasiLayout, memo13 receives the default caption "Sub Total : ".
    SiapkanMemoCetak(design, receipt(), BodyMode::Tabulasi, TabulasiLayout());
    // "Memo13" with a capital M is the object memo13.
    QCOMPARE(design.objectText("memo13"), QString("Sub Total : "));
    // memo15 is a label, not a text object: left as designed.
    QDomElement label = design.content().elementsByTagName("report:label").at(0).toElement();
    QCOMPARE(label.attribute("report:caption"), QString("LABEL15"));
    QVERIFY(!label.hasAttribute("report:value"));
    // memo16 and memoKembali are missing: nothing was added.
    QCOMPARE(design.content().elementsByTagName("report:text").size(), 9);
    // Only the first object of a name is written.
    QDomNodeList texts = design.content().elementsByTagName("report:text");
    // Index 8 is the second memoCatatanKaki, which keeps its designed "kedua" because only the
    // first object of that name was written.
    QCOMPARE(texts.at(8).toElement().attribute("report:value"), QString("kedua"));
    // A bound object is unbound, so the text shows.
    QDomElement title = texts.at(0).toElement();
    // The title's data-source binding is removed so that the written value is what prints.
    QVERIFY(!title.hasAttribute("report:item-data-source"));

    // setObjectText reports NotText for a label and Missing for an absent name, which are the two
    // cases that SiapkanMemoCetak passes over without error.
    QCOMPARE(design.setObjectText("memo15", {"x"}), ReportDesign::WriteResult::NotText);
    QCOMPARE(design.setObjectText("memoKembali", {"x"}), ReportDesign::WriteResult::Missing);
}

void TestSiapkanCetak::memoCetak_multiLineTextSurvivesSaveAndLoad()
{
    ReportDesign design = fixtureDesign();
    SiapkanMemoCetak(design, receipt(), BodyMode::Bebas, TabulasiLayout());
    QTemporaryDir dir;
    const QString path = dir.filePath("simpan.lrf");
    // The design is saved into a QTemporaryDir, which is removed at the end of the scope, then
    // read back to check that the newlines in the footer survive the file.
    ReportDesign::saveContent(design.content(), path);
    ReportDesign again;
    again.loadFromFile(path);
    QCOMPARE(again.objectText("memoCatatanKaki"),
             QString("Terima kasih\nBarang yang dibeli\ntidak dapat ditukar"));
}

void TestSiapkanCetak::memoCetak_needsALoadedDesign()
{
    ReportDesign design = fixtureDesign();
    // After clear() the design is not loaded, so SiapkanMemoCetak throws AppError instead of
    // writing.
    design.clear();
    QVERIFY(!design.isLoaded());
    QVERIFY_EXCEPTION_THROWN(SiapkanMemoCetak(design, receipt(), BodyMode::Bebas, TabulasiLayout()),
                             AppError);
}

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestSiapkanCetak)
#include "tst_siapkancetak.moc"
