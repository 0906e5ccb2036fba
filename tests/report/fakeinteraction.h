#pragma once

#include "reportinteraction.h"

#include <QList>
#include <QStringList>

// Records every box and dialog the report windows ask for and answers from queues.
class FakeInteraction : public ReportInteraction
{
public:
    struct Box
    {
        QString kind;
        QString caption;
        QString text;
    };

    QList<Box> boxes;
    QList<bool> questionAnswers;
    QStringList saveAnswers;
    QStringList saveFilters;
    QList<bool> printerAnswers;

    void warning(QWidget*, const QString& caption, const QString& text) override
    {
        boxes.append({QStringLiteral("warning"), caption, text});
    }
    void information(QWidget*, const QString& caption, const QString& text) override
    {
        boxes.append({QStringLiteral("information"), caption, text});
    }
    void error(QWidget*, const QString& text) override { boxes.append({QStringLiteral("error"), {}, text}); }
    bool question(QWidget*, const QString& caption, const QString& text) override
    {
        boxes.append({QStringLiteral("question"), caption, text});
        return questionAnswers.isEmpty() ? false : questionAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& filter, const QString&) override
    {
        saveFilters.append(filter);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    bool choosePrinter(QWidget*, QPrinter*) override
    {
        return printerAnswers.isEmpty() ? false : printerAnswers.takeFirst();
    }
};
