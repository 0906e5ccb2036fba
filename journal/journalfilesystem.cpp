/*
 * Tells whether a journal folder sits on a network file system by reading statfs's type on Linux,
 * naming the network types from a fixed table, and building the cashier's refusal text from both.
 */
#include "journal/journalfilesystem.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

quint32 fileSystemType(const QString& folder)
{
#ifdef Q_OS_LINUX
    struct statfs info = {};
    // Only Linux asks statfs; other systems and a failed call give 0, which no name matches, so no
    // refusal follows.
    if (statfs(QFile::encodeName(folder).constData(), &info) == 0) {
        return quint32(info.f_type);
    }
#else
    Q_UNUSED(folder)
#endif
    return 0;
}

QString networkFileSystemName(quint32 type)
{
    switch (type) {
    case 0x6969:
        return QStringLiteral("NFS");
    case 0x517B:
    case 0xFE534D42:
        return QStringLiteral("SMB");
    case 0xFF534D42:
        return QStringLiteral("CIFS");
    default:
        return QString();
    }
}

QString networkFolderRefusal(const QString& path, quint32 type)
{
    const QString name = networkFileSystemName(type);
    // An empty name means the type is no network one, so there is nothing to refuse.
    if (name.isEmpty()) {
        return QString();
    }
    return QStringLiteral(
               "Jurnal cetak %1 ada di folder jaringan (%2) dan tidak dipakai: SQLite dalam mode WAL "
               "tidak bekerja bersama dari beberapa komputer, dua kasir yang menulis satu berkas "
               "lewat jaringan kehilangan catatan dan merusak berkasnya. Simpan jurnal di disk "
               "komputer ini; untuk beberapa kasir pakailah server jurnal.")
        .arg(QDir::toNativeSeparators(path), name);
}
