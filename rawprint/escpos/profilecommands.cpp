#include "rawprint/escpos/profilecommands.h"

namespace {

// ESC p's times count 2 ms steps.
constexpr int DrawerOnSteps = 25;
constexpr int DrawerOffSteps = 250;

// GS V 65/66 n: the printer feeds its last printed line to the cutter by itself (its head sits
// several lines above it), then n motion units more. 24 units (3 mm at 203 dpi, 3.4 mm at 180 dpi,
// less than one text line) leave a white margin under the footer, so a cutter set a little tight
// never cuts through the descenders of the last line, and waste little paper.
constexpr int CutMarginUnits = 24;

} // namespace

QByteArray ProfileCommands::image(const DotImage& dots, PrinterProfile::Image image)
{
    switch (image) {
    case PrinterProfile::Image::GsV0:
        return escPosRasterImage(dots);
    case PrinterProfile::Image::EscStar:
        return escPosBitImage24(dots);
    case PrinterProfile::Image::GsL:
        return escPosGraphics(dots);
    case PrinterProfile::Image::None:
        break;
    }
    return QByteArray();
}

QByteArray ProfileCommands::cut(PrinterProfile::Cut cut)
{
    switch (cut) {
    case PrinterProfile::Cut::Classic:
        return escPosCut();
    case PrinterProfile::Cut::Full:
        return escPosFeedFullCut(CutMarginUnits);
    case PrinterProfile::Cut::Partial:
        return escPosFeedPartialCut(CutMarginUnits);
    case PrinterProfile::Cut::None:
        break;
    }
    return QByteArray();
}

QByteArray ProfileCommands::codePage(const PrinterProfile& profile)
{
    if (!profile.codePage) {
        return QByteArray();
    }
    return (profile.cancelKanji ? escPosCancelKanji() : QByteArray()) + escPosCodeTable(profile.escTNumber());
}

QByteArray ProfileCommands::drawer(PrinterProfile::Drawer drawer)
{
    switch (drawer) {
    case PrinterProfile::Drawer::Pin2:
        return escPosDrawerPulse(2, DrawerOnSteps, DrawerOffSteps);
    case PrinterProfile::Drawer::Pin5:
        return escPosDrawerPulse(5, DrawerOnSteps, DrawerOffSteps);
    case PrinterProfile::Drawer::Off:
        break;
    }
    return QByteArray();
}
