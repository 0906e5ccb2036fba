#include "clicommand.h"

#include "apperror.h"
#include "appfolder.h"
#include "datafile.h"
#include "interaction/interaction.h"
#include "renderedreport.h"
#include "reportcommands.h"
#include "reportdesign.h"
#include "siapkancetak.h"

#include <QFileInfo>
#include <QMap>

namespace {

const QString Usage =
    QStringLiteral("pdf --mode tabulasi|bebas [--design FILE.lrf] [--app-dir DIR] --out OUT.pdf FILE.str");

// With the body given on the command line nothing is ever asked; a warning would be a fault.
class NoInteraction : public Interaction
{
public:
    Answer message(QWidget*, const Message& box) override
    {
        if (box.icon == Icon::Warning || box.icon == Icon::Error) {
            throw AppError(box.text);
        }
        return Answer::No;
    }
    QString chooseFile(QWidget*, const FileRequest&) override { return QString(); }
    bool choosePrinter(QWidget*, QPrinter*, const QString&) override { return false; }
    void runModal(QDialog&) override {}
};

struct PdfOptions
{
    BodyMode mode = BodyMode::None;
    QString design;
    QString appDir;
    QString out;
    QString data;
};

// Options as "--name value"; one positional argument, the data file.
bool parseOptions(const QStringList& args, PdfOptions& options, QString& problem)
{
    QMap<QString, QString> values;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            positional.append(arg);
        } else if (i + 1 < args.size() && values.count(arg) == 0) {
            values.insert(arg, args.at(++i));
        } else {
            problem = QStringLiteral("opsi %1 tanpa nilai atau berulang").arg(arg);
            return false;
        }
    }
    for (const QString& key : values.keys()) {
        if (!QStringList{"--mode", "--design", "--app-dir", "--out"}.contains(key)) {
            problem = QStringLiteral("opsi tidak dikenal: %1").arg(key);
            return false;
        }
    }
    const QString mode = values.value(QStringLiteral("--mode")).toLower();
    options.mode = mode == QLatin1String("tabulasi") ? BodyMode::Tabulasi
                   : mode == QLatin1String("bebas")  ? BodyMode::Bebas
                                                     : BodyMode::None;
    options.design = values.value(QStringLiteral("--design"));
    options.appDir = values.value(QStringLiteral("--app-dir"), AppFolder());
    options.out = values.value(QStringLiteral("--out"));
    if (options.mode == BodyMode::None || options.out.isEmpty() || positional.size() != 1) {
        problem = QStringLiteral("pemakaian: kertapos-cli %1").arg(Usage);
        return false;
    }
    options.data = positional.first();
    return true;
}

// The layout the window reads at start; the built-in one when the folder has no tabulasi.txt.
TabulasiLayout layoutOf(const QString& appDir)
{
    const QString path = AppFilePath(appDir, {QStringLiteral("tabulasi.txt")});
    return QFileInfo::exists(path) ? ParseTabulasiLines(ReadLineFile(path)) : TabulasiLayout();
}

int runPdf(const QStringList& args)
{
    PdfOptions options;
    QString problem;
    if (!parseOptions(args, options, problem)) {
        return CliFail(CliFailed, problem);
    }
    if (!QFileInfo::exists(options.data)) {
        return CliFail(CliMissingFile, QStringLiteral("berkas tidak ditemukan: %1").arg(options.data));
    }
    ReceiptDocument doc;
    if (ReadExistingDataFile(options.data, doc) != DataFileOutcome::Read) {
        return CliFail(CliFailed, QStringLiteral("berkas tidak dapat dibaca: %1").arg(options.data));
    }
    try {
        const TabulasiLayout layout = layoutOf(options.appDir);
        NoInteraction ui;
        StrukDataSet dsStruk;
        SiapkanDataCetak(dsStruk, doc, options.mode, ui);
        ReportDesign frReport1;
        frReport1.loadFromFile(options.design.isEmpty() ? StandardDesignFile(options.appDir, options.mode)
                                                        : options.design);
        SiapkanMemoCetak(frReport1, doc, options.mode, layout);
        RenderedReport(frReport1, dsStruk).exportPdf(options.out);
    } catch (const AppError& e) {
        return CliFail(CliFailed, e.message());
    }
    return QFileInfo(options.out).size() > 0
               ? CliOk
               : CliFail(CliFailed, QStringLiteral("PDF tidak dapat ditulis: %1").arg(options.out));
}

const CliRegistration registration({QStringLiteral("pdf"), Usage,
                                    QStringLiteral("mencetak FILE lewat desain laporan ke berkas PDF"),
                                    &runPdf});

} // namespace
