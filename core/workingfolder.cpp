#include "core/workingfolder.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "core/appfolder.h"
#include "core/datafile.h"
#include "core/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace {

const QString CfgName = QStringLiteral("cfg.dat");
const QString TabulasiName = QStringLiteral("tabulasi.txt");

// Permission bits alone do not tell (read-only mounts, Windows ACLs): try it.
bool isWritableFolder(const QString& folder)
{
    QTemporaryFile probe(appFilePath(folder, {QStringLiteral(".kertapos-XXXXXX")}));
    return probe.open();
}

void makeFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error) {
        throw AppError(QStringLiteral("Tidak dapat membuat folder %1: %2")
                           .arg(folder, QString::fromLocal8Bit(error.message().c_str())));
    }
}

} // namespace

WorkingFolder::WorkingFolder(const QString& programFolder, const QString& userFolder)
    : m_shipped(shippedFolder(programFolder))
{
    const QString program = QDir::toNativeSeparators(programFolder);
    m_portable = m_shipped == program && isWritableFolder(program);
    m_path = m_portable ? program : QDir::toNativeSeparators(QDir::cleanPath(userFolder));
}

WorkingFolder WorkingFolder::ofThisProgram()
{
    return WorkingFolder(appFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString WorkingFolder::settingsFile() const
{
    return AppFiles(m_path).userSettingsPath();
}

void WorkingFolder::prepare() const
{
    if (m_portable) {
        return;
    }
    makeFolder(m_path);
    for (const QString& name : {CfgName, TabulasiName}) {
        const QString target = appFilePath(m_path, {name});
        if (!QFileInfo::exists(target)) {
            writeWholeFile(target, readWholeFile(appFilePath(m_shipped, {name}), MaxSettingsFileBytes));
        }
    }
    const QString data = defaultDataFile(m_path);
    if (!QFileInfo::exists(data)) {
        writeWholeFile(data, sampleDataFileBytes(m_shipped));
    }
}

QString WorkingFolder::settingsSource() const
{
    return holdsShippedFiles(m_path) ? m_path : m_shipped;
}
