#include "cli/cliparser.h"

#include "cli/clicommand.h"
#include "core/apperror.h"

#include <QRegularExpression>
#include <cstdio>

namespace {

QString optionNames(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names()) {
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    return names.join(QStringLiteral(", "));
}

QString valueName(const QCommandLineOption& option)
{
    return option.valueName().isEmpty() ? QString() : QLatin1Char(' ') + option.valueName();
}

} // namespace

QString cliHelpColumns(const QList<QPair<QString, QString>>& rows)
{
    int width = 0;
    for (const auto& row : rows) {
        width = qMax(width, row.first.size());
    }
    QString text;
    for (const auto& row : rows) {
        text += QStringLiteral("  %1  %2\n").arg(row.first.leftJustified(width), row.second);
    }
    return text;
}

CliParser::CliParser(QString command)
    : m_command(std::move(command)), m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                            QStringLiteral("menampilkan bantuan ini")),
      m_argument(QStringLiteral("FILE")),
      m_argumentHelp(QStringLiteral("berkas data struk (.str); - membaca masukan standar"))
{
    m_parser.addOption(m_help);
}

void CliParser::addOption(const QCommandLineOption& option)
{
    m_parser.addOption(option);
    m_options.append(option);
}

void CliParser::setArgument(const QString& name, const QString& help)
{
    m_argument = name;
    m_argumentHelp = help;
}

void CliParser::setInputHelp(const QString& help)
{
    m_argumentHelp = help;
}

void CliParser::addExitCode(const QString& codeAndMeaning)
{
    m_exitCodes.append(codeAndMeaning);
}

QString CliParser::helpText() const
{
    QList<QPair<QString, QString>> rows;
    for (const QCommandLineOption& option : m_options) {
        rows.append({optionNames(option) + valueName(option), option.description()});
    }
    rows.append({optionNames(m_help), m_help.description()});
    const QString argument = m_argument.isEmpty() ? QString()
                                                  : QStringLiteral("\nArgumen:\n") +
                                                        cliHelpColumns({{m_argument, m_argumentHelp}});
    return QStringLiteral("Pemakaian: kertapos-cli %1\n\n").arg(cliUsage(m_command)) + cliSummary(m_command) +
           QStringLiteral("\n\nOpsi:\n") + cliHelpColumns(rows) + argument +
           QStringLiteral("\nKode keluar: ") +
           (QStringList{QStringLiteral("0 selesai"), QStringLiteral("1 gagal"),
                        QStringLiteral("2 berkas masukan tidak ditemukan")} +
            m_exitCodes)
               .join(QStringLiteral(", ")) +
           QStringLiteral(".\n");
}

void CliParser::usageError(const QString& problem) const
{
    throw AppError(QStringLiteral("%1 (pemakaian: kertapos-cli %2; lihat kertapos-cli %3 --help)")
                       .arg(problem, cliUsage(m_command), m_command));
}

// QCommandLineParser words its errors in English: the option's name is taken from them.
QString CliParser::problem() const
{
    if (!m_parser.unknownOptionNames().isEmpty()) {
        const QString name = m_parser.unknownOptionNames().first();
        return QStringLiteral("opsi tidak dikenal: %1%2")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    const QString error = m_parser.errorText();
    const QString name = QRegularExpression(QStringLiteral("'(.*)'")).match(error).captured(1);
    if (error.startsWith(QLatin1String("Missing value"))) {
        return QStringLiteral("opsi %1 memerlukan nilai").arg(name);
    }
    if (error.startsWith(QLatin1String("Unexpected value"))) {
        return QStringLiteral("opsi %1 tidak menerima nilai").arg(name);
    }
    return error;
}

bool CliParser::parse(const QStringList& args)
{
    if (!m_parser.parse(QStringList{QStringLiteral("kertapos-cli")} + args)) {
        usageError(problem());
    }
    if (m_parser.isSet(m_help)) {
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return false;
    }
    const QStringList given = m_parser.optionNames();
    for (const QCommandLineOption& option : m_options) {
        int count = 0;
        for (const QString& name : option.names()) {
            count += given.count(name);
        }
        if (count > 1) {
            usageError(QStringLiteral("opsi %1 diberikan lebih dari sekali").arg(optionNames(option)));
        }
    }
    const QStringList positional = m_parser.positionalArguments();
    const int wanted = m_argument.isEmpty() ? 0 : 1;
    if (positional.size() < wanted) {
        usageError(QStringLiteral("%1 belum diberikan").arg(m_argument));
    }
    if (positional.size() > wanted) {
        usageError((wanted == 1 && m_argument == QLatin1String("FILE")
                        ? QStringLiteral("terlalu banyak berkas: %1")
                        : QStringLiteral("terlalu banyak argumen: %1"))
                       .arg(positional.join(' ')));
    }
    return true;
}
