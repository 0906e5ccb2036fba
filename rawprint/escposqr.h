#pragma once

#include "rawprint/qrmatrix.h"

#include <QByteArray>

// The ESC/POS bytes that print one QR code where the line starts (ESC a aligns it).
class EscPosQr
{
public:
    // The printer's own QR command, GS ( k: model 2, module size, error correction, store, print.
    static QByteArray native(const QByteArray& data, int moduleDots, QrMatrix::Level level);
    // The same code drawn here with libqrencode and sent as GS v 0 raster images, for printers
    // without the QR command.
    // Both throw AppError when moduleDots is outside 1-16 or the data does not fit one QR code.
    static QByteArray raster(const QByteArray& data, int moduleDots, QrMatrix::Level level);
};
