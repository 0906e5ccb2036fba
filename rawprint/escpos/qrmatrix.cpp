/*
 * Encodes data with libqrencode and copies each module's dark bit into a square matrix.
 */
#include "rawprint/escpos/qrmatrix.h"

#include "core/apperror.h"

#include <memory>
#include <qrencode.h>

QrMatrix QrMatrix::encode(const QByteArray& data, Level level)
{
    if (data.isEmpty())
        throw AppError(QStringLiteral("Kode QR tidak dapat dibuat: datanya kosong."));
    // Indexed by Level's order L, M, Q, H.
    static const QRecLevel levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(data.size(), reinterpret_cast<const unsigned char*>(data.constData()), 0,
                          levels[int(level)]),
        &QRcode_free);
    if (!code)
        throw AppError(
            QStringLiteral("Kode QR tidak dapat dibuat: data %1 byte terlalu panjang untuk satu kode QR.")
                .arg(data.size()));
    QrMatrix m;
    m.m_size = code->width;
    m.m_dark.resize(m.m_size * m.m_size);
    for (int i = 0; i < m.m_dark.size(); ++i)
        m.m_dark[i] = code->data[i] & 1;
    return m;
}
