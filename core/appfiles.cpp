#include "core/appfiles.h"

#include "core/appfolder.h"

#include <QFileInfo>

namespace {

bool useBuiltIn(const QString& path, WhenMissing whenMissing)
{
    return whenMissing == WhenMissing::UseBuiltIn && !QFileInfo::exists(path);
}

} // namespace

AppFiles::AppFiles(QString folder) : m_folder(std::move(folder)) {}

QString AppFiles::userSettingsPath() const
{
    return AppFilePath(m_folder, {QStringLiteral("kertapos.ini")});
}

QString AppFiles::settingsPath() const
{
    return AppFilePath(m_folder, {QStringLiteral("cfg.dat")});
}

QString AppFiles::layoutPath() const
{
    return AppFilePath(m_folder, {QStringLiteral("tabulasi.txt")});
}

AppSettings AppFiles::settings(WhenMissing whenMissing) const
{
    const QString path = settingsPath();
    return useBuiltIn(path, whenMissing) ? AppSettings() : ParseCfgLines(ReadLineFile(path));
}

QStringList AppFiles::layoutLines(WhenMissing whenMissing) const
{
    const QString path = layoutPath();
    return useBuiltIn(path, whenMissing) ? builtInLayoutLines() : ReadLineFile(path);
}

TabulasiLayout AppFiles::layout(WhenMissing whenMissing) const
{
    return ParseTabulasiLines(layoutLines(whenMissing));
}

QString AppFiles::defaultLogo() const
{
    for (const QString& path : DefaultLogoFiles(m_folder)) {
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return QString();
}

QStringList AppFiles::builtInLayoutLines()
{
    const TabulasiLayout built;
    QStringList lines{QString()};
    lines << built.Captions << QString() << built.PaymentLabels << QString();
    for (bool shown : built.PaymentShown) {
        lines << (shown ? QStringLiteral("TAMPIL") : QString());
    }
    lines << QString() << (built.PotShown ? QStringLiteral("TAMPIL") : QString());
    return lines;
}
