#include "rawprint/escposqr.h"

#include "core/apperror.h"

namespace {

QByteArray le16(int n)
{
    QByteArray out;
    out.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF));
    return out;
}

// GS ( k pL pH 49 fn parameters
QByteArray qrFunction(char fn, const QByteArray& parameters)
{
    return QByteArray("\x1d(k", 3) + le16(parameters.size() + 2) + '\x31' + fn + parameters;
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
    checkedSymbol(data, moduleDots, level);
    QByteArray out;
    out += qrFunction('\x41', QByteArray("\x32\x00", 2)); // model 2
    out += qrFunction('\x43', QByteArray(1, char(moduleDots)));
    out += qrFunction('\x45', QByteArray(1, char(48 + int(level))));
    out += qrFunction('\x50', '\x30' + data);      // store
    out += qrFunction('\x51', QByteArray("\x30")); // print
    return out;
}

QByteArray EscPosQr::raster(const QByteArray& data, int moduleDots, QrMatrix::Level level)
{
    const QrMatrix qr = checkedSymbol(data, moduleDots, level);
    const int dots = qr.size() * moduleDots;
    const int bytesPerRow = (dots + 7) / 8;
    QByteArray out = QByteArray("\x1dv0\x00", 4) + le16(bytesPerRow) + le16(dots);
    QByteArray row(bytesPerRow, '\0');
    for (int y = 0; y < qr.size(); ++y) {
        row.fill('\0');
        for (int x = 0; x < dots; ++x)
            if (qr.dark(x / moduleDots, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        for (int repeat = 0; repeat < moduleDots; ++repeat)
            out += row;
    }
    return out;
}
