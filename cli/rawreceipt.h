#pragma once

#include "cli/cliparser.h"
#include "core/receiptdocument.h"

#include <QByteArray>
#include <QList>

// A data file laid out as raw receipt lines, with the settings that go with it.
struct RawReceipt
{
    ReceiptDocument doc;
    QString paper;
    QString appFolder;
    QList<QByteArray> lines;
    bool autoCutter = false;
};

// The options that raw and print share: --paper, --mode, --recalc and --app-dir.
class RawReceiptOptions
{
public:
    explicit RawReceiptOptions(CliParser& parser);
    // Throws AppError, or CliError for an input file that is not there.
    RawReceipt read(const CliParser& parser) const;

    // The parts a designed print shares: whether --paper was given, the body mode, the
    // application folder and the input receipt, recalculated when --recalc asks for it.
    bool hasPaper(const CliParser& parser) const;
    BodyMode mode(const CliParser& parser) const;
    QString appFolder(const CliParser& parser) const;
    // Where the journal lies: --app-dir when given, else the program's working folder.
    QString workingFolder(const CliParser& parser) const;
    ReceiptDocument readDocument(const CliParser& parser) const;

private:
    QCommandLineOption m_paper;
    QCommandLineOption m_mode;
    QCommandLineOption m_recalc;
    QCommandLineOption m_appDir;
};
