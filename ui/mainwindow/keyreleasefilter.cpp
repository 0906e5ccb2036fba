/*
 * Remembers, per key code, the window that received the press; a release passes only in that same
 * window. A release with no recorded press, or after that window is gone, is dropped;
 * auto-repeated releases keep the record.
 */
#include "ui/mainwindow/keyreleasefilter.h"

#include <QKeyEvent>
#include <QWidget>

bool KeyReleaseFilter::drops(QObject* receiver, const QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !receiver->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    QWidget* window = static_cast<QWidget*>(receiver)->window();
    if (press) {
        m_pressedIn.insert(key->key(), window);
        return false;
    }
    const auto pressed = m_pressedIn.constFind(key->key());
    const bool sameWindow = pressed != m_pressedIn.constEnd() && pressed.value() == window;
    if (!key->isAutoRepeat()) {
        m_pressedIn.remove(key->key());
    }
    return !sameWindow;
}
