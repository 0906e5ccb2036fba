#pragma once

#include <QChar>
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Handlers see a typed character and drop it by setting it to the null character.
using KeyPressHandler = std::function<void(QChar& Key)>;
// Handlers see the Qt key code of every released key.
using KeyUpHandler = std::function<void(int Key)>;

// A character the user typed: printable text, Backspace, Tab or Enter, without Ctrl, Alt or Meta.
// Cursor keys, Delete, Escape and shortcuts are not characters.
bool typedCharacter(const QKeyEvent* event, QChar* key);
bool isEnterKey(int key);
// Tab or Shift+Tab (Backtab), without Ctrl or Alt.
bool isTabKey(const QKeyEvent* event);
// Runs the handler on a typed character; true when the handler dropped it.
bool dropsCharacter(const KeyPressHandler& handler, const QKeyEvent* event);

// Key press, key release and exit of a single-line field. Exit is the focus moving to another
// control of the window, not the window losing the focus to a box or a menu.
class FieldEvents : public QObject
{
public:
    explicit FieldEvents(QWidget* field);

    KeyPressHandler OnKeyPress;
    KeyUpHandler OnKeyUp;
    std::function<void()> OnExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
