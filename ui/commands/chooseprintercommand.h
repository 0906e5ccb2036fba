#pragma once

#include "interaction/interaction.h"

#include <optional>

class PrinterService;
class QWidget;

// The Printer menu: picks the receipt printer in the printer dialog and remembers it for the next
// start in the user's settings file (kertapos.ini in the application folder).
class ChoosePrinterCommand
{
public:
    ChoosePrinterCommand(Interaction& ui, QWidget* parent, PrinterService& printer, QString appFolder);

    // The print queue chosen, the dialog starting on current. Printing to a file, or anything but a
    // queue, is refused with a box: nothing is chosen.
    std::optional<QString> choose(const QString& current) const;
    // At start: the remembered printer when it is still installed, else the system's default
    // (empty when there is none).
    QString restore() const;

    static QString settingsFile(const QString& appFolder);

private:
    Interaction& m_ui;
    QWidget* m_parent;
    PrinterService& m_printer;
    QString m_appFolder;
};
