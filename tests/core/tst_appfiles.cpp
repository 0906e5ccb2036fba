#include "core/apperror.h"
#include "core/appfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestAppFiles : public QObject
{
    Q_OBJECT

private slots:
    void missingFile_data();
    void missingFile();
    void builtInLayoutIsTheWindowsLayout();
    void layoutWithCarriageReturnsOnly();
    void defaultLogo();
};

void TestAppFiles::missingFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("useBuiltIn");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing, fail") << "missing" << false << "berkas tidak ada";
    QTest::newRow("missing, built in") << "missing" << true << "";
    QTest::newRow("FIFO is never missing") << "fifo" << true << "bukan berkas biasa";
    QTest::newRow("folder is never missing") << "folder" << true << "bukan berkas biasa";
}

// Only a file that does not exist may stand for the built-in values; any other fault is named.
void TestAppFiles::missingFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, useBuiltIn);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const AppFiles files(dir.path());
    for (const QString& path : {files.settingsPath(), files.layoutPath()}) {
        if (kind == "fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
    }
    const WhenMissing whenMissing = useBuiltIn ? WhenMissing::UseBuiltIn : WhenMissing::fail;
    QStringList errors;
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { QVERIFY(!files.settings(whenMissing).AutoCutter); },
             [&] { QCOMPARE(files.layout(whenMissing).Captions, TabulasiLayout().Captions); }}) {
        try {
            read();
        } catch (const AppError& e) {
            errors << e.message();
        }
    }
    if (error.isEmpty()) {
        QCOMPARE(errors, QStringList());
    } else {
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors[0].contains(files.settingsPath()) && errors[0].endsWith(error),
                 qPrintable(errors[0]));
        QVERIFY2(errors[1].contains(files.layoutPath()) && errors[1].endsWith(error), qPrintable(errors[1]));
    }
}

void TestAppFiles::builtInLayoutIsTheWindowsLayout()
{
    QTemporaryDir dir;
    const TabulasiLayout built;
    const TabulasiLayout read = AppFiles(dir.path()).layout(WhenMissing::UseBuiltIn);
    QCOMPARE(read.Captions, built.Captions);
    QCOMPARE(read.PaymentLabels, built.PaymentLabels);
    QCOMPARE(read.PaymentShown, built.PaymentShown);
    QCOMPARE(read.PotShown, built.PotShown);
    QCOMPARE(AppFiles(dir.path()).layoutLines(WhenMissing::UseBuiltIn).size(), 19);
}

// A layout file saved with CR alone must not hide the payment block.
void TestAppFiles::layoutWithCarriageReturnsOnly()
{
    QTemporaryDir dir;
    const AppFiles files(dir.path());
    writeBytes(files.layoutPath(),
               "Kolom\rNo\rDesk\rHarga\rJml\rPot\rTotal\r\rSub : \rBayar : \rKas : \rKembali : "
               "\r\rTAMPIL\rtampil\rSEMBUNYI\rTampil\r\rTAMPIL\r");
    const TabulasiLayout layout = files.layout(WhenMissing::fail);
    QCOMPARE(layout.Captions, (QStringList{"No", "Desk", "Harga", "Jml", "Pot", "Total"}));
    QCOMPARE(layout.PaymentLabels, (QStringList{"Sub : ", "Bayar : ", "Kas : ", "Kembali : "}));
    QCOMPARE(layout.PaymentShown, (std::array<bool, 4>{{true, true, false, true}}));
    QVERIFY(layout.PotShown);
    writeBytes(files.settingsPath(), "1\rcatatan\r");
    QCOMPARE(files.settings(WhenMissing::fail).Lines, (QStringList{"1", "catatan"}));
    QVERIFY(files.settings(WhenMissing::fail).AutoCutter);
}

void TestAppFiles::defaultLogo()
{
    QTemporaryDir dir;
    const AppFiles files(dir.path());
    QCOMPARE(files.defaultLogo(), QString());
    QVERIFY(QDir(dir.path()).mkpath("imglogo/defapp.png"));
    QCOMPARE(files.defaultLogo(), QString());
    writeBytes(dir.filePath("imglogo/defapp.jpg"), "x");
    QCOMPARE(files.defaultLogo(), QDir::toNativeSeparators(dir.filePath("imglogo/defapp.jpg")));
    writeBytes(dir.filePath("imglogo/defapp.bmp"), "x");
    QCOMPARE(files.defaultLogo(), QDir::toNativeSeparators(dir.filePath("imglogo/defapp.bmp")));
}

QTEST_APPLESS_MAIN(TestAppFiles)
#include "tst_appfiles.moc"
