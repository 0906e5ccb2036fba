/*
 * FieldEvents filters the events of the field it is built on, as a child of that field: a typed
 * character goes to OnKeyPress and is stopped when the handler drops it, a real key release goes
 * to OnKeyUp, and a focus move to another control goes to OnExit; all other events reach the field
 * unchanged.
 */
#include "ui/mainwindow/keyevents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

bool typedCharacter(const QKeyEvent* event, QChar* key)
{
    const QString text = event->text();
    // Keys with no text, such as arrows, and text of two units are not a character.
    if (text.size() != 1 ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    const QChar c = text.at(0);
    if (!c.isPrint() && c != QLatin1Char('\b') && c != QLatin1Char('\t') && c != QLatin1Char('\r')) {
        return false;
    }
    *key = c;
    return true;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isTabKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool dropsCharacter(const KeyPressHandler& handler, const QKeyEvent* event)
{
    QChar key;
    if (!handler || !typedCharacter(event, &key)) {
        return false;
    }
    handler(key);
    // true stops the press before the field sees it.
    return key.isNull();
}

FieldEvents::FieldEvents(QWidget* field) : QObject(field)
{
    field->installEventFilter(this);
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return dropsCharacter(OnKeyPress, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeated releases of a held key are skipped.
        if (OnKeyUp && !key->isAutoRepeat()) {
            OnKeyUp(key->key());
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (OnExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason) {
            OnExit();
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
