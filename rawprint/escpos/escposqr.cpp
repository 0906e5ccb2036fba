/*
 * Builds the ESC/POS bytes for one QR code, either as the printer's own GS ( k command sequence or
 * as a dot image drawn from a QrMatrix. Both paths first pass through checkedSymbol, so a module
 * size outside 1-16 or data that cannot be encoded throws before any bytes are made.
 */
#include "rawprint/escpos/escposqr.h"

#include "core/apperror.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/escposcodes.h"

namespace {

// Low byte first: 300 gives 0x2C then 0x01.
QByteArray le16(int n)
{
    QByteArray out;
    out.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF));
    return out;
}

// GS ( k pL pH 49 fn parameters
QByteArray qrFunction(char fn, const QByteArray& parameters)
{
    // The length counts the parameters plus the 0x31 and fn bytes: storing 10 data bytes (11
    // parameters with the '0') gives pL 13.
    return escPosCommand(EscPosGs, "(k") + le16(parameters.size() + 2) + '\x31' + fn + parameters;
}

// The symbol, checked the same way for both forms so neither prints what the other refuses.
QrMatrix checkedSymbol(const QByteArray& data, int moduleDots, QrMatrix::Level level)
{
    if (moduleDots < 1 || moduleDots > 16)
        throw AppError(QStringLiteral("Ukuran modul QR %1 titik tidak dapat dipakai: pilih 1 sampai 16.")
                           .arg(moduleDots));
    return QrMatrix::encode(data, level);
}

} // namespace

QByteArray EscPosQr::native(const QByteArray& data, int moduleDots, QrMatrix::Level level)
{
    // Called only for its checks; the symbol itself is discarded.
    checkedSymbol(data, moduleDots, level);
    QByteArray out;
    out += qrFunction('\x41', QByteArray("\x32\x00", 2)); // model 2
    out += qrFunction('\x43', QByteArray(1, char(moduleDots)));
    // Levels L to H become 48 to 51.
    out += qrFunction('\x45', QByteArray(1, char(48 + int(level))));
    out += qrFunction('\x50', '\x30' + data);      // store
    out += qrFunction('\x51', QByteArray("\x30")); // print
    return out;
}

QByteArray EscPosQr::raster(const QByteArray& data, int moduleDots, QrMatrix::Level level)
{
    return escPosRasterImage(dots(data, moduleDots, level));
}

int EscPosQr::moduleDotsFor(const QByteArray& data, int maxDots, QrMatrix::Level level)
{
    // A 25-module symbol with maxDots 384 gives 15, capped at 8.
    return qBound(1, maxDots / QrMatrix::encode(data, level).size(), 8);
}

DotImage EscPosQr::dots(const QByteArray& data, int moduleDots, QrMatrix::Level level)
{
    const QrMatrix qr = checkedSymbol(data, moduleDots, level);
    DotImage dots;
    dots.width = qr.size() * moduleDots;
    const int bytesPerRow = dots.bytesPerRow();
    // The image is square, so the row count equals width: 21 modules at 4 dots give 84 rows of 11
    // bytes, 924 bytes.
    dots.rows = QByteArray(bytesPerRow * dots.width, '\0');
    for (int y = 0; y < dots.width; ++y)
        for (int x = 0; x < dots.width; ++x)
            if (qr.dark(x / moduleDots, y / moduleDots))
                dots.rows[y * bytesPerRow + x / 8] =
                    char(dots.rows[y * bytesPerRow + x / 8] | (0x80 >> (x % 8)));
    return dots;
}
