#pragma once

#include <QtGlobal>

// Commands of fixed length handled nowhere else: those that change nothing on paper are skipped,
// the others are shown as unknown, taken whole.
struct FixedCommand
{
    quint8 prefix;
    quint8 code;
    quint8 length;
    bool skipped;
};

// The entry for the command prefix code (ESC R, GS L, ...); nullptr for one not listed.
const FixedCommand* findFixedCommand(quint8 prefix, quint8 code);
