/*
 * Asks for a .str data file and reads it into a ReceiptDocument through readDataFile; with no path
 * given it reads the default data file.
 */
#include "ui/commands/opendatacommand.h"

#include "core/appfolder.h"

OpenDataCommand::OpenDataCommand(Interaction& ui, QWidget* parent, QString appFolder)
    : m_ui(ui), m_parent(parent), m_appFolder(std::move(appFolder))
{
}

Interaction::FileRequest OpenDataCommand::dialog()
{
    return {QStringLiteral("OpenDialogData"),
            Interaction::FileRequest::Open,
            {{QStringLiteral("Struk Data File (*.str)"), QStringLiteral("*.str")}},
            {},
            {}};
}

QString OpenDataCommand::ask() const
{
    return m_ui.askFile(m_parent, dialog());
}

bool OpenDataCommand::read(const QString& path, ReceiptDocument& doc, const LogoLineHandler& onLogoLine) const
{
    const QString file = path.isEmpty() ? defaultDataFile(m_appFolder) : path;
    QString error;
    // Only SampleNotCreated counts as a failure, shown with readDataFile's error text; every other
    // outcome returns true.
    if (readDataFile(file, m_appFolder, doc, onLogoLine, &error) == DataFileOutcome::SampleNotCreated) {
        m_ui.error(m_parent, QStringLiteral("Terjadi kendala seting..\n%1").arg(error));
        return false;
    }
    return true;
}
