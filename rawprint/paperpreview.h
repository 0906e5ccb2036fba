#pragma once

#include <QByteArray>
#include <QImage>

// The paper a 203-dpi thermal printer would print from an ESC/POS byte stream, one pixel a dot,
// paperDots wide: text in 12x24-dot cells (Font A) in the code page the stream selected (ESC t,
// CP437 until then), bold and double size (ESC E, ESC !, GS !), line feeds (LF, ESC d), GS v 0
// raster images, the cut (GS V) as a dashed tear line and the drawer pulse (ESC p) as a mark.
// Each command it does not know is drawn as a framed placeholder naming its bytes, never dropped.
QImage RenderEscPos(const QByteArray& stream, int paperDots);
