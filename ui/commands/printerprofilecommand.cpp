/*
 * Opens PrinterProfileDialog on the chosen printer's stored profile. The dialog gets one callback
 * that saves into PrinterProfiles and one that prints TestPage through PrinterService. run returns
 * what editPrinterProfile returns.
 */
#include "ui/commands/printerprofilecommand.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/printerprofile.h"
#include "interaction/interaction.h"
#include "rawprint/escpos/testpage.h"
#include "rawprint/printerservice.h"
#include "rawprint/rasterjob.h"
#include "ui/dialogs/printerprofiledialog.h"

namespace {

const QString TestPageTitle = QStringLiteral("Kertapos - Cetak Uji");

} // namespace

PrinterProfileCommand::PrinterProfileCommand(Interaction& ui, QWidget* parent, PrinterService& printer,
                                             QString printerName, QString appFolder, QImage logo)
    : m_ui(ui), m_parent(parent), m_printer(printer), m_printerName(std::move(printerName)),
      m_appFolder(std::move(appFolder)), m_logo(std::move(logo))
{
}

bool PrinterProfileCommand::run() const
{
    const QString printer = m_printerName;
    if (printer.isEmpty()) {
        // Thrown before any file is read or dialog opened.
        throw AppError(QStringLiteral("Belum ada printer: pilih printer dahulu lewat menu Cetak - Printer"));
    }
    const PrinterProfiles profiles(AppFiles(m_appFolder).userSettingsPath());
    // Both callbacks capture profiles and printer by reference, so they are valid only while run's
    // dialog is open.
    PrinterProfileDialog dialog(
        m_ui, printer, profiles.profile(printer),
        [&](const PrinterProfile& profile) { profiles.store(printer, profile); },
        [&](const PrinterProfile& profile) { printTestPage(printer, profile); }, m_parent);
    return m_ui.editPrinterProfile(dialog);
}

void PrinterProfileCommand::printTestPage(const QString& printer, const PrinterProfile& profile) const
{
    // A null logo gives an empty DotImage; otherwise the logo is turned into dots for the width of
    // the profile's paper.
    const DotImage logo = m_logo.isNull() ? DotImage() : logoDots(m_logo, paperDots(profile.paper));
    // The fields as they stand, saved or not: the page shows what saving them would print.
    m_printer.printRawJob(m_printer.testTarget(printer, profile), TestPageTitle,
                          TestPage::job(profile, printer, logo));
    // Any status text the service kept from the send is added on a second line.
    const QString answer = m_printer.lastStatusText();
    m_ui.information(m_parent, QStringLiteral("Halaman uji dikirim ke printer \"%1\".").arg(printer) +
                                   (answer.isEmpty() ? QString() : QLatin1Char('\n') + answer));
}
