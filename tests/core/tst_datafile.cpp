/*
 * Tests the receipt data file, where each line is a two-character tag and a value: dataFileBytes
 * and writeDataFile store a ReceiptDocument that way with CR LF endings, and readDataFileBytes and
 * readDataFile fill a document from such bytes. Reading takes any line end, skips lines without an
 * exact tag, accepts sections in any order and keeps bytes that are not UTF-8, so writing an
 * opened file gives back its bytes. It clears the list sections first, leaves single fields the
 * file lacks as they were and derives the hidden discount cells instead of storing them.
 * readDataFile writes the sample file when the path is empty or missing, and a failed save leaves
 * the old file as it was.
 */
#include "core/apperror.h"
#include "core/appfolder.h"
#include "core/calc.h"
#include "core/datafile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The marker text makes a missing or unreadable file fail any byte comparison rather than pass as
// empty.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Fails the test when the file cannot be opened or not every byte is written.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Takes the starting document by value, so a caller can show which fields reading replaces.
ReceiptDocument readBytesInto(const QByteArray& bytes, ReceiptDocument doc = {})
{
    readDataFileBytes(bytes, doc);
    return doc;
}

// Every field is set, with empty lines, edge spaces, non-ASCII text, an empty middle row and a
// logo path with a space, so a round trip has to keep each exactly.
ReceiptDocument fullDocument()
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO ÉLAN", "", "  spaced  "};
    doc.Header = QStringList{"NO. 1"};
    doc.Nota = QStringList{"", "catatan"};
    ItemRow row;
    row.cells = {"1", "PENSIL 2B", "2.500", "0,5", "10", "1.125", "1125", "", ""};
    doc.Items = {row, ItemRow(), row};
    doc.SubTotal = "2.250";
    doc.Bayar = "";
    doc.CashBank = "BANK ";
    doc.Kembali = "-2.250";
    doc.Footer = QStringList{"TERIMA KASIH"};
    doc.FileLogo = "/tmp/logo é.png";
    doc.FileDesain = "";
    doc.PrintLogoRAW = true;
    return doc;
}

// In the sample, lines tagged 10, 30 and 50 hold title, note and footer lines, 4a to 4g each
// item's cells, and 4k to 4n the sub total, payment, cash or bank and change.
const char* const SampleHead = "10TOKO MERUNI\r\n"
                               "10PERUM WIRASANA PERMAI G-5\r\n"
                               "10KALIDARA, JAWA TIMUR\r\n"
                               "20NO.  SPJ0001065      OP.: TIWO\r\n"
                               "20TGL. 01-02-2017      PL.: CASH\r\n"
                               "30BUKU TULIS SIDU 40LBR\r\n"
                               "30   5.000 x  10 x  0%    50.000\r\n"
                               "30BUKU TULIS PAPERLINE 36LBR\r\n"
                               "30   4.000 x 100 x  0%   400.000\r\n"
                               "30------------------------------\r\n"
                               "30           SUB TOTAL:  450.000\r\n"
                               "30           BAYAR    :  500.000\r\n"
                               "30           CASH/BANK: CASH    \r\n"
                               "30           KEMBALI  :   50.000\r\n"
                               "4a1\r\n"
                               "4bBUKU TULIS SIDU 40LBR\r\n"
                               "4c5.000\r\n"
                               "4d10\r\n"
                               "4e0\r\n"
                               "4f50.000\r\n"
                               "4g50000\r\n"
                               "4a2\r\n"
                               "4bBUKU TULIS PAPERLINE 36LBR\r\n"
                               "4c4.000\r\n"
                               "4d100\r\n"
                               "4e0\r\n"
                               "4f400.000\r\n"
                               "4g400000\r\n"
                               "4k450.000\r\n"
                               "4l500.000\r\n"
                               "4mCASH\r\n"
                               "4n50.000\r\n"
                               "50TERIMAKASIH  TELAH  BERBELANJA\r\n"
                               "50NIKMATI  BELANJA  HARGA  MURAH\r\n";

QByteArray expectedSample(const QString& folder)
{
    // Paths use the platform separator, so the sample's bytes differ between systems.
    const QByteArray sep = QString(QDir::separator()).toUtf8();
    const QByteArray dir = folder.toUtf8();
    return QByteArray(SampleHead) + "6a" + dir + sep + "imglogo" + sep + "defapp.png\r\n" + "6b" + dir + sep +
           "struknt.lrf\r\n" + "6c1\r\n";
}

} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT

private slots:
    void sampleBytes();
    void writerOrder();
    void saveOpenRoundTrip();
    void missingFileGetsTheSample();
    void sampleNotCreated();
    void unreadable();
    void emptyFile();
    void tagsAreExact();
    void lineEnds_data();
    void lineEnds();
    void hiddenCellsDerived_data();
    void hiddenCellsDerived();
    void bytesKeptAsRead();
    void lineBreaksInValuesBecomeSpaces();
    void interleavedSections();
    void cellsBeforeFirstRowSkipped();
    void logoFlag_data();
    void logoFlag();
    void missingFieldsLeftAlone();
    void logoHandlerSeesEveryLine();
    void logoHandlerStopsReading();
    void failedSaveKeepsOldFile();
    void readOnlyFolderKeepsOldFile();
};

void TestDataFile::sampleBytes()
{
    const QString folder = QDir::toNativeSeparators("/opt/kertapos");
    const QByteArray bytes = sampleDataFileBytes(folder);
    QCOMPARE(bytes, expectedSample(folder));
    // 37 line ends, and counting LF alone gives the same, so every line ends in CR LF.
    QCOMPARE(bytes.count("\r\n"), 37);
    QCOMPARE(bytes.count('\n'), 37);
}

void TestDataFile::writerOrder()
{
    ReceiptDocument doc;
    doc.Title = QStringList{"T"};
    doc.Footer = QStringList{"F"};
    doc.Items = {ItemRow()};
    doc.Items[0][ItemRow::TotalPotCalc] = "not stored";
    // Even an empty document writes every single-field tag, each row's 4a to 4g only (the
    // TotalPotCalc set above is not stored), and CASH for a fresh document's cash or bank field.
    QCOMPARE(dataFileBytes(doc), QByteArray("10T\r\n4a\r\n4b\r\n4c\r\n4d\r\n4e\r\n4f\r\n4g\r\n"
                                            "4k\r\n4l\r\n4mCASH\r\n4n\r\n50F\r\n6a\r\n6b\r\n6c0\r\n"));
}

void TestDataFile::saveOpenRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.str");
    ReceiptDocument saved = fullDocument();
    saved.Items[0][ItemRow::TotalPotCalc] = "113";
    saved.Items[0][ItemRow::TotalBeforePotCalc] = "1.250";
    QString error;
    QVERIFY(writeDataFile(path, saved, &error));
    QVERIFY(error.isEmpty());

    ReceiptDocument opened;
    QCOMPARE(readDataFile(path, dir.path(), opened), DataFileOutcome::Read);
    // The hidden cells are not stored; reading derives them from price, quantity and discount.
    for (int row : {0, 2}) {
        saved.Items[row][ItemRow::TotalPotCalc] = "125";
        saved.Items[row][ItemRow::TotalBeforePotCalc] = "1.250";
    }
    QCOMPARE(opened, saved);
    // Writing the opened document gives the stored file back byte for byte.
    QCOMPARE(dataFileBytes(opened), readBytes(path));

    ReceiptDocument noRows;
    noRows.Items.clear();
    // Rewriting with no rows must read back with none, not keep the earlier rows.
    QVERIFY(writeDataFile(path, noRows));
    QCOMPARE(readDataFile(path, dir.path(), opened), DataFileOutcome::Read);
    QVERIFY(opened.Items.isEmpty());
}

void TestDataFile::missingFileGetsTheSample()
{
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    ReceiptDocument doc;
    // An empty path writes the sample to defaultDataFile(folder) and reads it from there.
    QCOMPARE(readDataFile(QString(), folder, doc), DataFileOutcome::Read);
    QCOMPARE(readBytes(defaultDataFile(folder)), expectedSample(folder));
    QCOMPARE(doc, readBytesInto(expectedSample(folder)));
    QCOMPARE(doc.Items.size(), 2);
    // The sample's 6c1 line switches on PrintLogoRAW.
    QVERIFY(doc.PrintLogoRAW);

    const QString other = dir.filePath("lain.str");
    // A named file that is missing gets the sample written under that name.
    QCOMPARE(readDataFile(other, folder, doc), DataFileOutcome::Read);
    QCOMPARE(readBytes(other), expectedSample(folder));
}

void TestDataFile::sampleNotCreated()
{
    QTemporaryDir dir;
    const ReceiptDocument before = fullDocument();
    ReceiptDocument doc = before;
    // A sample cannot be written where the folder does not exist; that outcome leaves the document
    // untouched.
    QCOMPARE(readDataFile(dir.filePath("no/such/folder/x.str"), dir.path(), doc),
             DataFileOutcome::SampleNotCreated);
    QCOMPARE(doc, before);
}

void TestDataFile::unreadable()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder.str"));
    const ReceiptDocument before = fullDocument();
    ReceiptDocument doc = before;
    // A folder cannot be read as a file, giving Unreadable with the document untouched.
    QCOMPARE(readDataFile(dir.filePath("folder.str"), dir.path(), doc), DataFileOutcome::Unreadable);
    QCOMPARE(doc, before);
}

void TestDataFile::emptyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kosong.str");
    writeBytes(path, QByteArray());
    const ReceiptDocument before = fullDocument();
    ReceiptDocument doc = before;
    QCOMPARE(readDataFile(path, dir.path(), doc), DataFileOutcome::Read);

    // An empty file clears the list sections but leaves every single field as it was.
    ReceiptDocument expected = before;
    expected.Title.clear();
    expected.Header.clear();
    expected.Nota.clear();
    expected.Items.clear();
    expected.Footer.clear();
    QCOMPARE(doc, expected);
}

void TestDataFile::tagsAreExact()
{
    // None of 1, the empty line, 4A1, the line with a leading space, 4h8, 60x or 1 x adds a title
    // line or a row. A bare 10 adds an empty title line, values keep their spaces, and the later
    // 4k replaces the earlier empty one.
    const ReceiptDocument doc = readBytesInto("10judul\r\n"
                                              "1\r\n"
                                              "\r\n"
                                              "4A1\r\n"
                                              " 10spasi\r\n"
                                              "4h8\r\n"
                                              "60x\r\n"
                                              "1 x\r\n"
                                              "10\r\n"
                                              "10  dua spasi  \r\n"
                                              "4k\r\n"
                                              "4k1.000\r\n"
                                              "4m TUNAI \r\n");
    QCOMPARE(doc.Title, (QStringList{"judul", "", "  dua spasi  "}));
    // No row: only lower-case 4a starts one.
    QVERIFY(doc.Items.isEmpty());
    QCOMPARE(doc.SubTotal, QString("1.000"));
    QCOMPARE(doc.CashBank, QString(" TUNAI "));
}

void TestDataFile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("title");
    // The empty line between CR and CR LF, or between LF and CR, has no tag and adds nothing.
    QTest::newRow("LF, CR LF, CR, none")
        << QByteArray("10a\n10b\r\n10c\r10d") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("CR only") << QByteArray("10a\r10b\r4a1\r4c2\r") << QStringList{"a", "b"};
    QTest::newRow("CR before CR LF") << QByteArray("10c\r\r\n10d") << QStringList{"c", "d"};
    QTest::newRow("LF then CR") << QByteArray("10a\n\r10b") << QStringList{"a", "b"};
}

void TestDataFile::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, title);
    const ReceiptDocument doc = readBytesInto(bytes);
    QCOMPARE(doc.Title, title);
    // Items appear only in the CR-only row, where 4a1 starts a row and 4c2 sets its price.
    QCOMPARE(doc.Items.size(), bytes.contains("4a1") ? 1 : 0);
    QCOMPARE(doc.Items.value(0)[ItemRow::Harga], QString(bytes.contains("4c2") ? "2" : ""));
}

void TestDataFile::hiddenCellsDerived_data()
{
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QString>("totalPot");
    QTest::addColumn<QString>("totalBeforePot");
    // Worked: 3500 × 12 is 42.000 before the discount and 10% gives 4.200; a zero discount leaves
    // TotalPotCalc empty, and a missing price or unreadable quantity leaves both empty.
    QTest::newRow("discount") << QByteArray("4c3500\r\n4d12\r\n4e10") << "4.200"
                              << "42.000";
    QTest::newRow("no discount") << QByteArray("4c5.000\r\n4d10\r\n4e0") << ""
                                 << "50.000";
    QTest::newRow("half quantity") << QByteArray("4c1.999\r\n4d0,5\r\n4e0") << ""
                                   << "1.000";
    QTest::newRow("no price") << QByteArray("4c\r\n4d3\r\n4e0") << ""
                              << "";
    QTest::newRow("unreadable quantity") << QByteArray("4c1.000\r\n4dx\r\n4e0") << ""
                                         << "";
}

// The 80 mm layout prints the hidden cells: an opened file must print as a recalculated one.
void TestDataFile::hiddenCellsDerived()
{
    QFETCH(QByteArray, cells);
    QFETCH(QString, totalPot);
    QFETCH(QString, totalBeforePot);
    // 4f and 4g are stored empty, so the rows show that reading does not fill the visible totals.
    const QByteArray row = "4bX\r\n" + cells + "\r\n4f\r\n4g\r\n";
    const QByteArray bytes = "4a1\r\n" + row + "4a2\r\n" + row;
    const ReceiptDocument doc = readBytesInto(bytes);
    QCOMPARE(doc.Items.size(), 2);
    for (const ItemRow& row : doc.Items) {
        QCOMPARE(row[ItemRow::TotalPotCalc], totalPot);
        QCOMPARE(row[ItemRow::TotalBeforePotCalc], totalBeforePot);
    }
    // Every other cell stays as the file has it.
    QCOMPARE(doc.Items[0][ItemRow::Total], QString());
    // The hidden cells are not written, so writing back reproduces the input.
    QCOMPARE(dataFileBytes(doc).left(bytes.size()), bytes);

    ReceiptDocument sample = readBytesInto(sampleDataFileBytes("/app"));
    const ReceiptDocument opened = sample;
    // The sample's stored values already agree with a recalculation, so recalculating it changes
    // nothing.
    recalculateDocument(sample, NumberFormat::system());
    QCOMPARE(opened, sample);
}

void TestDataFile::bytesKeptAsRead()
{
    // Latin-1, a lone continuation byte, an overlong form, a surrogate, a cut-off sequence beside
    // valid two- and four-byte characters.
    const QByteArray bytes(
        "10caf\xe9\r\n20\x80\xc0\x80\xed\xa0\x80\r\n4a1\r\n4b\xc3\xa9 \xf0\x9f\x98\x80\xf0\x9f\r\n"
        "4c\r\n4d\r\n4e\r\n4f\r\n4g\r\n4k\r\n4l\r\n4m\xff\r\n4n\r\n6a/tmp/\xe9.png\r\n6b\r\n6c0\r\n");
    const ReceiptDocument doc = readBytesInto(bytes);
    // Three letters and one stray byte make four characters: each byte that is not UTF-8 counts as
    // one.
    QCOMPARE(doc.Title.value(0).size(), 4);
    QCOMPARE(doc.Items.value(0)[ItemRow::Deskripsi].left(4), QString::fromUtf8("\xc3\xa9 \xf0\x9f\x98\x80"));
    // The whole file, stray bytes included, comes back unchanged.
    QCOMPARE(dataFileBytes(doc), bytes);
}

void TestDataFile::lineBreaksInValuesBecomeSpaces()
{
    ReceiptDocument doc;
    doc.Title = QStringList{"Kopi\n4a9\r\n10SISIPAN"};
    doc.Items = {ItemRow()};
    doc.Items[0][ItemRow::Deskripsi] = "Teh\rManis";
    doc.CashBank = "BANK\n";
    const QByteArray bytes = dataFileBytes(doc);
    // Each CR and each LF becomes one space, so the CR LF pair leaves two, and no value can start
    // a tagged line of its own.
    QVERIFY(bytes.startsWith("10Kopi 4a9  10SISIPAN\r\n4a\r\n4bTeh Manis\r\n"));
    QVERIFY(bytes.contains("\r\n4mBANK \r\n"));
    const ReceiptDocument opened = readBytesInto(bytes);
    // Read back, the embedded 4a9 and 10SISIPAN add no row or title line.
    QCOMPARE(opened.Title.size(), 1);
    QCOMPARE(opened.Items.size(), 1);
}

void TestDataFile::interleavedSections()
{
    // List lines add up in file order wherever they appear; 4a starts a new row and later cell
    // tags fill the newest row, so 4g dua and 4b DUA both land in the second.
    const ReceiptDocument doc = readBytesInto("50kaki 1\r\n"
                                              "4a1\r\n"
                                              "10judul\r\n"
                                              "4bsatu\r\n"
                                              "4a2\r\n"
                                              "30nota\r\n"
                                              "4gdua\r\n"
                                              "4bDUA\r\n"
                                              "50kaki 2\r\n");
    QCOMPARE(doc.Title, QStringList{"judul"});
    QCOMPARE(doc.Nota, QStringList{"nota"});
    QCOMPARE(doc.Footer, (QStringList{"kaki 1", "kaki 2"}));
    QCOMPARE(doc.Items.size(), 2);
    QCOMPARE(doc.Items[0][ItemRow::Deskripsi], QString("satu"));
    QCOMPARE(doc.Items[1][ItemRow::Deskripsi], QString("DUA"));
    QCOMPARE(doc.Items[1][ItemRow::TotalCalc], QString("dua"));
    QCOMPARE(doc.Items[0][ItemRow::TotalCalc], QString());
}

void TestDataFile::cellsBeforeFirstRowSkipped()
{
    // Cells before the first 4a have no row and are dropped.
    const ReceiptDocument doc = readBytesInto("4bterlalu awal\r\n4cx\r\n4a1\r\n4bpertama\r\n");
    QCOMPARE(doc.Items.size(), 1);
    QCOMPARE(doc.Items[0][ItemRow::Deskripsi], QString("pertama"));
    QCOMPARE(doc.Items[0][ItemRow::Harga], QString());
}

void TestDataFile::logoFlag_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("on");
    // Only a value of exactly 1 turns the flag on; anything else, spaces included, turns it off.
    QTest::newRow("1") << QByteArray("6c1") << true;
    QTest::newRow("0") << QByteArray("6c0") << false;
    QTest::newRow("bare") << QByteArray("6c") << false;
    QTest::newRow("space before") << QByteArray("6c 1") << false;
    QTest::newRow("two digits") << QByteArray("6c11") << false;
    QTest::newRow("space after") << QByteArray("6c1 ") << false;
}

void TestDataFile::logoFlag()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, on);
    ReceiptDocument doc;
    // Starting from the opposite value shows each line sets the flag either way.
    doc.PrintLogoRAW = !on;
    QCOMPARE(readBytesInto(line + "\r\n", doc).PrintLogoRAW, on);
}

void TestDataFile::missingFieldsLeftAlone()
{
    const ReceiptDocument before = fullDocument();
    const ReceiptDocument doc = readBytesInto("10baru\r\n4a1\r\n", before);
    // The file's one row replaces the earlier rows, and its missing cells start empty; single
    // fields stay as before.
    QCOMPARE(doc.Items.size(), 1);
    QCOMPARE(doc.Items[0][ItemRow::Nomor], QString("1"));
    QCOMPARE(doc.Items[0][ItemRow::Deskripsi], QString());
    QCOMPARE(doc.SubTotal, before.SubTotal);
    QCOMPARE(doc.Bayar, before.Bayar);
    QCOMPARE(doc.CashBank, before.CashBank);
    QCOMPARE(doc.Kembali, before.Kembali);
    QCOMPARE(doc.FileLogo, before.FileLogo);
    QCOMPARE(doc.FileDesain, before.FileDesain);
    QCOMPARE(doc.PrintLogoRAW, before.PrintLogoRAW);
}

void TestDataFile::logoHandlerSeesEveryLine()
{
    QStringList seen;
    ReceiptDocument doc;
    // The handler runs after each 6a line with the document read so far, so the second call sees
    // the title read between them.
    readDataFileBytes("6asatu\r\n10judul\r\n6adua\r\n", doc,
                      [&](ReceiptDocument& d) { seen << d.FileLogo + "/" + d.Title.join(","); });
    QCOMPARE(seen, (QStringList{"satu/", "dua/judul"}));
    QCOMPARE(doc.FileLogo, QString("dua"));

    ReceiptDocument none;
    // Without a 6a line the handler never runs.
    readDataFileBytes("10tanpa logo\r\n", none, [&](ReceiptDocument&) { seen << "called"; });
    QCOMPARE(seen.size(), 2);
}

void TestDataFile::logoHandlerStopsReading()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.str");
    writeBytes(path, "10judul\r\n4a1\r\n6arusak.png\r\n6bdesain.lrf\r\n10sesudah\r\n");
    ReceiptDocument doc;
    doc.FileDesain = "lama.lrf";
    try {
        // An exception from the handler reaches readDataFile's caller and stops reading: what came
        // before it is kept, and the 6b line and second title after it are never applied.
        readDataFile(path, dir.path(), doc, [](ReceiptDocument&) { throw AppError("gambar rusak"); });
        QFAIL("the handler's error did not reach the caller");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QString("gambar rusak"));
    }
    QCOMPARE(doc.Title, QStringList{"judul"});
    QCOMPARE(doc.Items.size(), 1);
    QCOMPARE(doc.FileLogo, QString("rusak.png"));
    QCOMPARE(doc.FileDesain, QString("lama.lrf"));
}

// A write that breaks off part-way (here: the file size limit) must not touch the old file.
void TestDataFile::failedSaveKeepsOldFile()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = dir.filePath("defdata.str");
    writeBytes(path, "10lama\r\n");
    ReceiptDocument big;
    // 200 lines of 50 characters, well past the 4096-byte limit set below.
    big.Nota = QVector<QString>(200, QString(50, QLatin1Char('x'))).toList();

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, a write beyond RLIMIT_FSIZE fails with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = writeDataFile(path, big, &error);
    // Limit and handler are restored before any check, since a failing check returns from the test
    // at once.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(path), QByteArray("10lama\r\n"));
    // No other file is left behind in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"defdata.str"});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestDataFile::readOnlyFolderKeepsOldFile()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = dir.filePath("defdata.str");
    writeBytes(path, "10lama\r\n");
    // Without write permission on the folder, no new file can be created in it.
    QVERIFY(QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Permissions do not bind root: the save runs as an ordinary user then.
    const bool root = geteuid() == 0;
    // Under root the save runs with another effective user id, and root is taken back right after.
    QVERIFY(!root || seteuid(65534) == 0);
    const bool saved = writeDataFile(path, fullDocument());
    QVERIFY(!root || seteuid(0) == 0);
    // Owner write permission comes back so the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(readBytes(path), QByteArray("10lama\r\n"));
#else
    QSKIP("needs Unix permissions");
#endif
}

QTEST_APPLESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
