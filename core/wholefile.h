#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes through a temporary file that replaces path only when complete, so a failed
// write leaves any previous file as it was. On failure returns false and sets *error.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
