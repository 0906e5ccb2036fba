#pragma once

#include <QByteArray>
#include <QVector>

// The modules of one QR code (model 2), made with libqrencode.
class QrMatrix
{
public:
    enum class Level
    {
        L,
        M,
        Q,
        H,
    };

    // Throws AppError when data is empty or too long for one QR code at that level.
    static QrMatrix encode(const QByteArray& data, Level level);

    // Modules across (and down) the symbol, without the quiet zone.
    int size() const { return m_size; }
    bool dark(int x, int y) const { return m_dark.at(y * m_size + x); }

private:
    int m_size = 0;
    QVector<bool> m_dark;
};
