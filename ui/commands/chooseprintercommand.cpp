/*
 * Lets the user pick a print queue in the printer dialog, checks it with PrinterService and stores
 * it under the Printer key of the user's ini file; restore reads that key back. choose refuses
 * PDF, other non-native output and empty names with a warning that keeps the current printer.
 * restore falls back to the system default when the remembered name no longer resolves.
 */
#include "ui/commands/chooseprintercommand.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "rawprint/printerservice.h"

#include <QPrinter>
#include <QSettings>

namespace {

const QString PrinterKey = QStringLiteral("Printer");

} // namespace

ChoosePrinterCommand::ChoosePrinterCommand(Interaction& ui, QWidget* parent, PrinterService& printer,
                                           QString appFolder)
    : m_ui(ui), m_parent(parent), m_printer(printer), m_appFolder(std::move(appFolder))
{
}

QString ChoosePrinterCommand::settingsFile(const QString& appFolder)
{
    return AppFiles(appFolder).userSettingsPath();
}

std::optional<QString> ChoosePrinterCommand::choose(const QString& current) const
{
    QPrinter dialogPrinter;
    dialogPrinter.setPrinterName(current);
    if (!m_ui.choosePrinter(m_parent, &dialogPrinter, QStringLiteral("Pilih"))) {
        return std::nullopt;
    }
    const QString name = dialogPrinter.printerName();
    if (dialogPrinter.outputFormat() != QPrinter::NativeFormat || name.isEmpty()) {
        // A PDF choice is named in the warning by its output file, anything else by its printer
        // name.
        const QString chosen =
            dialogPrinter.outputFormat() == QPrinter::PdfFormat ? dialogPrinter.outputFileName() : name;
        m_ui.warning(m_parent, QStringLiteral("Peringatan"),
                     QStringLiteral("\"%1\" bukan antrean printer: struk hanya dapat dicetak ke printer. "
                                    "Printer tetap %2.")
                         .arg(chosen, current));
        return std::nullopt;
    }
    // A name no installed printer has throws.
    m_printer.target(name);
    // Stored only after target accepted the name, so a throw leaves the ini unchanged.
    QSettings settings(settingsFile(m_appFolder), QSettings::IniFormat);
    settings.setValue(PrinterKey, name);
    return name;
}

QString ChoosePrinterCommand::restore() const
{
    const QSettings settings(settingsFile(m_appFolder), QSettings::IniFormat);
    const QString remembered = settings.value(PrinterKey).toString();
    if (!remembered.isEmpty()) {
        try {
            // Returns the printer name that target resolved, not the stored string.
            return m_printer.target(remembered).printer;
        } catch (const AppError&) {
            // No longer installed: the system's default.
        }
    }
    return m_printer.defaultPrinter();
}
