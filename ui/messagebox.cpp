/*
 * Routes every message box through MessageBox::show. show either builds and runs a QMessageBox or,
 * in test mode, records the request in s_shown and replies from s_answers. The four helpers fix
 * the caption, icon and buttons, and confirm alone returns the choice.
 */
#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

// Test state shared by all callers; setTestMode clears both lists whenever it is called, on or
// off.
bool MessageBox::s_testMode = false;
QList<MessageBox::Answer> MessageBox::s_answers;
QList<MessageBox::Shown> MessageBox::s_shown;

namespace {

QMessageBox::Icon toQtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Information:
        return QMessageBox::Information;
    case MessageBox::Warning:
        return QMessageBox::Warning;
    case MessageBox::Question:
        return QMessageBox::Question;
    case MessageBox::Error:
        // Error is shown with Qt's Critical icon.
        break;
    }
    return QMessageBox::Critical;
}

MessageBox::Answer defaultAnswer(MessageBox::Buttons buttons)
{
    // Used when no answer is queued or the clicked button has an unlisted role: No for YesNo, OK
    // otherwise.
    switch (buttons) {
    case MessageBox::YesNo:
        return MessageBox::AnswerNo;
    case MessageBox::Ok:
    case MessageBox::OkCancel:
        break;
    }
    return MessageBox::AnswerOk;
}

MessageBox::Answer runBox(QWidget* parent, const QString& caption, const QString& text, MessageBox::Icon icon,
                          MessageBox::Buttons buttons)
{
    QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case MessageBox::Ok:
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case MessageBox::YesNo:
        box.addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
        // No is the default button, so Enter on an untouched Yes/No box answers No.
        box.setDefaultButton(box.addButton(QStringLiteral("No"), QMessageBox::NoRole));
        break;
    case MessageBox::OkCancel:
        box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
        // Cancel is the escape button, so Escape or closing the box answers Cancel.
        box.setEscapeButton(box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole));
        break;
    }
    box.exec();
    // clickedButton is null when nothing was clicked; its role is then invalid and the default
    // answer is used.
    switch (box.buttonRole(box.clickedButton())) {
    case QMessageBox::YesRole:
        return MessageBox::AnswerYes;
    case QMessageBox::NoRole:
        return MessageBox::AnswerNo;
    case QMessageBox::AcceptRole:
        return MessageBox::AnswerOk;
    case QMessageBox::RejectRole:
        return MessageBox::AnswerCancel;
    default:
        break;
    }
    return defaultAnswer(buttons);
}

} // namespace

MessageBox::Answer MessageBox::show(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                                    Buttons buttons)
{
    if (!s_testMode) {
        return runBox(parent, caption, text, icon, buttons);
    }
    s_shown.append({caption, text, icon, buttons});
    // Queued answers are used in order, one per box, and answers left over carry into later boxes
    // until setTestMode clears them.
    return s_answers.isEmpty() ? defaultAnswer(buttons) : s_answers.takeFirst();
}

void MessageBox::information(QWidget* parent, const QString& text)
{
    show(parent, QStringLiteral("Informasi"), text, Information, Ok);
}

void MessageBox::warning(QWidget* parent, const QString& caption, const QString& text)
{
    show(parent, caption, text, Warning, Ok);
}

void MessageBox::error(QWidget* parent, const QString& text)
{
    show(parent, QStringLiteral("Error"), text, Error, Ok);
}

bool MessageBox::confirm(QWidget* parent, const QString& text)
{
    // Only Yes confirms, so in test mode with no queued answer this returns false.
    return show(parent, QStringLiteral("Konfirmasi"), text, Question, YesNo) == AnswerYes;
}

void MessageBox::setTestMode(bool on)
{
    s_testMode = on;
    s_answers.clear();
    s_shown.clear();
}

void MessageBox::queueAnswers(const QList<Answer>& answers)
{
    s_answers.append(answers);
}

QList<MessageBox::Shown> MessageBox::takeShown()
{
    // Hands back the recorded boxes and leaves the record empty.
    return std::exchange(s_shown, {});
}
