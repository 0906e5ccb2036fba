/*
 * Renders stream with a PaperRenderer sized by paperDots(paper), applying the profile only when
 * one is given, and saves the result as PNG.
 */
#include "cli/paperpng.h"

#include "core/apperror.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/paper/paperrenderer.h"

#include <QImage>
#include <cstdio>

void writePaperPng(const QByteArray& stream, const QString& paper, const QString& pngPath,
                   const std::optional<PrinterProfile>& profile)
{
    PaperRenderer renderer(paperDots(paper));
    if (profile) {
        renderer.setProfile(*profile);
    }
    const QImage image = renderer.render(stream);
    if (!renderer.unknownCommands().isEmpty()) {
        // Drawn as marked boxes on the paper as well; named here for whoever reads the log.
        std::fprintf(stderr, "kertapos-cli: perintah tidak dikenal, ditandai pada gambar: %s\n",
                     renderer.unknownCommands().join(QStringLiteral(", ")).toLocal8Bit().constData());
    }
    // A null image and a failed save end in the same AppError.
    if (image.isNull() || !image.save(pngPath, "PNG")) {
        throw AppError(QStringLiteral("gambar kertas tidak dapat ditulis ke %1").arg(pngPath));
    }
}
