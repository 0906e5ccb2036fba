#include "cli/rawreceipt.h"

#include "cli/clicommand.h"
#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/calc.h"
#include "core/codepage.h"
#include "core/workingfolder.h"
#include "rawprint/escpos/rawlayout.h"
#include "rawprint/escpos/rawreceiptjob.h"

#include <functional>

namespace {

CliPaperWriter paperWriter = nullptr;

QCommandLineOption valueOption(const char* name, const char* description, const char* valueName)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(valueName));
}

// A whole number from min to max, or the usage error naming the option.
int number(const CliParser& parser, const QCommandLineOption& option, int min, int max)
{
    bool ok = false;
    const int n = parser.value(option).toInt(&ok);
    if (!ok || n < min || n > max) {
        parser.usageError(QStringLiteral("opsi --%1 harus bilangan %2 sampai %3: \"%4\"")
                              .arg(option.names().first())
                              .arg(min)
                              .arg(max)
                              .arg(parser.value(option)));
    }
    return n;
}

// The value named by the option, or the usage error listing what it takes.
template <typename T>
T named(const CliParser& parser, const QCommandLineOption& option, const std::optional<T>& value)
{
    if (!value) {
        parser.usageError(QStringLiteral("opsi --%1 tidak mengenal \"%2\" (pilih %3)")
                              .arg(option.names().first(), parser.value(option), option.valueName()));
    }
    return *value;
}

} // namespace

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
               QStringLiteral("folder aplikasi dengan cfg.dat, tabulasi.txt dan kertapos.ini (bawaan: "
                              "folder kerja program)"),
               QStringLiteral("DIR"), WorkingFolder::ofThisProgram().settingsSource()),
      m_profile(valueOption("profile",
                            "mulai dari profil printer PRINTER yang tersimpan di kertapos.ini; opsi di "
                            "bawah ini menimpanya",
                            "PRINTER")),
      m_columns(
          valueOption("columns",
                      "kolom sebaris: 32 (kertas 58), 42 atau 48 (kertas 80); struk desain tanpa kolom teks, "
                      "opsi ini dan --codepage tidak berpengaruh padanya",
                      "32|42|48")),
      m_codePage(valueOption("codepage",
                             "set karakter: utf8 (teks apa adanya, bawaan) atau code page printer; teks "
                             "diubah, huruf yang tidak ada menjadi bentuk ASCII terdekat atau ?",
                             "utf8|cp437|cp850|cp858|cp1252|cp866|wpc1252")),
      m_codePageNumber(
          valueOption("codepage-number", "nomor ESC t code page itu di printer ini (0-255)", "N")),
      m_fsDot(valueOption("fs-dot",
                          "dengan code page: FS . sebelum ESC t, membatalkan mode karakter Cina printer "
                          "(bawaan: on); off untuk printer yang terganggu olehnya",
                          "on|off")),
      m_image(valueOption("image", "perintah gambar untuk logo dan kode QR gambar (bawaan: gsv0)",
                          "gsv0|escstar|gsl|none")),
      m_cut(valueOption("cut",
                        "potongan kertas bila pemotong otomatis aktif: classic (GS V B 0, bawaan), full, "
                        "partial, none",
                        "classic|full|partial|none")),
      m_feed(
          QStringLiteral("feed"),
          QStringLiteral("baris kosong tambahan sebelum potongan (0-%1)").arg(PrinterProfile::MaxFeedLines),
          QStringLiteral("N")),
      m_drawer(
          valueOption("drawer", "pulsa laci uang sesudah struk: off (bawaan), pin 2 atau pin 5", "off|2|5")),
      m_qr(valueOption("qr", "mencetak kode QR berisi TEKS sesudah isi struk", "TEKS")),
      m_qris(valueOption("qris",
                         "mencetak QRIS dinamis untuk Sub Total dari payload QRIS statis toko, dengan "
                         "jumlahnya di bawahnya",
                         "PAYLOAD")),
      m_qrMode(valueOption("qr-mode",
                           "kode QR dengan perintah QR printer atau sebagai gambar (bawaan: native)",
                           "native|image"))
{
    for (const QCommandLineOption& option :
         {m_paper, m_mode, m_recalc, m_appDir, m_profile, m_columns, m_codePage, m_codePageNumber, m_fsDot,
          m_image, m_cut, m_feed, m_drawer, m_qr, m_qris, m_qrMode}) {
        parser.addOption(option);
    }
}

RawReceipt RawReceiptOptions::read(const CliParser& parser, const QString& printer) const
{
    if (!hasPaper(parser)) {
        parser.usageError(QStringLiteral("opsi --paper wajib diberikan"));
    }
    RawReceipt receipt;
    receipt.paper = parser.value(m_paper);
    rawLineWidth(receipt.paper);
    receipt.profile = profile(parser, receipt.paper, printer);
    const BodyMode body = mode(parser);
    receipt.appFolder = appFolder(parser);
    receipt.doc = readDocument(parser);
    // The tool needs the working files of its folder as the window does: a missing one is an error.
    const AppFiles files(receipt.appFolder);
    const bool autoCutter = files.settings(WhenMissing::fail).AutoCutter;
    const TabulasiLayout layout = files.layout(WhenMissing::fail);
    receipt.job =
        rawReceiptJob(receipt.doc, body, layout, receipt.paper, receipt.profile, autoCutter, printer);
    return receipt;
}

bool RawReceiptOptions::hasPaper(const CliParser& parser) const
{
    return parser.isSet(m_paper);
}

BodyMode RawReceiptOptions::mode(const CliParser& parser) const
{
    return cliBodyMode(parser.value(m_mode));
}

QString RawReceiptOptions::appFolder(const CliParser& parser) const
{
    return parser.value(m_appDir);
}

QString RawReceiptOptions::workingFolder(const CliParser& parser) const
{
    return parser.isSet(m_appDir) ? parser.value(m_appDir) : WorkingFolder::ofThisProgram().path();
}

ReceiptDocument RawReceiptOptions::readDocument(const CliParser& parser) const
{
    ReceiptDocument doc = cliReadReceipt(parser.input());
    if (parser.isSet(m_recalc)) {
        recalculateDocument(doc, NumberFormat::system());
    }
    return doc;
}

QString RawReceiptOptions::settingsFile(const CliParser& parser) const
{
    // The window keeps kertapos.ini in its working folder, which --app-dir names for scripts.
    return parser.isSet(m_appDir) ? AppFiles(appFolder(parser)).userSettingsPath()
                                  : WorkingFolder::ofThisProgram().settingsFile();
}

PrinterProfile RawReceiptOptions::profile(const CliParser& parser, const QString& paper,
                                          const QString& printer) const
{
    const PrinterProfiles stored(settingsFile(parser));
    PrinterProfile profile;
    if (parser.isSet(m_profile)) {
        const QString name = parser.value(m_profile);
        if (!stored.has(name)) {
            parser.usageError(QStringLiteral("opsi --profile: printer \"%1\" tidak punya profil di %2")
                                  .arg(name, settingsFile(parser)));
        }
        profile = stored.profile(name);
    } else if (!printer.isEmpty()) {
        profile = stored.profile(printer);
    }
    applyOptions(parser, paper, profile);
    return profile;
}

void RawReceiptOptions::applyOptions(const CliParser& parser, const QString& paper,
                                     PrinterProfile& profile) const
{
    // Each option is checked as it is applied, so that an error names the option at fault.
    const auto apply = [&](const QCommandLineOption& option, const std::function<void()>& set) {
        if (!parser.isSet(option)) {
            return;
        }
        set();
        try {
            profile.validate();
        } catch (const AppError& e) {
            parser.usageError(QStringLiteral("opsi --%1: %2").arg(option.names().first(), e.message()));
        }
    };
    using P = PrinterProfile;
    apply(m_columns, [&] {
        const int columns = number(parser, m_columns, 32, 48);
        const bool on80 = columns == 42 || columns == 48;
        // A designed receipt (no paper) is sent as pictures, with no text columns: any count a paper
        // takes is accepted there and changes nothing.
        const bool fits = paper.isEmpty()                ? columns == 32 || on80
                          : paper == QLatin1String("58") ? columns == 32
                                                         : on80;
        if (!fits) {
            parser.usageError(QStringLiteral("opsi --columns %1 tidak cocok dengan kertas %2 (58: 32; 80: 42 "
                                             "atau 48)")
                                  .arg(columns)
                                  .arg(paper.isEmpty() ? QStringLiteral("apa pun") : paper));
        }
        if (columns != 32) {
            profile.columns80 = columns;
        }
    });
    apply(m_codePage, [&] {
        const QString name = parser.value(m_codePage);
        profile.codePage =
            name.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0
                ? std::nullopt
                : std::optional<CodePage>(named(parser, m_codePage, CodePageText::fromName(name)));
    });
    apply(m_codePageNumber, [&] { profile.codePageNumber = number(parser, m_codePageNumber, 0, 255); });
    apply(m_fsDot, [&] {
        const QString value = parser.value(m_fsDot).toLower();
        const bool known = value == QLatin1String("on") || value == QLatin1String("off");
        profile.cancelKanji =
            named(parser, m_fsDot, known ? std::optional<bool>(value == QLatin1String("on")) : std::nullopt);
    });
    apply(m_image, [&] {
        profile.image = named(parser, m_image, PrinterProfiles::imageFromName(parser.value(m_image)));
    });
    apply(m_cut,
          [&] { profile.cut = named(parser, m_cut, PrinterProfiles::cutFromName(parser.value(m_cut))); });
    apply(m_feed, [&] { profile.feedLines = number(parser, m_feed, 0, PrinterProfile::MaxFeedLines); });
    apply(m_drawer, [&] {
        profile.drawer = named(parser, m_drawer, PrinterProfiles::drawerFromName(parser.value(m_drawer)));
    });
    if (parser.isSet(m_qr) && parser.isSet(m_qris)) {
        parser.usageError(QStringLiteral("berikan --qr atau --qris, tidak keduanya"));
    }
    apply(m_qr, [&] {
        profile.qr = P::Qr::Text;
        profile.qrText = parser.value(m_qr);
    });
    apply(m_qris, [&] {
        profile.qr = P::Qr::QrisDinamis;
        profile.qrisStatic = parser.value(m_qris);
    });
    apply(m_qrMode, [&] {
        profile.qrMode = named(parser, m_qrMode, PrinterProfiles::qrModeFromName(parser.value(m_qrMode)));
    });
}

void cliSetPaperWriter(CliPaperWriter writer)
{
    paperWriter = writer;
}

CliPaperWriter cliInstalledPaperWriter()
{
    return paperWriter;
}
