/*
 * Turns a logo or designed pages into ESC/POS bytes. logoRect and logoOnPaper size the logo in
 * printer dots, ditheredDots makes it black and white, and ProfileCommands::image encodes it with
 * the profile's image command, after an ESC @.
 */
#include "rawprint/rasterjob.h"

#include "core/apperror.h"
#include "rawprint/dither.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/profilecommands.h"

namespace {

// One device pixel is one printer dot; paper-wide pictures are scaled down keeping the aspect, and so
// are pictures taller than LogoMaxPaperWidths paper widths: a 1 x 65535 strip would take 11 m.
// Scaled without a QPainter: its first use loads the whole font configuration.
QImage logoOnPaper(const QImage& logo, int maxDots)
{
    // The logo is first stretched by a third each way, so a 300 x 90 logo becomes 400 x 120.
    QSize size = logoRect(logo.size()).size();
    const int maxHeight = LogoMaxPaperWidths * maxDots;
    if (size.height() > maxHeight) {
        // The product is 64-bit so large sizes cannot overflow, and the width stays at least 1.
        // With maxDots 384, a 400 x 2000 logo is capped at 1152 high and becomes 230 x 1152.
        size = QSize(qMax(1, int(qint64(size.width()) * maxHeight / size.height())), maxHeight);
    }
    QImage page = logo.convertToFormat(QImage::Format_ARGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    flattenOnWhite(page);
    // A logo still wider than the paper is scaled to maxDots keeping its aspect, so its height
    // shrinks too.
    if (page.width() > maxDots) {
        page = page.scaledToWidth(maxDots, Qt::SmoothTransformation);
    }
    return page;
}

} // namespace

QRect logoRect(const QSize& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    return QRect(0, 0, w + w / 3, h + h / 3);
}

DotImage logoDots(const QImage& logo, int maxDots)
{
    return ditheredDots(logoOnPaper(logo, maxDots));
}

QByteArray escPosRasterPage(const QImage* logo, int maxDots, PrinterProfile::Image image)
{
    QByteArray page = escPosInitialize();
    // A null pointer, a null image or Image::None leaves ESC @ alone.
    if (logo && !logo->isNull() && image != PrinterProfile::Image::None) {
        page += ProfileCommands::image(logoDots(*logo, maxDots), image);
    }
    return page;
}

QByteArray escPosPagesJob(const QList<QImage>& pages, int maxDots, bool cut, PrinterProfile::Image image)
{
    if (image == PrinterProfile::Image::None) {
        throw AppError(
            QStringLiteral("Struk desain tidak dapat dicetak: profil printer memilih tanpa perintah "
                           "gambar, padahal struk desain dikirim sebagai gambar."));
    }
    QByteArray job = escPosInitialize();
    for (const QImage& page : pages) {
        // Narrower pages print as drawn and are never widened.
        job += ProfileCommands::image(ditheredDots(page.width() > maxDots
                                                       ? page.scaledToWidth(maxDots, Qt::SmoothTransformation)
                                                       : page),
                                      image);
    }
    if (cut) {
        job += escPosCut();
    }
    return job;
}
