#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes bytes through a temporary file that replaces path only when complete, so a failed
// write leaves any previous file as it was. A file whose folder takes no temporary file but which
// is writable itself is overwritten in place; a failure then says it may be partly written.
// On failure returns false and sets *error.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Reads a whole regular file of at most maxBytes. A missing file, a folder, a FIFO, a device, a
// larger file or a failed read throws AppError naming the file and the reason, so no read waits
// on a pipe or grows without limit.
QByteArray readWholeFile(const QString& path, qint64 maxBytes);
// As SaveWholeFile, throwing AppError naming the file and the reason.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// Size limits of the files the program reads.
constexpr qint64 MaxDataFileBytes = 64 * 1024 * 1024;
constexpr qint64 MaxSettingsFileBytes = 1024 * 1024;

// Whole line files; CR LF, LF or a lone CR ends a line and every byte is kept (core/bytetext.h).
// Reading throws AppError naming the file and the reason when it is missing, not a regular file,
// too large or unreadable; writing is atomic with CR LF and throws AppError on failure.
QStringList readLineFile(const QString& path);
void writeLineFile(const QString& path, const QStringList& lines);
