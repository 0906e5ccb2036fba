#pragma once

#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/qrmatrix.h"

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
    // The dots of that image, for the other image commands.
    static DotImage dots(const QByteArray& data, int moduleDots, QrMatrix::Level level);
    // The module size that draws data at most maxDots wide: up to 8 dots a module, at least 1.
    static int moduleDotsFor(const QByteArray& data, int maxDots, QrMatrix::Level level);
};
