#pragma once

#include <QImage>
#include <QString>

// Most pixels a picture may have: decoding takes four bytes a pixel.
constexpr qint64 MaxPicturePixels = 16 * 1024 * 1024;
// Largest picture file read.
constexpr qint64 MaxPictureFileBytes = 64 * 1024 * 1024;
// Widest picture decoded at full size: twice the widest paper's dots. Wider logos are scaled down
// to the paper when printed anyway.
constexpr int MaxPictureWidth = 1152;

// Loads a picture file (PNG, BMP, JPEG or any other format the image plugins read). A picture
// wider than maxWidth pixels is scaled down to maxWidth, keeping its aspect, while it is decoded.
// Throws AppError naming the file and the reason when the file is not a regular file or is larger
// than MaxPictureFileBytes, holds no readable picture, has more than MaxPicturePixels pixels, or
// is cut short (a JPEG without its end marker, a BMP shorter than its pixel data).
QImage loadPicture(const QString& path, int maxWidth = MaxPictureWidth);
// The same for a picture file's bytes; name stands for the file in the errors.
QImage loadPictureBytes(QByteArray bytes, const QString& name, int maxWidth = MaxPictureWidth);
