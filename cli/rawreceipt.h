#pragma once

#include "cli/cliparser.h"
#include "core/printerprofile.h"
#include "core/receiptdocument.h"

#include <QByteArray>

// A data file as the bytes of its raw job, with the settings that go with it.
struct RawReceipt
{
    ReceiptDocument doc;
    QString paper;
    QString appFolder;
    PrinterProfile profile;
    // RawReceiptJob of doc for paper and profile.
    QByteArray job;
};

// The options that raw and print share: --paper, --mode, --recalc, --app-dir and the printer
// profile's (--profile and one option for each of its fields).
class RawReceiptOptions
{
public:
    explicit RawReceiptOptions(CliParser& parser);
    // printer: the printer whose stored profile applies when --profile is not given; empty: the
    // default profile. Throws AppError, or CliError for an input file that is not there.
    RawReceipt read(const CliParser& parser, const QString& printer = QString()) const;

    // The parts a designed print shares: whether --paper was given, the body mode, the
    // application folder and the input receipt, recalculated when --recalc asks for it.
    bool hasPaper(const CliParser& parser) const;
    BodyMode mode(const CliParser& parser) const;
    QString appFolder(const CliParser& parser) const;
    // Where the journal lies: --app-dir when given, else the program's working folder.
    QString workingFolder(const CliParser& parser) const;
    ReceiptDocument readDocument(const CliParser& parser) const;
    // The stored profile of --profile, else of printer, else the default one, with the options
    // given on top. A value an option cannot take is a usage error naming the option. paper is
    // empty for a designed receipt: its pages have no text columns to fit.
    PrinterProfile profile(const CliParser& parser, const QString& paper, const QString& printer) const;
    // The settings file the printer profiles are kept in: the --app-dir's, else the window's.
    QString settingsFile(const CliParser& parser) const;

private:
    void applyOptions(const CliParser& parser, const QString& paper, PrinterProfile& profile) const;

    QCommandLineOption m_paper;
    QCommandLineOption m_mode;
    QCommandLineOption m_recalc;
    QCommandLineOption m_appDir;
    QCommandLineOption m_profile;
    QCommandLineOption m_columns;
    QCommandLineOption m_codePage;
    QCommandLineOption m_codePageNumber;
    QCommandLineOption m_fsDot;
    QCommandLineOption m_image;
    QCommandLineOption m_cut;
    QCommandLineOption m_feed;
    QCommandLineOption m_drawer;
    QCommandLineOption m_qr;
    QCommandLineOption m_qris;
    QCommandLineOption m_qrMode;
};

// raw --png: writes the paper the printer would print for receipt (its logo job, then its raw job)
// as a PNG picture. Drawing needs the GUI libraries, so the render module installs the writer as it
// loads; without it there is none.
using CliPaperWriter = void (*)(const RawReceipt& receipt, const QString& pngPath);
void cliSetPaperWriter(CliPaperWriter writer);
CliPaperWriter cliInstalledPaperWriter();
