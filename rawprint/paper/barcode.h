#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

// One barcode as GS k prints it: the widths in dots of its bars and spaces, left to right starting
// with a bar, and the human-readable text printed with it.
struct Barcode
{
    std::vector<int> runs;
    QByteArray text;

    int width() const;

    // GS k system m (0-6 or 65-73) with data; nothing when the printer would refuse the data or
    // the symbology is not drawn. module: GS w, the narrow element in dots (2-6); wide elements of
    // two-width symbologies are 2.5 times as wide, as the printers make them.
    static std::optional<Barcode> encode(int system, const QByteArray& data, int module);
};
