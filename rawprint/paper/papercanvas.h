#pragma once

#include "rawprint/paper/dotgrid.h"

#include <QImage>
#include <QVector>

// The paper, one byte per dot (an index into its few colours), grown as the stream feeds it up to
// a longest paper; what lies below is lost. It draws into a buffer the renderer keeps blank between
// renders: fresh large images cost more than the drawing.
class PaperCanvas
{
public:
    PaperCanvas(QImage& buffer, int width, int maxHeight);

    int width() const { return m_image.width(); }

    // The paper so far; the buffer is left blank for the next render.
    QImage take(int height);
    void ensure(int bottom);
    // Dots of d, each sx by sy image pixels, at (x0, y0), in color; what passes the edges is lost.
    void stamp(const DotGrid& d, int x0, int y0, int sx, int sy, QRgb color);
    // Rows drawn elsewhere, as full-width lines from y0 on.
    void paste(const QImage& rows, int y0);
    void fill(int x0, int y0, int w, int h, QRgb color);

    static const QVector<QRgb>& colors();

private:
    static QImage blank(int width, int height);
    static uchar index(QRgb color);

    QImage& m_image;
    int m_maxHeight;
    int m_used = 0;
};
