#pragma once

#include <QRect>

class QEvent;
class QObject;

// Where a window opens: where it was placed when it lies inside the screen's available area,
// otherwise no larger than that area and centred on it.
QRect fittedGeometry(const QRect& placed, const QRect& available);

// Every window and dialog opens inside the available area of its screen, so that small screens
// and large scale factors keep their buttons reachable.
class ScreenFit
{
public:
    // Fits receiver when event shows a window; never consumes the event.
    static void fit(QObject* receiver, const QEvent* event);
};
