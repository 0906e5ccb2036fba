/*
 * Maps each printer profile choice to the ESC/POS bytes it needs: the image command for a dot
 * image, the cut command and the cash drawer pulse.
 */
#include "rawprint/profilecommands.h"

namespace {

// ESC p's times count 2 ms steps.
constexpr int DrawerOnSteps = 25;
// At 2 ms a step, 25 and 250 steps give 50 ms on and 500 ms off.
constexpr int DrawerOffSteps = 250;

} // namespace

QByteArray ProfileCommands::image(const DotImage& dots, PrinterProfile::Image image)
{
    switch (image) {
    case PrinterProfile::Image::GsV0:
        return EscPosRasterImage(dots);
    case PrinterProfile::Image::EscStar:
        return EscPosBitImage24(dots);
    case PrinterProfile::Image::GsL:
        return EscPosGraphics(dots);
    case PrinterProfile::Image::None:
        break;
    }
    // Image::None gives an empty array, as Cut::None and Drawer::Off do below, so appending the
    // result adds nothing.
    return QByteArray();
}

QByteArray ProfileCommands::cut(PrinterProfile::Cut cut)
{
    switch (cut) {
    case PrinterProfile::Cut::Classic:
        return EscPosCut();
    case PrinterProfile::Cut::Full:
        return EscPosFullCut();
    case PrinterProfile::Cut::Partial:
        return EscPosPartialCut();
    case PrinterProfile::Cut::None:
        break;
    }
    return QByteArray();
}

QByteArray ProfileCommands::drawer(PrinterProfile::Drawer drawer)
{
    switch (drawer) {
    case PrinterProfile::Drawer::Pin2:
        return EscPosDrawerPulse(2, DrawerOnSteps, DrawerOffSteps);
    case PrinterProfile::Drawer::Pin5:
        return EscPosDrawerPulse(5, DrawerOnSteps, DrawerOffSteps);
    case PrinterProfile::Drawer::Off:
        break;
    }
    return QByteArray();
}
