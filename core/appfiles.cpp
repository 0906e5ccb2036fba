#include "core/appfiles.h"

#include "core/appfolder.h"
#include "core/wholefile.h"

#include <QFileInfo>

namespace {

// "TAMPIL" in any letter case of its ASCII letters, nothing trimmed.
bool isTampil(const QString& line)
{
    // The upper-cased Latin-1 form is compared, so "tampil" and "Tampil" pass; " TAMPIL" has size
    // 7 and fails.
    return line.size() == 6 && line.toLatin1().toUpper() == "TAMPIL";
}

bool useBuiltIn(const QString& path, WhenMissing whenMissing)
{
    // With fail, the path is read even when it is missing, and the reading error names the file.
    return whenMissing == WhenMissing::UseBuiltIn && !QFileInfo::exists(path);
}

} // namespace

AppFiles::AppFiles(QString folder) : m_folder(std::move(folder)) {}

QString AppFiles::userSettingsPath() const
{
    return appFilePath(m_folder, {QStringLiteral("kertapos.ini")});
}

QString AppFiles::settingsPath() const
{
    return appFilePath(m_folder, {QStringLiteral("cfg.dat")});
}

QString AppFiles::layoutPath() const
{
    return appFilePath(m_folder, {QStringLiteral("tabulasi.txt")});
}

AppSettings AppFiles::settings(WhenMissing whenMissing) const
{
    const QString path = settingsPath();
    return useBuiltIn(path, whenMissing) ? AppSettings() : parseCfgLines(readLineFile(path));
}

QStringList AppFiles::layoutLines(WhenMissing whenMissing) const
{
    const QString path = layoutPath();
    return useBuiltIn(path, whenMissing) ? builtInLayoutLines() : readLineFile(path);
}

TabulasiLayout AppFiles::layout(WhenMissing whenMissing) const
{
    return parseTabulasiLines(layoutLines(whenMissing));
}

QString AppFiles::defaultLogo() const
{
    for (const QString& path : defaultLogoFiles(m_folder)) {
        // isFile rejects a folder with that name. The first existing file in preference order
        // wins, e.g. defapp.bmp when defapp.png is absent.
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

AppSettings parseCfgLines(const QStringList& lines)
{
    AppSettings settings;
    settings.Lines = lines;
    // Only a first line of exactly "1" turns the cutter on; "0", any other text or no line at all
    // reads as off. All lines are kept, so a later write puts them back unchanged.
    settings.AutoCutter = lines.value(0) == QLatin1String("1");
    return settings;
}

TabulasiLayout parseTabulasiLines(const QStringList& lines)
{
    // Lines are counted from 1 in the file; a missing line reads as empty.
    TabulasiLayout layout;
    for (int column = 0; column < layout.Captions.size(); ++column) {
        layout.Captions[column] = lines.value(1 + column);
    }
    for (int field = 0; field < layout.PaymentLabels.size(); ++field) {
        layout.PaymentLabels[field] = lines.value(8 + field);
        layout.PaymentShown[static_cast<size_t>(field)] = isTampil(lines.value(13 + field));
    }
    layout.PotShown = isTampil(lines.value(18));
    return layout;
}

void setAutoCutter(AppSettings& settings, bool on)
{
    const QString line = on ? QStringLiteral("1") : QStringLiteral("0");
    if (settings.Lines.isEmpty()) {
        settings.Lines << line;
    } else {
        settings.Lines[0] = line;
    }
    settings.AutoCutter = on;
}

void switchAutoCutter(AppSettings& settings, const QString& appFolder)
{
    setAutoCutter(settings, !settings.AutoCutter);
    writeLineFile(AppFiles(appFolder).settingsPath(), settings.Lines);
}
