#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every message box of the program goes through here, so tests can answer them.
class MessageBox
{
public:
    enum Icon
    {
        Information,
        Warning,
        Question,
        Error
    };
    enum Buttons
    {
        Ok,
        YesNo,
        OkCancel
    };
    enum Answer
    {
        AnswerOk,
        AnswerYes,
        AnswerNo,
        AnswerCancel
    };

    struct Shown
    {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    static Answer show(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                       Buttons buttons);
    static void information(QWidget* parent, const QString& text);
    static void warning(QWidget* parent, const QString& caption, const QString& text);
    static void error(QWidget* parent, const QString& text);
    static bool confirm(QWidget* parent, const QString& text);

    // Test hook: in test mode no box is shown; each call is recorded and takes the next queued
    // answer, or the box's default button (OK, No, OK) when none is queued.
    static void setTestMode(bool on);
    static void queueAnswers(const QList<Answer>& answers);
    static QList<Shown> takeShown();

private:
    static bool s_testMode;
    static QList<Answer> s_answers;
    static QList<Shown> s_shown;
};
