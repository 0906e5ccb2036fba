#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// One of the window's file dialogs: what it offers; exec() shows it and returns the chosen
// full path, or an empty text when the user cancels.
class FileDialog
{
public:
    enum Kind
    {
        Open,
        Save,
        OpenPicture
    };
    struct Filter
    {
        QString text;
        QString pattern; // "*.png;*.bmp"
        bool operator==(const Filter& o) const { return text == o.text && pattern == o.pattern; }
    };

    FileDialog(QString name, Kind kind, QList<Filter> filters, QString defaultExt = {},
               QString fileName = {});

    const QString& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    const QList<Filter>& filters() const { return m_filters; }
    const QString& defaultExt() const { return m_defaultExt; }
    const QString& fileName() const { return m_fileName; }

    QString exec(QWidget* parent) const;

    // Test hook: in test mode no dialog is shown; each call is recorded by name and takes the
    // next queued answer (an empty text cancels), or cancels when none is queued.
    static void setTestMode(bool on);
    static void queueAnswers(const QStringList& paths);
    static QStringList takeShown();

private:
    QString run(QWidget* parent) const;

    QString m_name;
    Kind m_kind;
    QList<Filter> m_filters;
    QString m_defaultExt;
    QString m_fileName;

    static bool s_testMode;
    static QStringList s_answers;
    static QStringList s_shown;
};

// A name typed without extension gets the default one, as the save dialog does it.
QString WithDefaultExtension(const QString& path, const QString& defaultExt);
