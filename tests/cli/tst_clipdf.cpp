#include "core/datafile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray err;
};

Run runCli(const QStringList& args, const QString& program = QStringLiteral(KERTAPOS_CLI))
{
    QProcess process;
    process.start(program, args);
    Run run;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
        run.err = process.readAllStandardError();
    }
    return run;
}

QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

// kertapos-cli pdf: the preview's preparation and rendering, written to a PDF.
class TestCliPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_data = m_dir.filePath("contoh.str");
        QFile file(m_data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sampleDataFileBytes(m_dir.path()));
        // The program alone, without the designs it ships with, which stand in for missing ones.
        QVERIFY(QDir(m_dir.path()).mkdir("bare"));
        for (const QString& name : {QStringLiteral("kertapos-cli"), QStringLiteral("kertapos-cli-pdf.so")}) {
            QVERIFY(
                QFile::copy(QFileInfo(KERTAPOS_CLI).dir().filePath(name), m_dir.filePath("bare/" + name)));
        }
    }

    void writesThePdfOfEitherBody_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("absent");
        const QString appDir = QStringLiteral(KERTAPOS_APP_DIR);
        QTest::newRow("tabulasi, standard design")
            << QStringList{"--mode", "tabulasi", "--app-dir", appDir}
            << QStringList{"BUKU TULIS SIDU 40LBR", "Sub Total : 450.000", "Kembali : 50.000", "-0%"} << "";
        QTest::newRow("bebas, chosen design")
            << QStringList{"--mode", "BEBAS", "--design", appDir + "/struknt1ln.lrf"}
            << QStringList{"TOKO MERUNI", "TERIMAKASIH TELAH BERBELANJA"} << "Sub Total";
    }

    void writesThePdfOfEitherBody()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        QFETCH(QString, absent);
        const QString out = m_dir.filePath(QString("%1.pdf").arg(QTest::currentDataTag()));
        const Run run = runCli(QStringList{"pdf"} + options + QStringList{"--out", out, m_data});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        const QString text = pdfText(out);
        for (const QString& line : expected) {
            QVERIFY2(text.contains(line), qPrintable(line + " in " + text));
        }
        QVERIFY(absent.isEmpty() || !text.contains(absent));
    }

    void failsWithOneLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("bare");
        QTest::newRow("no mode") << QStringList{"--out", "x.pdf", "a.str"} << 1 << "pemakaian" << false;
        QTest::newRow("unknown option")
            << QStringList{"--mode", "bebas", "--warna", "x", "--out", "x.pdf", "a.str"} << 1 << "--warna"
            << false;
        QTest::newRow("missing data") << QStringList{"--mode", "bebas", "--out", "x.pdf", "/tidak/ada.str"}
                                      << 2 << "/tidak/ada.str" << false;
        QTest::newRow("missing design")
            << QStringList{"--mode", "bebas", "--design", "/tidak/ada.lrf", "--out", "x.pdf", "DATA"} << 1
            << "Error while loading report \"/tidak/ada.lrf\": File not found" << false;
        QTest::newRow("no standard design")
            << QStringList{"--mode", "tabulasi", "--app-dir", "/tidak", "--out", "x.pdf", "DATA"} << 1
            << "File not found" << true;
    }

    void failsWithOneLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, bare);
        args.replaceInStrings(QRegularExpression("^DATA$"), m_data);
        args.replaceInStrings(QRegularExpression("^x\\.pdf$"), m_dir.filePath("gagal.pdf"));
        const Run run =
            runCli(QStringList{"pdf"} + args, bare ? m_dir.filePath("bare/kertapos-cli") : KERTAPOS_CLI);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith("kertapos-cli: ") && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QVERIFY(!QFile::exists(m_dir.filePath("gagal.pdf")));
    }

    void outputGuarded_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        QTest::newRow("the input itself") << "DATA"
                                          << "itu berkas masukan";
        QTest::newRow("a folder") << "FOLDER"
                                  << "itu sebuah folder";
        QTest::newRow("a missing folder") << "/tidak/ada/x.pdf"
                                          << "/tidak/ada/x.pdf: ";
        QTest::newRow("a full disk") << "OLD"
                                     << "tidak dapat ditulis";
    }

    // A failed export leaves whatever was at the output path as it was.
    void outputGuarded()
    {
        QFETCH(QString, out);
        QFETCH(QString, message);
        const QString old = m_dir.filePath("lama.pdf");
        QFile oldFile(old);
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        oldFile.write("%PDF-1.4 lama\n%%EOF\n");
        oldFile.close();
        out.replace("DATA", m_data).replace("FOLDER", m_dir.path()).replace("OLD", old);
        const QByteArray data = readAll(m_data);

#ifdef Q_OS_UNIX
        // A file size limit stands for a full disk; the tool inherits it.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit unlimited = limit;
        const bool full = QTest::currentDataTag() == QByteArray("a full disk");
        if (full) {
            std::signal(SIGXFSZ, SIG_IGN);
            limit.rlim_cur = 2048;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
#endif
        const Run run =
            runCli({"pdf", "--mode", "tabulasi", "--app-dir", KERTAPOS_APP_DIR, "--out", out, m_data});
#ifdef Q_OS_UNIX
        setrlimit(RLIMIT_FSIZE, &unlimited);
#endif
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("kertapos-cli: ") && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(QString::fromUtf8(run.err).contains(out + ": ") &&
                     QString::fromUtf8(run.err).contains(message),
                 run.err.constData());
        QCOMPARE(readAll(m_data), data);
        QCOMPARE(readAll(old), QByteArray("%PDF-1.4 lama\n%%EOF\n"));
    }

private:
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_data;
};

QTEST_GUILESS_MAIN(TestCliPdf)
#include "tst_clipdf.moc"
