#include "cli/clicommand.h"

#include "core/apperror.h"
#include "core/datafile.h"
#include "core/wholefile.h"

#include <QFileInfo>
#include <QLocale>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

const CliCommandInfo Commands[] = {
    {"journal backup", "journal backup FILE [OPSI]",
     "menyalin jurnal cetak utuh ke FILE baru, juga selagi kasir mencetak", true},
    {"journal kirim", "journal kirim [OPSI]",
     "mengirim struk jurnal komputer ini yang belum terkirim ke server jurnal toko", true},
    {"journal list", "journal list [--date YYYY-MM-DD] [--search TEKS] [OPSI]",
     "daftar struk di jurnal cetak, terbaru dahulu", true},
    {"journal recap", "journal recap --date YYYY-MM-DD [--csv] [OPSI]",
     "rekap harian jurnal cetak: jumlah struk, jumlah Sub Total dan per Cash/Bank", true},
    {"journal reprint", "journal reprint ID --printer NAME [--wait DETIK] [OPSI]",
     "mencetak ulang struk ID dari jurnal cetak ke printer NAME, ditandai SALINAN", true},
    {"journal show", "journal show ID [OPSI]", "menampilkan struk ID dari jurnal cetak", true},
    {"pdf", "pdf --mode tabulasi|bebas --out OUT.pdf [OPSI] FILE",
     "mencetak FILE lewat desain laporan ke berkas PDF OUT.pdf", true},
    {"print", "print --paper 58|80|--design FILE.lrf|--designed --printer NAME [--wait DETIK] [OPSI] FILE",
     "mencetak struk RAW (--paper) atau struk desain (--design, --designed) dari FILE ke printer NAME dan "
     "menunggu pekerjaan cetaknya",
     true},
    {"printer",
     "printer --out DIR [--listen HOST:PORT] [--paper 58|80] [--state "
     "ready|paper-out|paper-near-end|cover-open|"
     "offline] [--no-status]",
     "printer struk tiruan di jaringan: menjawab DLE EOT, menyimpan tiap pekerjaan sebagai DIR/jobN.bin dan "
     "gambar kertasnya DIR/jobN.png; berhenti dengan Ctrl+C",
     true},
    {"raw", "raw --paper 58|80 [--png OUT.png] [OPSI] FILE",
     "byte struk RAW dari FILE ke keluaran standar, atau gambar kertasnya ke OUT.png", false},
    {"render", "render --png OUT.png [--paper 58|80] FILE",
     "menggambar kertas yang dicetak printer struk dari aliran byte ESC/POS FILE (mis. berkas pekerjaan "
     "cetak) ke OUT.png",
     true},
    {"recalc", "recalc FILE", "menghitung ulang FILE, hasilnya ke keluaran standar", false},
    {"sample", "sample FILE", "menulis contoh struk bawaan ke FILE (- menulis ke keluaran standar)", false},
};

const CliCommandInfo* info(const QString& name)
{
    for (const CliCommandInfo& command : Commands) {
        if (name == QLatin1String(command.name)) {
            return &command;
        }
    }
    return nullptr;
}

QVector<CliCommand>& registry()
{
    static QVector<CliCommand> commands;
    return commands;
}

void binaryMode(FILE* stream)
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stream), _O_BINARY);
#else
    Q_UNUSED(stream);
#endif
}

} // namespace

QVector<CliCommandInfo> cliCommands()
{
    return QVector<CliCommandInfo>(std::begin(Commands), std::end(Commands));
}

QString cliUsage(const QString& name)
{
    const CliCommandInfo* command = info(name);
    return command ? QString::fromUtf8(command->usage) : QString();
}

QString cliSummary(const QString& name)
{
    const CliCommandInfo* command = info(name);
    return command ? QString::fromUtf8(command->summary) : QString();
}

bool cliIsModule(const QString& name)
{
    // A command of several words ("journal list") lives in the module of its first word.
    for (const CliCommandInfo& command : Commands) {
        const QString commandName = QString::fromUtf8(command.name);
        if (command.module && (commandName == name || commandName.startsWith(name + QLatin1Char(' ')))) {
            return true;
        }
    }
    return false;
}

void CliRegistry::add(const CliCommand& command)
{
    registry().append(command);
}

const CliCommand* CliRegistry::find(const QString& name)
{
    for (const CliCommand& command : registry()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

int cliFail(int code, const QString& message)
{
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "kertapos-cli: %s\n", line.toLocal8Bit().constData());
    return code;
}

int cliGuard(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const CliError& e) {
        return cliFail(e.code, e.message);
    } catch (const AppError& e) {
        return cliFail(CliFailed, e.message());
    }
}

void cliWriteStdout(const QByteArray& bytes)
{
    binaryMode(stdout);
    const bool ok = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
                        static_cast<size_t>(bytes.size()) &&
                    std::fflush(stdout) == 0;
    if (!ok) {
        throw AppError(QStringLiteral("keluaran standar tidak dapat ditulis"));
    }
}

QString cliInputName(const QString& path)
{
    return path == QLatin1String("-") ? QStringLiteral("masukan standar") : path;
}

QByteArray cliReadInput(const QString& path, qint64 maxBytes)
{
    if (path != QLatin1String("-")) {
        if (!QFileInfo::exists(path)) {
            throw CliError{CliMissingFile, QStringLiteral("berkas tidak ditemukan: %1").arg(path)};
        }
        return readWholeFile(path, maxBytes);
    }
    binaryMode(stdin);
    QByteArray bytes;
    char buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        bytes.append(buffer, static_cast<int>(read));
        if (bytes.size() > maxBytes) {
            throw AppError(QStringLiteral("Tidak dapat membaca %1: lebih besar dari %2 byte")
                               .arg(cliInputName(path), QLocale::c().toString(maxBytes)));
        }
    }
    if (std::ferror(stdin)) {
        throw AppError(QStringLiteral("Tidak dapat membaca %1").arg(cliInputName(path)));
    }
    return bytes;
}

ReceiptDocument cliReadReceipt(const QString& path)
{
    return readReceiptBytes(cliReadInput(path, MaxDataFileBytes), cliInputName(path));
}

BodyMode cliBodyMode(const QString& text)
{
    const QString mode = text.toLower();
    if (mode == QLatin1String("tabulasi")) {
        return BodyMode::Tabulasi;
    }
    if (mode == QLatin1String("bebas")) {
        return BodyMode::Bebas;
    }
    throw AppError(QStringLiteral("mode tidak dikenal: %1 (tabulasi atau bebas)").arg(text));
}
