#pragma once

#include "core/printerprofile.h"

#include <QImage>
#include <QString>

class Interaction;
class PrinterService;
class QWidget;

// The "Printer..." menu: edits the chosen printer's profile, kept in the user's settings file
// (kertapos.ini in the application folder), and prints its test page with the logo.
class PrinterProfileCommand
{
public:
    PrinterProfileCommand(Interaction& ui, QWidget* parent, PrinterService& printer, QString printerName,
                          QString appFolder, QImage logo);

    // True when the profile was saved. Without a printer name throws AppError.
    bool run() const;

private:
    void printTestPage(const QString& printer, const PrinterProfile& profile) const;

    Interaction& m_ui;
    QWidget* m_parent;
    PrinterService& m_printer;
    QString m_printerName;
    QString m_appFolder;
    QImage m_logo;
};
