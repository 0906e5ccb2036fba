#pragma once

#include "core/printerprofile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Draws the paper a receipt printer prints for stream, paper "58" or "80", into the PNG file
// pngPath, as the printer of profile prints it. Without a profile (a captured stream of an unknown
// printer) bytes above 0x7F before any ESC t are read as UTF-8. Commands it does not know are boxed
// on the paper and named on stderr. Throws AppError when the file cannot be written.
void writePaperPng(const QByteArray& stream, const QString& paper, const QString& pngPath,
                   const std::optional<PrinterProfile>& profile = std::nullopt);
