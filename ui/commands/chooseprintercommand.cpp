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

QString ChoosePrinterCommand::SettingsFile(const QString& appFolder)
{
    return AppFiles(appFolder).userSettingsPath();
}

bool ChoosePrinterCommand::choose() const
{
    QPrinter dialogPrinter;
    dialogPrinter.setPrinterName(m_printer.PrinterName());
    if (!m_ui.choosePrinter(m_parent, &dialogPrinter, QStringLiteral("Pilih"))) {
        return false;
    }
    const QString name = dialogPrinter.printerName();
    if (dialogPrinter.outputFormat() != QPrinter::NativeFormat || name.isEmpty()) {
        const QString chosen =
            dialogPrinter.outputFormat() == QPrinter::PdfFormat ? dialogPrinter.outputFileName() : name;
        m_ui.warning(m_parent, QStringLiteral("Peringatan"),
                     QStringLiteral("\"%1\" bukan antrean printer: struk hanya dapat dicetak ke printer. "
                                    "Printer tetap %2.")
                         .arg(chosen, m_printer.PrinterName()));
        return false;
    }
    m_printer.SetPrinter(name);
    QSettings settings(SettingsFile(m_appFolder), QSettings::IniFormat);
    settings.setValue(PrinterKey, name);
    return true;
}

void ChoosePrinterCommand::restore() const
{
    const QSettings settings(SettingsFile(m_appFolder), QSettings::IniFormat);
    const QString remembered = settings.value(PrinterKey).toString();
    try {
        m_printer.SetPrinter(remembered);
    } catch (const AppError&) {
        // No longer installed: the system's default stays.
    }
}
