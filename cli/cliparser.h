#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The command line of one subcommand: its options, its one input file and its own --help, with
// messages in Indonesian. A repeated option is an error.
class CliParser
{
public:
    explicit CliParser(QString command);

    // Listed in --help in the order added.
    void addOption(const QCommandLineOption& option);
    // What FILE is, in --help; a receipt data file unless set.
    void setInputHelp(const QString& help);
    // An exit code of this command beyond 0, 1 and 2, listed in --help ("3 pekerjaan ... ").
    void addExitCode(const QString& codeAndMeaning);
    // The one positional argument in place of the input FILE; an empty name takes none.
    void setArgument(const QString& name, const QString& help);
    // Parses args: false when --help was shown and the command is done. A usage error throws
    // AppError; on true the positional argument (the input unless set otherwise) is there.
    bool parse(const QStringList& args);

    bool isSet(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption& option) const { return m_parser.value(option); }
    QString input() const { return m_parser.positionalArguments().value(0); }
    // Throws AppError for a usage error with the hint to --help.
    [[noreturn]] void usageError(const QString& problem) const;

    QString helpText() const;

private:
    QString problem() const;

    QString m_command;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_options;
    QStringList m_exitCodes;
    QCommandLineOption m_help;
    QString m_argument;
    QString m_argumentHelp;
};

// Help lines: each name padded to one column, so that no name runs into its text.
QString cliHelpColumns(const QList<QPair<QString, QString>>& rows);
