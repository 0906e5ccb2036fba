#pragma once

#include "rawprint/escpos/escpos.h"

#include <QImage>

// Blends each pixel's channels, as stored, with white by its alpha; the image becomes opaque.
// image is ARGB32 or ARGB32_Premultiplied.
void flattenOnWhite(QImage& image);

// One dot a pixel, black and white by error diffusion, transparent parts white.
DotImage ditheredDots(const QImage& picture);
