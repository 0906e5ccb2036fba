#include "ui/commands/opendatacommand.h"

#include "core/appfolder.h"

OpenDataCommand::OpenDataCommand(Interaction& ui, QWidget* parent, QString appFolder)
    : m_ui(ui), m_parent(parent), m_appFolder(std::move(appFolder))
{
}

Interaction::FileRequest OpenDataCommand::Dialog()
{
    return {QStringLiteral("OpenDialogData"),
            Interaction::FileRequest::Open,
            {{QStringLiteral("Struk Data File (*.str)"), QStringLiteral("*.str")}},
            {},
            {}};
}

QString OpenDataCommand::ask() const
{
    return m_ui.askFile(m_parent, Dialog());
}

bool OpenDataCommand::read(const QString& path, ReceiptDocument& doc, const LogoLineHandler& onLogoLine) const
{
    const QString file = path.isEmpty() ? DefaultDataFile(m_appFolder) : path;
    QString error;
    if (ReadDataFile(file, m_appFolder, doc, onLogoLine, &error) == DataFileOutcome::SampleNotCreated) {
        m_ui.error(m_parent, QStringLiteral("Terjadi kendala seting..\n%1").arg(error));
        return false;
    }
    return true;
}
