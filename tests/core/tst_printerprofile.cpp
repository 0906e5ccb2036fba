/*
 * Checks PrinterProfiles, which stores a PrinterProfile for each printer name in an INI file, and
 * the values PrinterProfile derives. QTest runs the slots on one object in declaration order, and
 * every test opens the same file in m_dir, so the tests share that file. The default-profile test
 * runs before anything is written. The store test removes its profile again, the invalid-profile
 * tests expect nothing to be written, and spoiledValuesFallBack overwrites the file entirely.
 */
#include "core/apperror.h"
#include "core/printerprofile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registers PrinterProfile so it can be a QTest data column.
Q_DECLARE_METATYPE(PrinterProfile)

class TestPrinterProfile : public QObject
{
    Q_OBJECT

private slots:
    void defaultProfileWithoutStoredOne();
    void storedProfileReadsBack_data();
    void storedProfileReadsBack();
    void spoiledValuesFallBack();
    void invalidProfileIsNotStored_data();
    void invalidProfileIsNotStored();
    void lineWidth();

private:
    QTemporaryDir m_dir;
    // Returns the same path on every call, so each PrinterProfiles instance reads what earlier
    // ones wrote.
    QString ini() const { return m_dir.filePath(QStringLiteral("kertapos.ini")); }
};

void TestPrinterProfile::defaultProfileWithoutStoredOne()
{
    const PrinterProfiles profiles(ini());
    QVERIFY(!profiles.has(QStringLiteral("struk-raw")));
    const PrinterProfile p = profiles.profile(QStringLiteral("struk-raw"));
    // Without a stored entry, profile() returns a default-constructed PrinterProfile rather than
    // failing.
    QCOMPARE(p, PrinterProfile());
    QCOMPARE(p.escTNumber(), -1);
    QCOMPARE(p.cut, PrinterProfile::Cut::Classic);
}

void TestPrinterProfile::storedProfileReadsBack_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<PrinterProfile>("profile");

    // Every field is changed from its default, so a field that is not written or not read back
    // fails the comparison.
    PrinterProfile full;
    full.paper = QStringLiteral("58");
    full.columns80 = 48;
    full.codePage = CodePage::Cp858;
    full.codePageNumber = 19;
    full.cancelKanji = false;
    full.image = PrinterProfile::Image::EscStar;
    full.cut = PrinterProfile::Cut::Partial;
    full.feedLines = 4;
    full.drawer = PrinterProfile::Drawer::Pin5;
    full.qr = PrinterProfile::Qr::Text;
    // The text holds '?', '&' and '=', and the connection holds a colon; both must come back
    // unchanged.
    full.qrText = QStringLiteral("https://toko.example/struk?a=1&b=2");
    full.qrMode = PrinterProfile::QrMode::Image;
    full.connection = QStringLiteral("tcp://127.0.0.1:9100");
    full.status = PrinterProfile::StatusQuery::Off;
    QTest::newRow("every field") << QStringLiteral("struk-raw") << full;

    // Only three fields are set, so the remaining defaults must round-trip too.
    PrinterProfile none;
    none.image = PrinterProfile::Image::None;
    none.cut = PrinterProfile::Cut::None;
    none.codePage = CodePage::Wpc1252;
    // A direct printer's name holds slashes and a colon, which the settings file uses itself.
    QTest::newRow("name with slashes") << QStringLiteral("tcp://10.0.0.5:9100/x [a=b]") << none;
}

void TestPrinterProfile::storedProfileReadsBack()
{
    QFETCH(QString, printer);
    QFETCH(PrinterProfile, profile);
    const PrinterProfiles profiles(ini());
    profiles.store(printer, profile);
    QVERIFY(profiles.has(printer));
    QCOMPARE(profiles.profile(printer), profile);
    // A name that differs only by an added suffix is not found.
    QVERIFY(!profiles.has(printer + QStringLiteral("x")));
    profiles.remove(printer);
    QVERIFY(!profiles.has(printer));
}

void TestPrinterProfile::spoiledValuesFallBack()
{
    QFile file(ini());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each key holds a value that cannot be used: unknown names, out-of-range numbers, a
    // non-boolean. Expecting the default profile shows that each bad value falls back on its own,
    // while the printer still counts as stored.
    file.write("[Profil]\nstruk-raw\\paper=57\nstruk-raw\\columns80=44\nstruk-raw\\codepage=cp999\n"
               "struk-raw\\codepageNumber=300\nstruk-raw\\image=laser\nstruk-raw\\cut=half\n"
               "struk-raw\\feed=-3\nstruk-raw\\drawer=9\nstruk-raw\\qr=maybe\nstruk-raw\\qrMode=x\n"
               "struk-raw\\cancelKanji=mungkin\n");
    file.close();
    const PrinterProfiles profiles(ini());
    QVERIFY(profiles.has(QStringLiteral("struk-raw")));
    QCOMPARE(profiles.profile(QStringLiteral("struk-raw")), PrinterProfile());
}

void TestPrinterProfile::invalidProfileIsNotStored_data()
{
    QTest::addColumn<PrinterProfile>("profile");
    QTest::addColumn<QString>("reason");
    PrinterProfile p;
    p.columns80 = 40;
    // Each row changes one field from the defaults and names a text the AppError message must
    // contain.
    QTest::newRow("columns") << p << QStringLiteral("kolom");
    p = {};
    p.feedLines = 21;
    QTest::newRow("feed") << p << QStringLiteral("umpan");
    p = {};
    p.qr = PrinterProfile::Qr::QrisDinamis;
    p.qrisStatic = QStringLiteral("000201010211");
    // The empty reason matches any message, so this row only requires that storing fails.
    QTest::newRow("broken QRIS") << p << QString();
    p = {};
    p.connection = QStringLiteral("http://printer");
    QTest::newRow("connection") << p << QStringLiteral("http://printer");
    p = {};
    p.paper = QStringLiteral("76");
    QTest::newRow("paper") << p << QStringLiteral("76");
}

void TestPrinterProfile::invalidProfileIsNotStored()
{
    QFETCH(PrinterProfile, profile);
    QFETCH(QString, reason);
    const PrinterProfiles profiles(ini());
    try {
        profiles.store(QStringLiteral("bad"), profile);
        QFAIL("stored");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    // A refused profile leaves nothing under its name.
    QVERIFY(!profiles.has(QStringLiteral("bad")));
}

void TestPrinterProfile::lineWidth()
{
    PrinterProfile p;
    // 58 paper gives 32 columns even when columns80 is 48, 80 paper follows columns80 (42 by
    // default), and any other paper throws.
    QCOMPARE(p.lineWidth(QStringLiteral("58")), 32);
    QCOMPARE(p.lineWidth(QStringLiteral("80")), 42);
    p.columns80 = 48;
    QCOMPARE(p.lineWidth(QStringLiteral("58")), 32);
    QCOMPARE(p.lineWidth(QStringLiteral("80")), 48);
    QVERIFY_EXCEPTION_THROWN(p.lineWidth(QStringLiteral("76")), AppError);
    p.codePage = CodePage::Cp437;
    QCOMPARE(p.escTNumber(), CodePageText::escTNumber(CodePage::Cp437));
    p.codePageNumber = 7;
    // An explicit codePageNumber takes precedence over the number derived from codePage.
    QCOMPARE(p.escTNumber(), 7);
}

QTEST_GUILESS_MAIN(TestPrinterProfile)
#include "tst_printerprofile.moc"
