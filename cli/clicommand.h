#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Exit codes of kertapos-cli.
enum CliExit
{
    CliOk = 0,
    CliFailed = 1,
    CliMissingFile = 2
};

// One subcommand. Each lives in its own source file and registers itself there:
//   static const CliRegistration reg({"raw", "raw FILE", "...", &runRaw});
struct CliCommand
{
    QString name;
    QString usage;
    QString summary;
    int (*run)(const QStringList& args);
};

class CliRegistry
{
public:
    static void add(const CliCommand& command);
    static const CliCommand* find(const QString& name);
    // Sorted by name.
    static QVector<CliCommand> all();
};

struct CliRegistration
{
    explicit CliRegistration(const CliCommand& command) { CliRegistry::add(command); }
};

// Writes "kertapos-cli: message" as one line on stderr and returns code.
int CliFail(int code, const QString& message);
// Checks the argument count; on a mismatch reports the command's usage.
bool CliExpectArgs(const QStringList& args, int count, const QString& usage);
// Writes bytes to stdout unchanged.
bool CliWriteStdout(const QByteArray& bytes);
