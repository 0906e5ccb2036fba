#include "datafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8"),
           const QString& program = QStringLiteral(KERTAPOS_CLI))
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    process.setProcessEnvironment(env);
    process.start(program, args);
    Run run;
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A one-line message on stderr that starts with the program's name.
bool isOneLineError(const QByteArray& err)
{
    return err.startsWith("kertapos-cli: ") && err.count('\n') == 1 && err.endsWith('\n');
}

const QByteArray Row = "4a1\r\n4bPENSIL\r\n4c1.999\r\n4d0,5\r\n4e0\r\n4f\r\n4g\r\n"
                       "4a2\r\n4bBUKU\r\n4c3500\r\n4d12\r\n4e10\r\n4f\r\n4g\r\n";
const QByteArray Payment = "4k\r\n4l50.000\r\n4mCASH\r\n4n\r\n6a\r\n6b\r\n6c0\r\n";

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void help();
    void badCommandLines_data();
    void badCommandLines();
    void sampleRecalcGivesTheSampleBack_data();
    void sampleRecalcGivesTheSampleBack();
    void recalcUsesTheLocale_data();
    void recalcUsesTheLocale();
    void missingFile();
    void badPayment();
    void unreadableFile();
    void reportCommandIsAModule();
};

void TestCli::help()
{
    const Run run = runCli({"--help"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("sample FILE"));
    QVERIFY(run.out.contains("recalc FILE"));
    QVERIFY(run.out.contains("pdf --mode"));
    QVERIFY(run.err.isEmpty());
}

void TestCli::badCommandLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown command") << QStringList{"cetak"};
    QTest::newRow("recalc without file") << QStringList{"recalc"};
    QTest::newRow("recalc with two files") << QStringList{"recalc", "a", "b"};
    QTest::newRow("sample without file") << QStringList{"sample"};
}

void TestCli::badCommandLines()
{
    QFETCH(QStringList, args);
    const Run run = runCli(args);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QVERIFY(runCli({}).exitCode != 0);
}

void TestCli::sampleRecalcGivesTheSampleBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("comma decimal") << "id_ID.UTF-8";
    QTest::newRow("dot decimal") << "C.UTF-8";
}

void TestCli::sampleRecalcGivesTheSampleBack()
{
    QFETCH(QString, locale);
    QTemporaryDir dir;
    const QString path = dir.filePath("contoh.str");
    const Run sample = runCli({"sample", path}, locale);
    QCOMPARE(sample.exitCode, 0);
    const QString appFolder = QDir::toNativeSeparators(QFileInfo(KERTAPOS_CLI).absolutePath());
    const QByteArray expected = SampleDataFileBytes(appFolder);
    QCOMPARE(readBytes(path), expected);

    const Run recalc = runCli({"recalc", path}, locale);
    QCOMPARE(recalc.exitCode, 0);
    QVERIFY(recalc.err.isEmpty());
    QCOMPARE(recalc.out, expected);
    QCOMPARE(readBytes(path), expected);
}

void TestCli::recalcUsesTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("fraction");
    QTest::newRow("comma decimal") << "id_ID.UTF-8" << QByteArray("999,5");
    QTest::newRow("dot decimal") << "C.UTF-8" << QByteArray("999.5");
}

void TestCli::recalcUsesTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, fraction);
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.str");
    writeBytes(path, "10TOKO\r\n" + Row + Payment);
    const Run run = runCli({"recalc", path}, locale);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "10TOKO\r\n"
                      "4a1\r\n4bPENSIL\r\n4c1.999\r\n4d0,5\r\n4e0\r\n4f1.000\r\n4g" +
                          fraction +
                          "\r\n"
                          "4a2\r\n4bBUKU\r\n4c3.500\r\n4d12\r\n4e10\r\n4f37.800\r\n4g37800\r\n"
                          "4k38.800\r\n4l50.000\r\n4mCASH\r\n4n11.200\r\n6a\r\n6b\r\n6c0\r\n");
}

void TestCli::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tidak-ada.str");
    const Run run = runCli({"recalc", path});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestCli::badPayment()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.str");
    const QByteArray bytes = Row + "4l12a\r\n";
    writeBytes(path, bytes);
    const Run run = runCli({"recalc", path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY(run.err.contains("\"12a\" is an invalid integer"));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(readBytes(path), bytes);
}

void TestCli::unreadableFile()
{
    QTemporaryDir dir;
    const Run run = runCli({"recalc", dir.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
}

// Without the report module beside it, the tool still writes and prints receipts; only pdf fails.
void TestCli::reportCommandIsAModule()
{
    QTemporaryDir dir;
    const QString cli = dir.filePath(QStringLiteral("kertapos-cli"));
    QVERIFY(QFile::copy(KERTAPOS_CLI, cli));
    const QString receipt = dir.filePath(QStringLiteral("contoh.str"));
    QCOMPARE(runCli({"sample", receipt}, QStringLiteral("C.UTF-8"), cli).exitCode, 0);
    const Run pdf = runCli({"pdf", "--mode", "bebas", "--out", dir.filePath("x.pdf"), receipt},
                           QStringLiteral("C.UTF-8"), cli);
    QCOMPARE(pdf.exitCode, 1);
    QVERIFY2(isOneLineError(pdf.err), pdf.err.constData());
    QVERIFY(pdf.err.contains("pdf"));
    QVERIFY(!QFileInfo::exists(dir.filePath("x.pdf")));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
