/*
 * Dispatches kertapos-cli journal to one of seven subcommands. Each builds a CliParser, adds the
 * options of the small option classes below, parses, checks its values and only then opens the
 * journal. JournalOptions::open is the usual way in: it settles this till's waiting entries, then
 * reads the shop's server or falls back to this till's journal read-only. backup reads only the
 * local file, and kirim only sends. The command registers itself through a static CliRegistration
 * when the module loads, and asks for a QApplication because a reprint renders a designed receipt.
 */
#include "cli/clicommand.h"
#include "cli/cliprinting.h"
#include "cli/designedreceipt.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/workingfolder.h"
#include "journal/copymark.h"
#include "journal/journalcsv.h"
#include "journal/journalprint.h"
#include "journal/journalrecap.h"
#include "journal/journalsettings.h"
#include "journal/journalstore.h"
#include "journal/journalsync.h"
#include "journal/printjournal.h"
#include "rawprint/printerservice.h"
#include "rawprint/printraw.h"
#include "rawprint/rawjobbackend.h"

#include <QApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

// kertapos-cli journal list|show|reprint|recap|export|backup: the print journal of the working folder. A
// module: the journal needs QtSql, and a reprint the print and report libraries.
namespace {

// Used both to parse --date, --from and --to and to show a range's days in messages, so what is
// accepted and what is echoed match.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// As many as the window lists.
constexpr int DefaultListLimit = 1000;

// The options every journal command has.
class JournalOptions
{
public:
    // The working folder defaults to this program's own working folder. --server has no default,
    // so sync falls back to the settings of that folder.
    JournalOptions(CliParser& parser, const QString& argument)
        : m_appDir(QStringLiteral("app-dir"),
                   QStringLiteral("folder kerja dengan jurnal.db (bawaan: folder kerja program)"),
                   QStringLiteral("DIR"), WorkingFolder::ofThisProgram().path()),
          m_server(
              QStringLiteral("server"),
              QStringLiteral("server jurnal toko postgresql://PENGGUNA@HOST:PORT/BASISDATA; kata sandi "
                             "dari ~/.pgpass atau PGPASSFILE (bawaan: [Jurnal] Server= di kertapos.ini)"),
              QStringLiteral("URL"))
    {
        parser.addOption(m_appDir);
        parser.addOption(m_server);
        parser.setArgument(argument, QStringLiteral("nomor struk di jurnal (kolom ID dari journal list)"));
    }

    QString folder(const CliParser& parser) const { return parser.value(m_appDir); }

    // This till's journal and the shop's server, --server before the working folder's kertapos.ini.
    JournalSync sync(const CliParser& parser) const
    {
        JournalSettings settings = JournalSettings::in(folder(parser));
        // A --server given on the command line replaces only the server of the loaded settings;
        // the rest still come from the folder.
        if (parser.isSet(m_server)) {
            settings.server = parser.value(m_server);
        }
        return JournalSync(folder(parser), settings);
    }

    // The journal to read once this till's waiting entries are settled: the shop's server after
    // this till's entries are sent to it, or, without a server or when it cannot be reached (said on
    // one line), this till's journal read-only. A till's journal that does not exist yet is a
    // missing file when there is no server.
    std::unique_ptr<JournalStore> open(const CliParser& parser) const
    {
        JournalSync shared = sync(parser);
        const QString path = PrintJournal::fileIn(folder(parser));
        // Waiting entries are settled against the system's raw job backend at the current time
        // before anything is read, so the listing shows what became of jobs sent earlier. A
        // journal file that does not exist yet is not created here.
        if (QFileInfo::exists(path)) {
            PrintJournal journal(folder(parser));
            settleWaiting(journal, *createSystemRawJobBackend(), QDateTime::currentDateTime());
        }
        if (shared.hasServer()) {
            // A server that fails with AppError is reported through cliFail, and the code it
            // returns is dropped, so the command goes on with this till's journal instead of
            // failing.
            try {
                return shared.openServer();
            } catch (const AppError& e) {
                cliFail(CliOk, e.message() + QStringLiteral("; yang ditampilkan jurnal komputer ini"));
            }
        }
        // Reached with no server, or after the server failed. A missing local file then ends the
        // command with CliMissingFile.
        if (!QFileInfo::exists(path)) {
            throw CliError{CliMissingFile, QStringLiteral("jurnal cetak belum ada: %1").arg(path)};
        }
        // Entries not yet sent are only reported, for example 3 pending gives one line naming the
        // server; the local journal is read anyway.
        const int pending = shared.pendingCount();
        if (pending > 0) {
            cliFail(CliOk, QStringLiteral("%1 struk belum terkirim ke server jurnal %2")
                               .arg(pending)
                               .arg(shared.settings().server));
        }
        return std::make_unique<JournalStore>(path, JournalStore::Access::Read);
    }

    // This till's journal only, read-only.
    std::unique_ptr<JournalStore> openLocal(const CliParser& parser) const
    {
        // Unlike open, nothing is settled and no server is tried: the file is used as it stands.
        const QString path = PrintJournal::fileIn(folder(parser));
        if (!QFileInfo::exists(path)) {
            throw CliError{CliMissingFile, QStringLiteral("jurnal cetak belum ada: %1").arg(path)};
        }
        return std::make_unique<JournalStore>(path, JournalStore::Access::Read);
    }

    static qint64 id(const CliParser& parser)
    {
        // toLongLong fails on text such as 12a or an empty argument, and 0 and negatives are
        // refused as well. All of these are usage errors quoting the input.
        bool ok = false;
        const qint64 id = parser.input().toLongLong(&ok);
        if (!ok || id <= 0) {
            parser.usageError(QStringLiteral("ID harus bilangan bulat positif: \"%1\"").arg(parser.input()));
        }
        return id;
    }

    static QDate date(const CliParser& parser, const QCommandLineOption& option)
    {
        // The format is strict, so a day such as the 30th of February makes the date invalid. The
        // message names the option by its first name.
        const QDate day = QDate::fromString(parser.value(option), DateFormat);
        if (!day.isValid()) {
            parser.usageError(QStringLiteral("opsi --%1 harus tanggal YYYY-MM-DD: \"%2\"")
                                  .arg(option.names().first(), parser.value(option)));
        }
        return day;
    }

private:
    QCommandLineOption m_appDir;
    QCommandLineOption m_server;
};

// --kasir: the entries of one till of the shop.
class KasirOption
{
public:
    explicit KasirOption(CliParser& parser)
        : m_kasir(QStringLiteral("kasir"),
                  QStringLiteral("hanya struk mesin kasir NAMA ([Jurnal] Kasir= di kertapos.ini tiap kasir)"),
                  QStringLiteral("NAMA"))
    {
        parser.addOption(m_kasir);
    }

    QString value(const CliParser& parser) const { return parser.value(m_kasir).trimmed(); }

private:
    QCommandLineOption m_kasir;
};

// --date, or --from and --to: the days a command covers.
class DayRange
{
public:
    explicit DayRange(CliParser& parser)
        : m_date(QStringLiteral("date"), QStringLiteral("satu hari saja"), QStringLiteral("YYYY-MM-DD")),
          m_from(QStringLiteral("from"), QStringLiteral("hari pertama"), QStringLiteral("YYYY-MM-DD")),
          m_to(QStringLiteral("to"), QStringLiteral("hari terakhir (bawaan: --from saja: hari ini)"),
               QStringLiteral("YYYY-MM-DD"))
    {
        parser.addOption(m_date);
        parser.addOption(m_from);
        parser.addOption(m_to);
    }

    // True when any of the three is given. export uses it to tell no range, which covers every
    // day, from the today that days would give.
    bool isSet(const CliParser& parser) const
    {
        return parser.isSet(m_date) || parser.isSet(m_from) || parser.isSet(m_to);
    }

    // The first and the last day; today without any of the options. --to alone is one day.
    QPair<QDate, QDate> days(const CliParser& parser) const
    {
        // --date excludes the other two. --from alone runs from that day up to today, and a --from
        // later than the resulting --to is a usage error, for example a --from in the future with
        // no --to.
        if (parser.isSet(m_date)) {
            if (parser.isSet(m_from) || parser.isSet(m_to)) {
                parser.usageError(QStringLiteral("opsi --date tidak dapat digabung dengan --from atau --to"));
            }
            const QDate day = JournalOptions::date(parser, m_date);
            return {day, day};
        }
        const QDate to = parser.isSet(m_to) ? JournalOptions::date(parser, m_to) : QDate::currentDate();
        const QDate from = parser.isSet(m_from) ? JournalOptions::date(parser, m_from) : to;
        if (from > to) {
            parser.usageError(QStringLiteral("--from %1 lebih akhir dari --to %2")
                                  .arg(from.toString(DateFormat), to.toString(DateFormat)));
        }
        return {from, to};
    }

private:
    QCommandLineOption m_date;
    QCommandLineOption m_from;
    QCommandLineOption m_to;
};

// --csv and --separator: CSV a spreadsheet of this computer's region opens.
class CsvOptions
{
public:
    CsvOptions(CliParser& parser, const QString& what)
        : m_csv(QStringLiteral("csv"), QStringLiteral("%1 sebagai CSV (UTF-8 dengan BOM)").arg(what)),
          m_separator(QStringLiteral("separator"),
                      QStringLiteral("pemisah kolom CSV: satu tanda, atau \"tab\" (bawaan: \";\" bila "
                                     "tanda desimal wilayah koma, selain itu \",\")"),
                      QStringLiteral("X"))
    {
        parser.addOption(m_csv);
        parser.addOption(m_separator);
    }

    bool isSet(const CliParser& parser) const { return parser.isSet(m_csv); }

    QChar separator(const CliParser& parser) const
    {
        if (!parser.isSet(m_separator)) {
            return CsvTable::defaultSeparator();
        }
        const QString value = parser.value(m_separator);
        // "tab" is the one word allowed. Otherwise the value must be exactly one character that is
        // neither a letter, a digit nor a double quote, so ; or | pass, while ab, x or 7 are usage
        // errors.
        if (value == QLatin1String("tab")) {
            return QLatin1Char('\t');
        }
        if (value.size() != 1 || value == QLatin1String("\"") || value.front().isLetterOrNumber()) {
            parser.usageError(QStringLiteral("opsi --separator harus satu tanda: \"%1\"").arg(value));
        }
        return value.front();
    }

private:
    QCommandLineOption m_csv;
    QCommandLineOption m_separator;
};

// Text goes out as UTF-8 whatever the locale.
void writeText(const QString& text)
{
    cliWriteStdout(text.toUtf8());
}

// Entries one a line, their fields tab-separated, after a header line.
QString listText(const QVector<JournalEntry>& entries)
{
    QString text =
        QStringLiteral("ID\tWaktu\tNomor\tItem\tSub Total\tCash/Bank\tPrinter\tJenis\tStatus\tSalinan "
                       "dari\tKeterangan\tMesin Kasir\n");
    // A reason's line breaks become spaces and a reprintOf of 0 becomes an empty column, so each
    // entry stays on one line with twelve columns matching the header.
    for (const JournalEntry& entry : entries) {
        text += QStringList{QString::number(entry.id),
                            entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            entry.number,
                            QString::number(entry.itemCount),
                            entry.subTotal,
                            entry.cashBank,
                            entry.printer,
                            kindName(entry.kind),
                            statusName(entry.status),
                            entry.reprintOf > 0 ? QString::number(entry.reprintOf) : QString(),
                            QString(entry.reason).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                            entry.kasir}
                    .join(QLatin1Char('\t')) +
                QLatin1Char('\n');
    }
    return text;
}

int runList(const QStringList& args)
{
    CliParser parser(QStringLiteral("journal list"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("hanya struk tanggal ini"),
                                  QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption search(QStringLiteral("search"),
                                    QStringLiteral("hanya struk yang nomor, deskripsi barang, teks nota atau "
                                                   "tanggalnya memuat TEKS (huruf besar/kecil sama)"),
                                    QStringLiteral("TEKS"));
    const QCommandLineOption limit(
        QStringLiteral("limit"),
        QStringLiteral("paling banyak N struk terbaru (bawaan: %1)").arg(DefaultListLimit),
        QStringLiteral("N"), QString::number(DefaultListLimit));
    const QCommandLineOption all(QStringLiteral("all"), QStringLiteral("semua struk, tanpa batas --limit"));
    parser.addOption(date);
    parser.addOption(search);
    parser.addOption(limit);
    parser.addOption(all);
    const KasirOption kasir(parser);
    const JournalOptions options(parser, QString());
    if (!parser.parse(args)) {
        return CliOk;
    }
    // The date and --limit are checked before the journal is opened, so a usage error never
    // settles waiting entries or contacts the server.
    const QDate day = parser.isSet(date) ? JournalOptions::date(parser, date) : QDate();
    bool ok = false;
    // --limit carries DefaultListLimit as its default, so its value is checked even when --all is
    // given.
    const int most = parser.value(limit).toInt(&ok);
    if (!ok || most <= 0) {
        parser.usageError(
            QStringLiteral("opsi --limit harus bilangan bulat positif: \"%1\"").arg(parser.value(limit)));
    }
    if (parser.isSet(all) && parser.isSet(limit)) {
        parser.usageError(QStringLiteral("opsi --all tidak dapat digabung dengan --limit"));
    }
    const auto store = options.open(parser);
    // One more than shown tells whether there are more.
    JournalFilter filter;
    filter.day = day;
    filter.search = parser.value(search);
    filter.kasir = kasir.value(parser);
    filter.limit = parser.isSet(all) ? 0 : most + 1;
    QVector<JournalEntry> entries = store->list(filter);
    // With --all the limit is 0 and nothing is trimmed. Otherwise --limit 50 asks for 51; if 51
    // come back, the list is cut to 50 and a note goes to stderr after it, so stdout holds only
    // entries.
    const bool more = !parser.isSet(all) && entries.size() > most;
    if (more) {
        entries.resize(most);
    }
    writeText(listText(entries));
    if (more) {
        std::fprintf(stderr, "kertapos-cli: hanya %d struk terbaru; --limit N atau --all untuk lebih\n",
                     most);
    }
    return CliOk;
}

int runShow(const QStringList& args)
{
    CliParser parser(QStringLiteral("journal show"));
    const JournalOptions options(parser, QStringLiteral("ID"));
    if (!parser.parse(args)) {
        return CliOk;
    }
    // The ID is checked before the journal is opened, so a malformed ID touches neither the
    // journal nor the server. An ID with no entry ends through the store's fail.
    const qint64 id = JournalOptions::id(parser);
    const auto store = options.open(parser);
    const std::optional<JournalEntry> entry = store->entry(id);
    if (!entry) {
        store->fail(QStringLiteral("tidak ada struk #%1").arg(id));
    }
    // The fields print in this fixed order as name: value lines. Salinan dari is empty for an
    // entry that is no copy, and Byte RAW gives the stream's size only for raw entries.
    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("ID"), QString::number(entry->id)},
        {QStringLiteral("Waktu"), entry->time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("Printer"), entry->printer},
        {QStringLiteral("Jenis"), kindName(entry->kind)},
        {QStringLiteral("Desain"), entry->design},
        {QStringLiteral("Mode"), bodyName(entry->body)},
        {QStringLiteral("Nomor"), entry->number},
        {QStringLiteral("Item"), QString::number(entry->itemCount)},
        {QStringLiteral("Sub Total"), entry->subTotal},
        {QStringLiteral("Bayar"), entry->bayar},
        {QStringLiteral("Cash/Bank"), entry->cashBank},
        {QStringLiteral("Kembali"), entry->kembali},
        {QStringLiteral("Status"), statusName(entry->status)},
        {QStringLiteral("Keterangan"), entry->reason},
        {QStringLiteral("Salinan dari"),
         entry->reprintOf > 0 ? QString::number(entry->reprintOf) : QString()},
        {QStringLiteral("Byte RAW"), entry->isRaw() ? QString::number(entry->raw.size()) : QString()},
    };
    QString text;
    for (const auto& [name, value] : fields) {
        text += QStringLiteral("%1: %2\n").arg(name, value);
    }
    // The receipt as its data file holds it, after one empty line.
    cliWriteStdout(text.toUtf8() + "\n" + entry->receipt);
    return CliOk;
}

int runReprint(const QStringList& args)
{
    CliParser parser(QStringLiteral("journal reprint"));
    const QCommandLineOption printer(QStringLiteral("printer"), QStringLiteral("nama printer tujuan; wajib"),
                                     QStringLiteral("NAME"));
    const QCommandLineOption wait = cliWaitOption();
    parser.addOption(printer);
    parser.addOption(wait);
    const JournalOptions options(parser, QStringLiteral("ID"));
    cliAddPrintExitCodes(parser);
    if (!parser.parse(args)) {
        return CliOk;
    }
    // --printer is required although it is an option. The ID and --wait are checked before the
    // journal is opened.
    if (!parser.isSet(printer)) {
        parser.usageError(QStringLiteral("opsi --printer wajib diberikan"));
    }
    const qint64 id = JournalOptions::id(parser);
    const int waitMs = cliWaitMs(parser, wait);
    const QString name = parser.value(printer);
    const QString folder = options.folder(parser);
    // The copy is a new entry built from the original with the target printer and the current
    // time. service loads the printer profiles of the working folder before target(name) looks the
    // printer up.
    const JournalEntry original = options.open(parser)->original(id);
    const JournalEntry copy = reprintEntry(original, name, QDateTime::currentDateTime());
    PrinterService service;
    service.useProfiles(AppFiles(folder).userSettingsPath());
    // A raw original is sent again as bytes. Its lambda returns true, so cliRecordedPrint follows
    // that job for waitMs.
    if (original.isRaw()) {
        return cliRecordedPrint(folder, copy, service, waitMs, [&] {
            printRawCopy(service, service.target(name), copy, folder);
            return true;
        });
    }
    // The design as it was printed: its file may have been edited, moved or removed since.
    const RenderedReport report =
        renderDesignedReceipt(markReceiptCopy(original.Document(), copyLine(copy.time)), original.body,
                              original.design, folder, original.designBytes);
    // The report is rendered from the journal's design bytes, with the copy line of copy.time
    // marked on the document, before cliRecordedPrint writes anything. A design that fails to
    // render therefore throws before the copy enters the journal. The code returned is
    // cliRecordedPrint's.
    return cliRecordedPrint(folder, copy, service, waitMs,
                            [&] { return cliPrintDesigned(service, service.target(name), report, folder); });
}

int runRecap(const QStringList& args)
{
    CliParser parser(QStringLiteral("journal recap"));
    const DayRange range(parser);
    const CsvOptions csv(parser, QStringLiteral("rekap"));
    const QCommandLineOption byCashier(QStringLiteral("by-cashier"),
                                       QStringLiteral("per kasir: nilai OP. di baris nomor struk"));
    parser.addOption(byCashier);
    const KasirOption kasir(parser);
    const JournalOptions options(parser, QString());
    if (!parser.parse(args)) {
        return CliOk;
    }
    // days always gives a range, today when no option is given. export instead covers every day
    // when none is given.
    const auto [from, to] = range.days(parser);
    const JournalRecap recap =
        JournalRecap::of(*options.open(parser), from, to, parser.isSet(byCashier), kasir.value(parser));
    // --by-cashier and --kasir go to JournalRecap::of. --csv writes the recap as CSV with the
    // chosen separator; otherwise its text is written as UTF-8.
    cliWriteStdout(csv.isSet(parser) ? recapCsv(recap, csv.separator(parser)) : recap.text().toUtf8());
    return CliOk;
}

int runExport(const QStringList& args)
{
    CliParser parser(QStringLiteral("journal export"));
    const DayRange range(parser);
    const CsvOptions csv(parser, QStringLiteral("struk"));
    const KasirOption kasir(parser);
    const JournalOptions options(parser, QString());
    if (!parser.parse(args)) {
        return CliOk;
    }
    JournalFilter filter;
    filter.kasir = kasir.value(parser);
    // Without --date, --from or --to no day is set in the filter, and the whole journal is
    // exported, not just today.
    if (range.isSet(parser)) {
        const QPair<QDate, QDate> days = range.days(parser);
        filter.day = days.first;
        filter.lastDay = days.second;
    }
    QVector<JournalEntry> entries = options.open(parser)->list(filter);
    // runList keeps the first entries as the newest ones, so reversing starts the export with the
    // oldest.
    std::reverse(entries.begin(), entries.end());
    cliWriteStdout(csv.isSet(parser) ? entriesCsv(entries, csv.separator(parser))
                                     : listText(entries).toUtf8());
    return CliOk;
}

int runBackup(const QStringList& args)
{
    CliParser parser(QStringLiteral("journal backup"));
    // The positional argument, FILE in the help, is where this till's journal is copied to.
    const JournalOptions options(parser, QStringLiteral("FILE"));
    if (!parser.parse(args)) {
        return CliOk;
    }
    // The server is copied with its own tools (pg_dump): this is the till's journal.
    options.openLocal(parser)->backupTo(parser.input());
    return CliOk;
}

int runSend(const QStringList& args)
{
    CliParser parser(QStringLiteral("journal kirim"));
    const JournalOptions options(parser, QString());
    if (!parser.parse(args)) {
        return CliOk;
    }
    JournalSync shared = options.sync(parser);
    // kirim needs a server, either from --server or from the folder's settings; without one it is
    // an AppError. send's return is the count shown.
    if (!shared.hasServer()) {
        throw AppError(
            QStringLiteral("server jurnal belum diatur: [Jurnal] Server= di kertapos.ini atau --server URL"));
    }
    const int sent = shared.send();
    writeText(
        QStringLiteral("%1 struk terkirim ke server jurnal %2\n").arg(sent).arg(shared.settings().server));
    return CliOk;
}

int runJournal(const QStringList& args)
{
    const QList<QPair<QString, int (*)(const QStringList&)>> commands{
        {QStringLiteral("list"), &runList},       {QStringLiteral("show"), &runShow},
        {QStringLiteral("reprint"), &runReprint}, {QStringLiteral("recap"), &runRecap},
        {QStringLiteral("export"), &runExport},   {QStringLiteral("backup"), &runBackup},
        {QStringLiteral("kirim"), &runSend},
    };
    // args.value(0) is empty when no subcommand is given. The matched command gets the remaining
    // arguments, so its own parser never sees its name.
    const QString name = args.value(0);
    for (const auto& [command, run] : commands) {
        if (name == command) {
            return run(args.mid(1));
        }
    }
    // The usage text is built only once no command matched, from cliUsage and cliSummary of each
    // journal subcommand, in the order of the table.
    QString usage;
    for (const auto& command : commands) {
        usage += QStringLiteral("  kertapos-cli %1\n      %2\n")
                     .arg(cliUsage(QStringLiteral("journal ") + command.first),
                          cliSummary(QStringLiteral("journal ") + command.first));
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        writeText(QStringLiteral("Pemakaian:\n") + usage +
                  QStringLiteral("\nBantuan tiap perintah: kertapos-cli journal PERINTAH --help.\n"));
        return CliOk;
    }
    // Neither a command nor --help: an empty name and an unknown one get different messages, both
    // followed by the list of subcommands.
    throw AppError(
        (name.isEmpty() ? QStringLiteral("perintah journal belum diberikan")
                        : QStringLiteral("perintah journal tidak dikenal: %1").arg(name)) +
        QStringLiteral(
            " (list, show, reprint, recap, export, backup atau kirim; lihat kertapos-cli journal --help)"));
}

// A QApplication rather than a QCoreApplication, as rendering a designed reprint needs the GUI
// library. main sets the offscreen platform for modules.
QCoreApplication* createApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

// Constructed when the module library loads, which is how main finds journal after loadModule. The
// third member gives main the application to create.
const CliRegistration registration({QStringLiteral("journal"), &runJournal, &createApplication});

} // namespace
