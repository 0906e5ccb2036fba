#pragma once

#include "core/printerprofile.h"
#include "rawprint/escpos/escpos.h"

#include <QByteArray>

// The ESC/POS commands a printer profile chooses between.
class ProfileCommands
{
public:
    // A picture with the profile's image command; Image::None sends nothing.
    static QByteArray image(const DotImage& dots, PrinterProfile::Image image);
    // The cut; Cut::None sends nothing. Full and partial feed the footer past the cutter first.
    static QByteArray cut(PrinterProfile::Cut cut);
    // What selects the profile's code page after ESC @: FS . when cancelKanji, then ESC t n.
    // Nothing without a code page: UTF-8 text goes as it is.
    static QByteArray codePage(const PrinterProfile& profile);
    // The cash drawer pulse: on 50 ms, off 500 ms, long enough for common drawer solenoids and
    // short enough not to hold up the next receipt. Drawer::Off sends nothing.
    static QByteArray drawer(PrinterProfile::Drawer drawer);
};
