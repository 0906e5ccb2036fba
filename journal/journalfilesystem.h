#pragma once

#include <QString>

// Where a journal may live. SQLite's WAL shares its index through memory mapped from the -shm
// file: processes on different computers do not see each other's writes, and a journal on a
// network share loses entries and corrupts pages.

// The statfs file system type of folder; 0 when it cannot be told.
quint32 fileSystemType(const QString& folder);
// "NFS", "SMB" or "CIFS" for a network file system's type, empty for any other.
QString networkFileSystemName(quint32 type);
// Why a journal at path on a file system of type cannot be used; empty when it can.
QString networkFolderRefusal(const QString& path, quint32 type);
