#pragma once

#include "core/receiptdocument.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QCoreApplication;

// Exit codes of kertapos-cli.
enum CliExit
{
    CliOk = 0,
    CliFailed = 1,
    CliMissingFile = 2,
    // kertapos-cli print: the job is still in the queue when the wait ends.
    CliJobWaiting = 3,
    // kertapos-cli print: a direct printer took the receipt but cannot say it printed.
    CliJobSent = 4,
    // kertapos-cli print and journal reprint: printed, but its journal entry could not be written.
    CliNotJournalled = 5
};

// A failure that ends a command with its exit code; AppError ends it with CliFailed.
struct CliError
{
    int code;
    QString message;
};

// Every subcommand by name, sorted, with its usage line and its one-line summary. Those in modules beside the
// executable (kertapos-cli-NAME) are loaded only when run: they need the GUI, print and report
// libraries, which the other commands never load.
struct CliCommandInfo
{
    const char* name;
    const char* usage;
    const char* summary;
    bool module;
};
QVector<CliCommandInfo> cliCommands();
// Empty for a name that is no command.
QString cliUsage(const QString& name);
QString cliSummary(const QString& name);
// True for a command in a module, and for the first word of a command of several words in one.
bool cliIsModule(const QString& name);

// One subcommand. Each lives in its own source file and registers itself there:
//   static const CliRegistration reg({"raw", &runRaw});
// Commands kept in modules create the application they need.
struct CliCommand
{
    QString name;
    int (*run)(const QStringList& args);
    QCoreApplication* (*createApplication)(int& argc, char** argv) = nullptr;
};

class CliRegistry
{
public:
    static void add(const CliCommand& command);
    static const CliCommand* find(const QString& name);
};

struct CliRegistration
{
    explicit CliRegistration(const CliCommand& command) { CliRegistry::add(command); }
};

// Writes "kertapos-cli: message" as one line on stderr and returns code.
int cliFail(int code, const QString& message);
// Runs body; a CliError or AppError it throws becomes the one-line message and the exit code.
int cliGuard(const std::function<int()>& body);
// Writes bytes to stdout unchanged; throws AppError when that fails.
void cliWriteStdout(const QByteArray& bytes);
// The input file named on the command line, "-" for standard input, read whole within maxBytes.
// A name that does not exist throws CliError CliMissingFile; any other failure throws AppError.
QByteArray cliReadInput(const QString& path, qint64 maxBytes);
// How messages name an input: its path, or "masukan standar" for "-".
QString cliInputName(const QString& path);
// The receipt in the input file; a file without a single receipt line throws AppError.
ReceiptDocument cliReadReceipt(const QString& path);
// "tabulasi" or "bebas" in any letter case; anything else throws AppError.
BodyMode cliBodyMode(const QString& text);
