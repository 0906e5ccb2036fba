/*
 * Reads and writes the Server and Kasir keys of the [Jurnal] group in the INI settings file that
 * AppFiles names for a folder.
 */
#include "journal/journalsettings.h"

#include "core/apperror.h"
#include "core/appfiles.h"

#include <QDir>
#include <QSettings>
#include <QSysInfo>

JournalSettings JournalSettings::in(const QString& folder)
{
    const QSettings ini(AppFiles(folder).userSettingsPath(), QSettings::IniFormat);
    JournalSettings settings;
    settings.server = ini.value(QStringLiteral("Jurnal/Server")).toString().trimmed();
    settings.kasir = ini.value(QStringLiteral("Jurnal/Kasir")).toString().trimmed();
    // A blank or missing Kasir falls back to the host name, which a later saveIn() writes out.
    if (settings.kasir.isEmpty()) {
        settings.kasir = QSysInfo::machineHostName();
    }
    return settings;
}

void JournalSettings::saveIn(const QString& folder) const
{
    QSettings ini(AppFiles(folder).userSettingsPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Jurnal/Server"), server);
    ini.setValue(QStringLiteral("Jurnal/Kasir"), kasir);
    // Flushing here makes a failed write show in status(), so it is thrown as an AppError.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        throw AppError(QStringLiteral("Pengaturan jurnal tidak dapat disimpan di %1")
                           .arg(QDir::toNativeSeparators(ini.fileName())));
    }
}
