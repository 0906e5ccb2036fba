/*
 * Runs kertapos-cli as a separate process and checks how it behaves from outside. Successes must
 * exit 0, and recalc must give a file back byte for byte in both a comma-decimal and a dot-decimal
 * locale. A bad command line or a refused input must exit 1, and a missing input must exit 2. In
 * every error case there is exactly one stderr line starting with the program's name, stdout stays
 * empty and no file is written. Other tests cover standard input given as "-", per-command help, a
 * binary copied away from its report module, and which shared libraries the non-pdf commands load.
 */
#include "core/datafile.h"
#include "tests/cli/clirun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Gives an empty array when the file cannot be opened, so a file that was never written compares
// as empty.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A one-line message on stderr that starts with the program's name.
bool isOneLineError(const QByteArray& err)
{
    // Exactly one '\n', and it is the last byte: one terminated line with nothing after it.
    return err.startsWith("kertapos-cli: ") && err.count('\n') == 1 && err.endsWith('\n');
}

// Two item rows of 4a..4g lines. 4f and 4g are left empty for recalc to fill, and the quantity 0,5
// is written with a comma even for the dot-decimal locale.
const QByteArray Row = "4a1\r\n4bPENSIL\r\n4c1.999\r\n4d0,5\r\n4e0\r\n4f\r\n4g\r\n"
                       "4a2\r\n4bBUKU\r\n4c3500\r\n4d12\r\n4e10\r\n4f\r\n4g\r\n";
// Payment block: 4k (Sub Total) and 4n (Kembali) are left empty for recalc to fill, and 4l pays
// 50.000 in CASH.
const QByteArray payment = "4k\r\n4l50.000\r\n4mCASH\r\n4n\r\n6a\r\n6b\r\n6c0\r\n";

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
    void everyCommandHasItsHelp_data();
    void everyCommandHasItsHelp();
    void badOptions_data();
    void badOptions();
    void standardInput();
    void refused_data();
    void refused();
    void floorCommandsLoadQtCoreOnly_data();
    void floorCommandsLoadQtCoreOnly();
};

void TestCli::help()
{
    // The general help must name the commands and their main arguments and write nothing to
    // stderr.
    const Run run = RunCli({"--help"});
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
    const Run run = RunCli(args);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY(run.out.isEmpty());
    // No arguments at all must also fail, though this only asks for a non-zero code.
    QVERIFY(RunCli({}).exitCode != 0);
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
    const Run sample = RunCli({"sample", path}, locale);
    QCOMPARE(sample.exitCode, 0);
    // The sample's bytes depend on the folder holding the binary, given with native separators, so
    // the expected bytes are built the same way here.
    const QString appFolder = QDir::toNativeSeparators(QFileInfo(KERTAPOS_CLI).absolutePath());
    const QByteArray expected = sampleDataFileBytes(appFolder);
    QCOMPARE(readBytes(path), expected);

    // A round trip: recalculating the sample must change nothing, neither on stdout nor in the
    // file it rewrites.
    const Run recalc = RunCli({"recalc", path}, locale);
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
    // No title line beyond 10TOKO, followed by the two rows and the payment.
    WriteFile(path, "10TOKO\r\n" + Row + payment);
    const Run run = RunCli({"recalc", path}, locale);
    QCOMPARE(run.exitCode, 0);
    // Worked through: PENSIL costs 1.999 × 0,5 = 999.5, shown rounded as 1.000 in 4f while 4g
    // keeps the fraction in the locale's separator. BUKU costs 3.500 × 12 = 42.000 less 10% =
    // 37.800. The Sub Total is 1.000 + 37.800 = 38.800, and the change is 50.000 − 38.800 =
    // 11.200.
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
    const Run run = RunCli({"recalc", path});
    // A missing input is exit 2, apart from the exit 1 of the other failures, and recalc must not
    // create the file.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestCli::badPayment()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.str");
    // The rows with a non-numeric paid amount and no title line. The refusal must quote the bad
    // value and leave the file byte for byte as written.
    const QByteArray bytes = Row + "4l12a\r\n";
    WriteFile(path, bytes);
    const Run run = RunCli({"recalc", path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY(run.err.contains("\"12a\" is an invalid integer"));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(readBytes(path), bytes);
}

void TestCli::unreadableFile()
{
    QTemporaryDir dir;
    // A directory given as the input must be refused with exit 1.
    const Run run = RunCli({"recalc", dir.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
}

// Without the report module beside it, the tool still writes and prints receipts; only pdf fails.
void TestCli::reportCommandIsAModule()
{
    QTemporaryDir dir;
    // A copy of the binary alone in an empty folder, so nothing that the build places beside the
    // real binary is found.
    const QString cli = dir.filePath(QStringLiteral("kertapos-cli"));
    QVERIFY(QFile::copy(KERTAPOS_CLI, cli));
    const QString receipt = dir.filePath(QStringLiteral("contoh.str"));
    QCOMPARE(RunCli({"sample", receipt}, QStringLiteral("C.UTF-8"), cli).exitCode, 0);
    const Run pdf = RunCli({"pdf", "--mode", "bebas", "--out", dir.filePath("x.pdf"), receipt},
                           QStringLiteral("C.UTF-8"), cli);
    QCOMPARE(pdf.exitCode, 1);
    QVERIFY2(isOneLineError(pdf.err), pdf.err.constData());
    // Only the pdf command fails; its message must mention pdf, and no PDF file may appear.
    QVERIFY(pdf.err.contains("pdf"));
    QVERIFY(!QFileInfo::exists(dir.filePath("x.pdf")));
}

void TestCli::everyCommandHasItsHelp_data()
{
    QTest::addColumn<QString>("command");
    // Every command must appear here, or its own help goes untested.
    for (const char* command : {"sample", "recalc", "raw", "print", "pdf"}) {
        QTest::newRow(command) << command;
    }
}

// Each command answers --help itself (sample once wrote a file named --help), and no name in the
// help runs into its text.
void TestCli::everyCommandHasItsHelp()
{
    QFETCH(QString, command);
    QTemporaryDir dir;
    QProcess process;
    // The working directory is an empty temporary folder, so any file that "--help" creates shows
    // up in the check below.
    process.setWorkingDirectory(dir.path());
    process.start(KERTAPOS_CLI, {command, "--help"});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(help.startsWith("Pemakaian: kertapos-cli " + command + " "), qPrintable(help));
    QVERIFY(help.contains("Kode keluar: 0"));
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The option lines lie between "Opsi:\n" and the next blank line. Each must start with two
    // spaces and a dash and have at least two spaces between the option's name and its text.
    const QStringList options = help.section("Opsi:\n", 1).section("\n\n", 0, 0).split('\n');
    QVERIFY(options.size() >= 1);
    for (const QString& line : options) {
        QVERIFY2(QRegularExpression("^  -\\S.*\\S   *\\S").match(line).hasMatch(), qPrintable(line));
    }
    // The version check runs once for each row, independent of the command being tested.
    const Run version = RunCli({"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith("kertapos-cli 22."));
}

void TestCli::badOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("repeated paper") << QStringList{"raw", "--paper", "58", "--paper", "80", "FILE"}
                                    << "--paper diberikan lebih dari sekali";
    QTest::newRow("repeated flag") << QStringList{"raw", "--paper=58", "--recalc", "--recalc", "FILE"}
                                   << "--recalc diberikan lebih dari sekali";
    QTest::newRow("repeated output") << QStringList{"pdf",   "--mode",      "bebas", "--out",
                                                    "a.pdf", "--out=b.pdf", "FILE"}
                                     << "--out diberikan lebih dari sekali";
    QTest::newRow("value missing") << QStringList{"raw", "FILE", "--paper"}
                                   << "opsi --paper memerlukan nilai";
    QTest::newRow("value on a flag") << QStringList{"raw", "--paper=58", "--recalc=ya", "FILE"}
                                     << "opsi --recalc tidak menerima nilai";
    QTest::newRow("unknown option") << QStringList{"recalc", "--warna", "FILE"}
                                    << "opsi tidak dikenal: --warna";
    QTest::newRow("two files") << QStringList{"raw", "--paper=58", "FILE", "FILE"} << "terlalu banyak berkas";
    // A command missing its file must also print that command's usage line in its one-line error.
    QTest::newRow("help after an error") << QStringList{"sample"} << "pemakaian: kertapos-cli sample FILE";
}

void TestCli::badOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("contoh.str");
    // A real receipt exists first, so FILE resolves to it and any error comes from the options,
    // not from a missing input.
    QCOMPARE(RunCli({"sample", path}).exitCode, 0);
    // Only an argument that is exactly FILE is replaced; "--out=b.pdf" and the like are left as
    // they are.
    const Run run = RunCli(args.replaceInStrings(QRegularExpression("^FILE$"), path));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
    QVERIFY(run.out.isEmpty());
    // No option error may leave a new file beside the sample, "a.pdf" included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"contoh.str"});
}

void TestCli::standardInput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.str");
    WriteFile(path, "10TOKO\r\n" + Row + payment);
    const QString appDir = QFileInfo(KERTAPOS_CLI).absolutePath();
    for (const QStringList& command :
         {QStringList{"recalc"}, QStringList{"raw", "--paper", "80", "--app-dir", appDir}}) {
        QProcess process;
        // "-" reads the receipt from standard input. Closing the write channel gives end of input,
        // and the result must equal the run on the same file by path.
        process.start(KERTAPOS_CLI, command + QStringList{"-"});
        process.write(readBytes(path));
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        const Run fromFile = RunCli(command + QStringList{path});
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(process.readAllStandardOutput(), fromFile.out);
    }
    // For sample, "-" is the output: the sample's bytes go to stdout instead of a file.
    const Run sample = RunCli({"sample", "-"});
    QCOMPARE(sample.exitCode, 0);
    QCOMPARE(sample.out, sampleDataFileBytes(QDir::toNativeSeparators(appDir)));
}

void TestCli::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    // APP, OUT and EMPTY are placeholders that refused() replaces with real paths.
    const QStringList raw{"raw", "--paper", "58", "--app-dir", "APP"};
    const QByteArray letter("Halo,\r\nini bukan struk.\r\n");
    QTest::newRow("raw, no receipt line") << raw << letter << "bukan berkas struk";
    QTest::newRow("print, no receipt line")
        << QStringList{"print", "--paper", "58", "--printer", "Gudang", "--app-dir", "APP"} << letter
        << "bukan berkas struk";
    QTest::newRow("pdf, no receipt line")
        << QStringList{"pdf", "--mode", "bebas", "--out", "OUT", "--app-dir", "APP"} << letter
        << "bukan berkas struk";
    // The input "FIFO" is a marker: refused() makes a named pipe at the input path instead of
    // writing a file.
    QTest::newRow("recalc, FIFO") << QStringList{"recalc"} << QByteArray("FIFO") << "bukan berkas biasa";
    QTest::newRow("pdf, FIFO") << QStringList{"pdf", "--mode", "bebas", "--out", "OUT"} << QByteArray("FIFO")
                               << "bukan berkas biasa";
    QTest::newRow("recalc, device") << QStringList{"recalc"} << QByteArray("/dev/zero")
                                    << "bukan berkas biasa";
    // With no cfg.dat in the app folder, the error names that folder's cfg.dat and stays exit 1,
    // not the exit 2 of a missing input.
    QTest::newRow("no cfg.dat is not a missing input")
        << QStringList{"raw", "--paper", "58", "--app-dir", "EMPTY"} << QByteArray("4a1\r\n")
        << "EMPTY/cfg.dat: berkas tidak ada";
}

// Each refusal is exit 1 with a message naming the file and the reason, and writes nothing.
void TestCli::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath("masukan.str");
    // Three inputs: a named pipe made in place, a device path used as it stands, or the given
    // bytes written to masukan.str.
    if (input == "FIFO") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (input.startsWith("/dev/")) {
        path = input;
    } else {
        WriteFile(path, input);
    }
    // An empty folder, the app folder for the EMPTY row.
    QVERIFY(QDir(dir.path()).mkdir("kosong"));
    args.replaceInStrings(QRegularExpression("^APP$"), QFileInfo(KERTAPOS_CLI).absolutePath());
    args.replaceInStrings(QRegularExpression("^EMPTY$"), dir.filePath("kosong"));
    // The message names the input, or the working file it names itself.
    const bool namesInput = !message.contains("EMPTY");
    message.replace("EMPTY", dir.filePath("kosong"));
    args.replaceInStrings(QRegularExpression("^OUT$"), dir.filePath("keluar.pdf"));
    const Run run = RunCli(args + QStringList{path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLineError(run.err), run.err.constData());
    QVERIFY2((!namesInput || run.err.contains(path.toLocal8Bit())) &&
                 QString::fromLocal8Bit(run.err).contains(message),
             run.err.constData());
    QVERIFY(run.out.isEmpty());
    // No PDF may be written even when pdf fails after reading its options.
    QVERIFY(!QFile::exists(dir.filePath("keluar.pdf")));
}

void TestCli::floorCommandsLoadQtCoreOnly_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("floor");
    QTest::newRow("sample") << QStringList{"sample", "FILE"} << true;
    QTest::newRow("recalc") << QStringList{"recalc", "FILE"} << true;
    QTest::newRow("raw") << QStringList{"raw", "--paper", "80", "--app-dir", "APP", "FILE"} << true;
    // pdf --help is the contrast case: it must load the GUI libraries, proving that the trace sees
    // them.
    QTest::newRow("pdf loads the report engine") << QStringList{"pdf", "--help"} << false;
}

// The dynamic loader names every library it initialises.
void TestCli::floorCommandsLoadQtCoreOnly()
{
    QFETCH(QStringList, args);
    QFETCH(bool, floor);
    QTemporaryDir dir;
    args.replaceInStrings(QRegularExpression("^FILE$"), dir.filePath("contoh.str"));
    args.replaceInStrings(QRegularExpression("^APP$"), QFileInfo(KERTAPOS_CLI).absolutePath());
    // Every row needs a receipt at FILE, so sample writes it before the traced run.
    QCOMPARE(RunCli({"sample", dir.filePath("contoh.str")}).exitCode, 0);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With LD_DEBUG=libs the glibc dynamic loader logs each library it loads, into files named
    // ld.<pid> beside the receipt.
    env.insert("LD_DEBUG", "libs");
    env.insert("LD_DEBUG_OUTPUT", dir.filePath("ld"));
    process.setProcessEnvironment(env);
    process.start(KERTAPOS_CLI, args);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QByteArray trace;
    // One file per traced process, so all of them are joined before searching.
    for (const QString& name : QDir(dir.path()).entryList({"ld.*"})) {
        trace += readBytes(dir.filePath(name));
    }
    QVERIFY(trace.contains("libQt5Core"));
    QCOMPARE(trace.contains("libQt5Gui"), !floor);
    QCOMPARE(trace.contains("libQt5Widgets"), !floor);
    if (floor) {
        // Floor commands must also stay off print support and CUPS, besides Gui and Widgets.
        QVERIFY(!trace.contains("libQt5PrintSupport") && !trace.contains("libcups"));
    }
}

// A core-only application object, matching a binary whose floor commands load only QtCore.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
