#include "clicommand.h"

#include "apperror.h"
#include "appfolder.h"
#include "calc.h"
#include "core/workingfolder.h"
#include "datafile.h"
#include "printraw.h"
#include "rawlayout.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageReader>

// kertapos-cli raw / print: the raw receipt of a data file, to stdout or through a printer.
namespace {

const QString Options = QStringLiteral("[--mode tabulasi|bebas] [--recalc] [--app-dir DIR]");
const QString RawUsage = QStringLiteral("raw --paper 58|80 %1 FILE").arg(Options);
const QString PrintUsage = QStringLiteral("print --paper 58|80 --printer NAME %1 FILE").arg(Options);

struct MissingFile
{
    QString path;
};

struct RawReceipt
{
    ReceiptDocument doc;
    QString paper;
    QString printer;
    QString appFolder;
    QList<QByteArray> lines;
    bool autoCutter = false;
};

QString ExistingFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        throw MissingFile{path};
    }
    return path;
}

// Throws AppError for a bad command line, MissingFile for a file that is not there.
RawReceipt ReadRawReceipt(const QStringList& args, bool withPrinter, const QString& usage)
{
    QCommandLineParser parser;
    const QCommandLineOption paper(QStringLiteral("paper"), QString(), QStringLiteral("58|80"));
    const QCommandLineOption mode(QStringLiteral("mode"), QString(), QStringLiteral("mode"),
                                  QStringLiteral("tabulasi"));
    const QCommandLineOption recalc(QStringLiteral("recalc"));
    const QCommandLineOption appDir(QStringLiteral("app-dir"), QString(), QStringLiteral("DIR"),
                                    WorkingFolder::OfThisProgram().SettingsSource());
    const QCommandLineOption printer(QStringLiteral("printer"), QString(), QStringLiteral("NAME"));
    parser.addOptions({paper, mode, recalc, appDir});
    if (withPrinter) {
        parser.addOption(printer);
    }
    const auto usageError = [&](const QString& what) {
        return AppError(QStringLiteral("%1 (pemakaian: kertapos-cli %2)").arg(what, usage));
    };
    if (!parser.parse(QStringList{QStringLiteral("kertapos-cli")} + args)) {
        throw usageError(parser.errorText());
    }
    if (parser.positionalArguments().size() != 1 || !parser.isSet(paper) ||
        (withPrinter && !parser.isSet(printer))) {
        throw usageError(QStringLiteral("argumen kurang atau berlebih"));
    }
    const QString modeName = parser.value(mode);
    if (modeName != QLatin1String("tabulasi") && modeName != QLatin1String("bebas")) {
        throw usageError(QStringLiteral("mode tidak dikenal: %1").arg(modeName));
    }

    RawReceipt receipt;
    receipt.paper = parser.value(paper);
    RawLineWidth(receipt.paper);
    receipt.printer = withPrinter ? parser.value(printer) : QString();
    receipt.appFolder = parser.value(appDir);
    const QString file = ExistingFile(parser.positionalArguments().first());
    const AppSettings settings = ParseCfgLines(
        ReadLineFile(ExistingFile(AppFilePath(receipt.appFolder, {QStringLiteral("cfg.dat")}))));
    const TabulasiLayout layout = ParseTabulasiLines(
        ReadLineFile(ExistingFile(AppFilePath(receipt.appFolder, {QStringLiteral("tabulasi.txt")}))));
    if (ReadExistingDataFile(file, receipt.doc) != DataFileOutcome::Read) {
        throw AppError(QStringLiteral("berkas tidak dapat dibaca: %1").arg(file));
    }
    if (parser.isSet(recalc)) {
        RecalculateDocument(receipt.doc, NumberFormat::system());
    }
    receipt.autoCutter = settings.AutoCutter;
    receipt.lines = RawReceiptLines(receipt.doc,
                                    modeName == QLatin1String("bebas") ? BodyMode::Bebas : BodyMode::Tabulasi,
                                    layout, receipt.paper);
    return receipt;
}

// The picture the window would show: the file's logo, else the first default logo there is.
QImage LoadLogo(const RawReceipt& receipt)
{
    const QStringList candidates = QStringList{receipt.doc.FileLogo} + DefaultLogoFiles(receipt.appFolder);
    for (const QString& path : candidates) {
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            QImageReader reader(path);
            const QImage logo = reader.read();
            if (logo.isNull()) {
                throw AppError(
                    QStringLiteral("logo tidak dapat dimuat: %1: %2").arg(path, reader.errorString()));
            }
            return logo;
        }
    }
    return QImage();
}

int RunGuarded(const QStringList& args, bool withPrinter, const QString& usage,
               const std::function<void(const RawReceipt&)>& action)
{
    try {
        action(ReadRawReceipt(args, withPrinter, usage));
    } catch (const MissingFile& missing) {
        return CliFail(CliMissingFile, QStringLiteral("berkas tidak ditemukan: %1").arg(missing.path));
    } catch (const AppError& e) {
        return CliFail(CliFailed, e.message());
    }
    return CliOk;
}

int RunRaw(const QStringList& args)
{
    return RunGuarded(args, false, RawUsage, [](const RawReceipt& receipt) {
        QByteArray bytes = receipt.lines.join();
        if (receipt.autoCutter) {
            bytes += PaperCutCommand;
        }
        if (!CliWriteStdout(bytes)) {
            throw AppError(QStringLiteral("keluaran tidak dapat ditulis"));
        }
    });
}

int RunPrint(const QStringList& args)
{
    return RunGuarded(args, true, PrintUsage, [](const RawReceipt& receipt) {
        const QImage logo = receipt.doc.PrintLogoRAW ? LoadLogo(receipt) : QImage();
        PrinterService printer;
        PrintRawReceipt(printer, receipt.printer, receipt.lines, logo.isNull() ? nullptr : &logo,
                        receipt.autoCutter, receipt.paper);
    });
}

const CliRegistration rawRegistration(
    {QStringLiteral("raw"), QStringLiteral("raw FILE"),
     QStringLiteral("teks struk RAW dari FILE ke keluaran standar; --paper 58|80 %1").arg(Options), &RunRaw});
const CliRegistration printRegistration(
    {QStringLiteral("print"), QStringLiteral("print FILE"),
     QStringLiteral("mencetak struk RAW dari FILE ke --printer NAME; --paper 58|80 %1").arg(Options),
     &RunPrint});

} // namespace
