/*
 * Lists fixed-length ESC, GS, FS and DLE commands with the total length each takes and whether it
 * is passed over silently or reported as unknown. findFixedCommand finds an entry by prefix and
 * code byte.
 */
#include "rawprint/paper/fixedcommands.h"

#include "rawprint/escpos/escposcodes.h"

namespace {

// Each length counts the whole command, prefix and code byte included: ESC R n takes three bytes
// and FS . takes two. Only the first group sets the skipped flag.
constexpr FixedCommand kFixedCommands[] = {
    // Skipped: character sets, peripherals, upside-down and rotated printing, sensors, panel keys,
    // motion units, margins and print area, status requests, Kanji off.
    {EscPosEsc, 'R', 3, true},
    {EscPosEsc, '=', 3, true},
    {EscPosEsc, 'U', 3, true},
    {EscPosEsc, '{', 3, true},
    {EscPosEsc, 'V', 3, true},
    {EscPosEsc, 'c', 4, true},
    {EscPosGs, 'L', 4, true},
    {EscPosGs, 'W', 4, true},
    {EscPosGs, 'P', 4, true},
    {EscPosGs, 'a', 3, true},
    {EscPosGs, 'b', 3, true},
    {EscPosGs, 'r', 3, true},
    {EscPosGs, 'I', 3, true},
    {EscPosFs, '.', 2, true},
    {EscPosDle, 0x04, 3, true},
    {EscPosDle, 0x05, 3, true},
    // Known, not drawn.
    {EscPosEsc, '%', 3, false},
    {EscPosEsc, '?', 3, false},
    {EscPosEsc, 'r', 3, false},
    {EscPosEsc, 'L', 2, false},
    {EscPosEsc, 'S', 2, false},
    {EscPosEsc, 'T', 3, false},
    {EscPosEsc, 'W', 10, false},
    {EscPosEsc, 'u', 3, false},
    {EscPosEsc, 'v', 2, false},
    {EscPosEsc, 'B', 4, false},
    {EscPosEsc, '<', 2, false},
    {EscPosGs, ':', 2, false},
    {EscPosGs, '^', 5, false},
    {EscPosGs, 'E', 3, false},
    {EscPosGs, '\\', 4, false},
    {EscPosGs, '$', 4, false},
    {EscPosGs, '/', 3, false},
    {EscPosGs, 'T', 3, false},
    {EscPosFs, '&', 2, false},
    {EscPosFs, '!', 3, false},
    {EscPosFs, '-', 3, false},
    {EscPosFs, 'C', 3, false},
    {EscPosFs, 'S', 4, false},
    {EscPosFs, 'W', 3, false},
    {EscPosFs, 'p', 4, false},
};

} // namespace

const FixedCommand* findFixedCommand(quint8 prefix, quint8 code)
{
    // A linear scan in which the first match wins. The table holds no repeated prefix and code
    // pair.
    for (const FixedCommand& c : kFixedCommands)
        if (c.prefix == prefix && c.code == code)
            return &c;
    // For a pair not listed, the renderer's fixed() takes two bytes as unknown.
    return nullptr;
}
