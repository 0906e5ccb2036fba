#pragma once

#include <QHash>
#include <QPointer>

class QEvent;
class QObject;
class QWidget;

// A key release counts only in the window that saw its press: the release of the Enter that
// closed a box must not act again on the control below it.
class KeyReleaseFilter
{
public:
    // True when event is a key release to drop.
    bool drops(QObject* receiver, const QEvent* event);

private:
    QHash<int, QPointer<QWidget>> m_pressedIn;
};
