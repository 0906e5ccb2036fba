#include "clicommand.h"

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

QVector<CliCommand>& registry()
{
    static QVector<CliCommand> commands;
    return commands;
}

} // namespace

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

QVector<CliCommand> CliRegistry::all()
{
    QVector<CliCommand> commands = registry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    return commands;
}

int CliFail(int code, const QString& message)
{
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "kertapos-cli: %s\n", line.toLocal8Bit().constData());
    return code;
}

bool CliExpectArgs(const QStringList& args, int count, const QString& usage)
{
    if (args.size() == count) {
        return true;
    }
    CliFail(CliFailed, QStringLiteral("pemakaian: kertapos-cli %1").arg(usage));
    return false;
}

bool CliWriteStdout(const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stdout) == 0;
}
