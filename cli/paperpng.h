#pragma once

#include <QByteArray>
#include <QString>

// Draws the paper a receipt printer prints for stream, paper "58" or "80", into the PNG file
// pngPath. Commands it does not know are boxed on the paper and named on stderr. Throws AppError
// when the file cannot be written.
void WritePaperPng(const QByteArray& stream, const QString& paper, const QString& pngPath);
