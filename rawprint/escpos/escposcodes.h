#pragma once

#include <QByteArray>
#include <QtGlobal>

// The bytes that open ESC/POS commands: the builders write them, the paper's decoder reads them.
constexpr quint8 EscPosDle = 0x10;
constexpr quint8 EscPosEsc = 0x1B;
constexpr quint8 EscPosFs = 0x1C;
constexpr quint8 EscPosGs = 0x1D;

// The first bytes of a command: its prefix, then its code bytes ("ESC a" is escPosCommand(EscPosEsc, "a")).
inline QByteArray escPosCommand(quint8 prefix, const char* codes)
{
    return char(prefix) + QByteArray(codes);
}
