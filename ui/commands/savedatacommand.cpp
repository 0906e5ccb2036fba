/*
 * Writes a receipt document to a data file and reports the outcome through the interaction. saveAs
 * asks for a path with the request that dialog builds, checks before overwriting a file that
 * already exists, and then hands the path to save. save writes the document and shows either the
 * information box or the error box with the failing file and its reason.
 */
#include "ui/commands/savedatacommand.h"

#include "core/appfolder.h"
#include "core/datafile.h"

#include <QFileInfo>

SaveDataCommand::SaveDataCommand(Interaction& ui, QWidget* parent, QString appFolder)
    : m_ui(ui), m_parent(parent), m_appFolder(std::move(appFolder))
{
}

Interaction::FileRequest SaveDataCommand::dialog()
{
    return {QStringLiteral("SaveDialogData"),
            Interaction::FileRequest::Save,
            {{QStringLiteral("Struk Data File (*.str)"), QStringLiteral("*.str")}},
            QStringLiteral(".str"),
            QStringLiteral("Data Struk Baru")};
}

void SaveDataCommand::save(const ReceiptDocument& doc, const QString& path) const
{
    // writeDataFile fills reason when it fails, and the error box names both the file it tried and
    // that reason.
    const QString file = path.isEmpty() ? defaultDataFile(m_appFolder) : path;
    QString reason;
    if (writeDataFile(file, doc, &reason)) {
        m_ui.information(m_parent, QStringLiteral("Seting aplikasi telah diterapkan"));
    } else {
        m_ui.error(m_parent, QStringLiteral("Terjadi kegagalan saat menerapkan seting, silahkan coba lagi.\n"
                                            "Tidak dapat menulis berkas %1: %2")
                                 .arg(file, reason));
    }
}

void SaveDataCommand::saveAs(const ReceiptDocument& doc) const
{
    const QString path = m_ui.askFile(m_parent, dialog());
    // An empty path is taken as a cancelled dialog, so nothing is written and no box is shown.
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo::exists(path) &&
        !m_ui.confirm(m_parent, QStringLiteral("File dengan nama tersebut sudah ada, akan ditindih?"))) {
        return;
    }
    // This is the same path that "Simpan Data" takes, so both commands report success and failure
    // alike.
    save(doc, path);
}
