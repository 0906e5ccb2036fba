/*
 * Keeps top-level windows and dialogs inside their screen's available area as they are shown.
 * fittedGeometry leaves a window where it lies if it already fits, otherwise shrinks it to the
 * available size at most and centres it; fit applies this on each Show event, measuring with the
 * frame so the title bar stays on screen.
 */
#include "ui/mainwindow/screenfit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QRect fittedGeometry(const QRect& placed, const QRect& available)
{
    // An empty available area leaves the placement untouched.
    if (available.isEmpty() || available.contains(placed)) {
        return placed;
    }
    QRect fitted(QPoint(), placed.size().boundedTo(available.size()));
    fitted.moveCenter(available.center());
    return fitted;
}

void ScreenFit::fit(QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::Show || !receiver->isWidgetType()) {
        return;
    }
    auto* window = static_cast<QWidget*>(receiver);
    const Qt::WindowType type = window->windowType();
    // Menus, tool tips and combo box lists place themselves.
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog) ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    const QScreen* screen = window->screen();
    if (!screen) {
        return;
    }
    // The frame too, where the window system already tells it.
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QRect placed = window->geometry().marginsAdded(frame);
    const QRect fitted = fittedGeometry(placed, screen->availableGeometry());
    if (fitted != placed) {
        window->setGeometry(fitted.marginsRemoved(frame));
    }
}
