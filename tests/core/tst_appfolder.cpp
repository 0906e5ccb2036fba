#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/appfolder.h"
#include "core/bytetext.h"
#include "core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAppFolder : public QObject
{
    Q_OBJECT

private slots:
    void paths();
    void readLineFile_data();
    void readLineFile();
    void readMissingFileFails();
    void writeLineFileRoundTrip();
    void cfg_data();
    void cfg();
    void setAutoCutter();
    void deliveredTabulasi();
    void tabulasiFlags_data();
    void tabulasiFlags();
    void shortTabulasi();
};

void TestAppFolder::paths()
{
    const QString sep = QDir::separator();
    QCOMPARE(appFilePath("D", {"imglogo", "defapp.png"}), "D" + sep + "imglogo" + sep + "defapp.png");
    QCOMPARE(defaultDataFile("D"), "D" + sep + "defdata.str");
    QCOMPARE(defaultLogoFiles("D"), (QStringList{"D" + sep + "imglogo" + sep + "defapp.png",
                                                 "D" + sep + "imglogo" + sep + "defapp.bmp",
                                                 "D" + sep + "imglogo" + sep + "defapp.jpg"}));
}

void TestAppFolder::readLineFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\n\r\nc\r\n") << QStringList{"a", "", "c"};
    QTest::newRow("LF") << QByteArray("a\n\nc\n") << QStringList{"a", "", "c"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("spaces kept") << QByteArray(" 1 \r\n") << QStringList{" 1 "};
    QTest::newRow("UTF-8") << QByteArray("Jml.\xc2\xb2\r\n")
                           << QStringList{QString::fromUtf8("Jml.\xc2\xb2")};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("CR only") << QByteArray("1\r\rc\r") << QStringList{"1", "", "c"};
}

void TestAppFolder::readLineFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QFile file(dir.filePath("f.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(::readLineFile(file.fileName()), lines);
}

void TestAppFolder::readMissingFileFails()
{
    QTemporaryDir dir;
    QVERIFY_EXCEPTION_THROWN(::readLineFile(dir.filePath("cfg.dat")), AppError);
}

void TestAppFolder::writeLineFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg.dat");
    AppSettings settings = parseCfgLines({});
    ::setAutoCutter(settings, true);
    writeLineFile(path, settings.Lines);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1\r\n"));

    // Bytes that are not UTF-8 come back unchanged.
    settings = parseCfgLines(::readLineFile(path) + textLines("caf\xe9 \xff\r\n"));
    ::setAutoCutter(settings, false);
    QVERIFY(!settings.AutoCutter);
    writeLineFile(path, settings.Lines);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("0\r\ncaf\xe9 \xff\r\n"));
    QVERIFY_EXCEPTION_THROWN(writeLineFile(dir.filePath("no/such/cfg.dat"), {"1"}), AppError);
}

void TestAppFolder::cfg_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("autoCutter");
    QTest::newRow("1") << QStringList{"1"} << true;
    QTest::newRow("1 with more lines") << QStringList{"1", "0"} << true;
    QTest::newRow("0") << QStringList{"0"} << false;
    QTest::newRow("1 and a space") << QStringList{"1 "} << false;
    QTest::newRow("space and 1") << QStringList{" 1"} << false;
    QTest::newRow("empty line") << QStringList{""} << false;
    QTest::newRow("empty file") << QStringList{} << false;
    QTest::newRow("1 on line 2") << QStringList{"", "1"} << false;
}

void TestAppFolder::cfg()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, autoCutter);
    const AppSettings settings = parseCfgLines(lines);
    QCOMPARE(settings.AutoCutter, autoCutter);
    QCOMPARE(settings.Lines, lines);
}

void TestAppFolder::setAutoCutter()
{
    AppSettings settings;
    ::setAutoCutter(settings, false);
    QCOMPARE(settings.Lines, QStringList{"0"});
    ::setAutoCutter(settings, true);
    QCOMPARE(settings.Lines, QStringList{"1"});
    QVERIFY(settings.AutoCutter);
}

void TestAppFolder::deliveredTabulasi()
{
    const TabulasiLayout built;
    const TabulasiLayout read = parseTabulasiLines(::readLineFile(KERTAPOS_APP_SOURCE "/tabulasi.txt"));
    QCOMPARE(read.Captions, built.Captions);
    QCOMPARE(read.PaymentLabels, built.PaymentLabels);
    QCOMPARE(read.PaymentShown, built.PaymentShown);
    QVERIFY(read.PotShown);
    QVERIFY(!parseCfgLines(::readLineFile(KERTAPOS_APP_SOURCE "/cfg.dat")).AutoCutter);
}

void TestAppFolder::tabulasiFlags_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("shown");
    QTest::newRow("upper") << "TAMPIL" << true;
    QTest::newRow("lower") << "tampil" << true;
    QTest::newRow("mixed") << "TamPil" << true;
    QTest::newRow("space before") << " TAMPIL" << false;
    QTest::newRow("space after") << "TAMPIL " << false;
    QTest::newRow("other word") << "SEMBUNYI" << false;
    QTest::newRow("dotless i") << QString::fromUtf8("TAMP\xc4\xb1L") << false;
    QTest::newRow("empty") << "" << false;
}

void TestAppFolder::tabulasiFlags()
{
    QFETCH(QString, flag);
    QFETCH(bool, shown);
    // Each flag line in turn; the others say TAMPIL.
    const int flagLines[] = {14, 15, 16, 17, 19};
    for (int i = 0; i < 5; ++i) {
        QStringList lines;
        for (int n = 1; n <= 19; ++n) {
            lines << (n == flagLines[i] ? flag : QStringLiteral("TAMPIL"));
        }
        const TabulasiLayout layout = parseTabulasiLines(lines);
        for (int field = 0; field < 4; ++field) {
            QCOMPARE(layout.PaymentShown[field], field == i ? shown : true);
        }
        QCOMPARE(layout.PotShown, i == 4 ? shown : true);
    }
}

void TestAppFolder::shortTabulasi()
{
    const TabulasiLayout layout =
        parseTabulasiLines({"judul", "A", "B", " C ", "D", "E", "F", "tidak dibaca", "Sub: "});
    QCOMPARE(layout.Captions, (QStringList{"A", "B", " C ", "D", "E", "F"}));
    QCOMPARE(layout.PaymentLabels, (QStringList{"Sub: ", "", "", ""}));
    QCOMPARE(layout.PaymentShown, (std::array<bool, 4>{{false, false, false, false}}));
    QVERIFY(!layout.PotShown);
}

QTEST_APPLESS_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
