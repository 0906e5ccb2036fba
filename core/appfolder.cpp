#include "core/appfolder.h"

#include "core/apperror.h"
#include "core/bytetext.h"
#include "core/wholefile.h"
#include "core/workingfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// "TAMPIL" in any letter case of its ASCII letters, nothing trimmed.
bool isTampil(const QString& line)
{
    return line.size() == 6 && line.toLatin1().toUpper() == "TAMPIL";
}

} // namespace

QString AppFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString AppFilePath(const QString& folder, const QStringList& parts)
{
    return folder + QDir::separator() + parts.join(QDir::separator());
}

QString DefaultDataFile(const QString& appFolder)
{
    return AppFilePath(appFolder, {QStringLiteral("defdata.str")});
}

QStringList DefaultLogoFiles(const QString& appFolder)
{
    QStringList files;
    for (const char* name : {"defapp.png", "defapp.bmp", "defapp.jpg"}) {
        files << OwnOrShippedFile(appFolder, {QStringLiteral("imglogo"), QLatin1String(name)});
    }
    return files;
}

QStringList ReadLineFile(const QString& path)
{
    return TextLines(ReadWholeFile(path, MaxSettingsFileBytes));
}

void WriteLineFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        AppendBytesFromText(bytes, line);
        bytes += "\r\n";
    }
    QString error;
    if (!SaveWholeFile(path, bytes, &error)) {
        throw AppError(QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(path, error));
    }
}

AppSettings ParseCfgLines(const QStringList& lines)
{
    AppSettings settings;
    settings.Lines = lines;
    settings.AutoCutter = lines.value(0) == QLatin1String("1");
    return settings;
}

TabulasiLayout ParseTabulasiLines(const QStringList& lines)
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

void SetAutoCutter(AppSettings& settings, bool on)
{
    const QString line = on ? QStringLiteral("1") : QStringLiteral("0");
    if (settings.Lines.isEmpty()) {
        settings.Lines << line;
    } else {
        settings.Lines[0] = line;
    }
    settings.AutoCutter = on;
}
