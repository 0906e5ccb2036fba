#pragma once

#include <QImage>
#include <QString>

// Loads a PNG, BMP or JPEG picture; throws AppError when the file cannot be read as a picture.
QImage LoadPicture(const QString& path);
// The first of paths that is an existing file, or an empty text.
QString FirstExistingFile(const QStringList& paths);
