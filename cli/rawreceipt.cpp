#include "cli/rawreceipt.h"

#include "cli/clicommand.h"
#include "core/appfiles.h"
#include "core/calc.h"
#include "core/workingfolder.h"
#include "rawprint/rawlayout.h"

RawReceiptOptions::RawReceiptOptions(CliParser& parser)
    : m_paper(QStringLiteral("paper"),
              QStringLiteral("lebar kertas: 58 (32 kolom) atau 80 (42 kolom); wajib untuk struk RAW"),
              QStringLiteral("58|80")),
      m_mode(QStringLiteral("mode"),
             QStringLiteral("isi struk: tabel barang atau nota bebas (bawaan: tabulasi)"),
             QStringLiteral("tabulasi|bebas"), QStringLiteral("tabulasi")),
      m_recalc(QStringLiteral("recalc"),
               QStringLiteral("menghitung ulang baris, sub total dan kembali dahulu")),
      m_appDir(QStringLiteral("app-dir"),
               QStringLiteral("folder aplikasi dengan cfg.dat dan tabulasi.txt (bawaan: folder kerja "
                              "program)"),
               QStringLiteral("DIR"), WorkingFolder::OfThisProgram().SettingsSource())
{
    for (const QCommandLineOption& option : {m_paper, m_mode, m_recalc, m_appDir}) {
        parser.addOption(option);
    }
}

RawReceipt RawReceiptOptions::read(const CliParser& parser) const
{
    if (!hasPaper(parser)) {
        parser.usageError(QStringLiteral("opsi --paper wajib diberikan"));
    }
    RawReceipt receipt;
    receipt.paper = parser.value(m_paper);
    RawLineWidth(receipt.paper);
    const BodyMode body = mode(parser);
    receipt.appFolder = appFolder(parser);
    receipt.doc = readDocument(parser);
    // The tool needs the working files of its folder as the window does: a missing one is an error.
    const AppFiles files(receipt.appFolder);
    receipt.autoCutter = files.settings(WhenMissing::Fail).AutoCutter;
    const TabulasiLayout layout = files.layout(WhenMissing::Fail);
    receipt.lines = RawReceiptLines(receipt.doc, body, layout, receipt.paper);
    return receipt;
}

bool RawReceiptOptions::hasPaper(const CliParser& parser) const
{
    return parser.isSet(m_paper);
}

BodyMode RawReceiptOptions::mode(const CliParser& parser) const
{
    return CliBodyMode(parser.value(m_mode));
}

QString RawReceiptOptions::appFolder(const CliParser& parser) const
{
    return parser.value(m_appDir);
}

QString RawReceiptOptions::workingFolder(const CliParser& parser) const
{
    return parser.isSet(m_appDir) ? parser.value(m_appDir) : WorkingFolder::OfThisProgram().Path();
}

ReceiptDocument RawReceiptOptions::readDocument(const CliParser& parser) const
{
    ReceiptDocument doc = CliReadReceipt(parser.input());
    if (parser.isSet(m_recalc)) {
        RecalculateDocument(doc, NumberFormat::system());
    }
    return doc;
}
