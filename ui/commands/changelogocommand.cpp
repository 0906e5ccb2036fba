/*
 * Asks through the interaction for a picture file, offering four filters, and loads the chosen
 * path into a QImage, returning both or nothing.
 */
#include "ui/commands/changelogocommand.h"

#include "rawprint/picture.h"

ChangeLogoCommand::ChangeLogoCommand(Interaction& ui, QWidget* parent) : m_ui(ui), m_parent(parent) {}

Interaction::FileRequest ChangeLogoCommand::dialog()
{
    // The first filter covers all three extensions that the later ones list one by one.
    return {QStringLiteral("OpenDialogPictureLogo"),
            Interaction::FileRequest::OpenPicture,
            {{QStringLiteral("Graphic (*.png;*.bmp;*.jpg)"), QStringLiteral("*.png;*.bmp;*.jpg")},
             {QStringLiteral("Portable Network Graphic (*.png)"), QStringLiteral("*.png")},
             {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")},
             {QStringLiteral("Joint Picture Expert Group (*.jpg)"), QStringLiteral("*.jpg")}},
            {},
            {}};
}

std::optional<ChangeLogoCommand::Chosen> ChangeLogoCommand::run() const
{
    const QString path = m_ui.askFile(m_parent, dialog());
    // An empty path from askFile counts as a cancel, so loadPicture never runs.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return Chosen{path, loadPicture(path)};
}
