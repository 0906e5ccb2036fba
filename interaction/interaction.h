#pragma once

#include <QList>
#include <QString>

class QDialog;
class QPrinter;
class QWidget;

// Everything modal the program shows goes through one Interaction: message boxes, file dialogs,
// the printer dialog and the modal windows. The program shows them for real (WindowInteraction);
// tests and benchmarks answer them from queues (ScriptedInteraction).
class Interaction
{
public:
    enum class Icon
    {
        Information,
        Warning,
        Question,
        Error
    };
    enum class Buttons
    {
        Ok,
        YesNo,
        OkCancel
    };
    enum class Answer
    {
        Ok,
        Yes,
        No,
        Cancel
    };
    struct Message
    {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    struct Filter
    {
        QString text;
        QString pattern; // "*.png;*.bmp"
        bool operator==(const Filter& o) const { return text == o.text && pattern == o.pattern; }
    };
    struct FileRequest
    {
        enum Kind
        {
            Open,
            Save,
            OpenPicture
        };
        QString name;
        Kind kind;
        QList<Filter> filters;
        QString defaultExt;
        QString fileName;
    };

    virtual ~Interaction() = default;

    virtual Answer message(QWidget* parent, const Message& box) = 0;
    // The chosen full path, or an empty text when the user cancels.
    virtual QString chooseFile(QWidget* parent, const FileRequest& request) = 0;
    // The printer dialog on printer, whose accept button reads acceptText; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter* printer, const QString& acceptText) = 0;
    // Runs a modal window until it is closed.
    virtual void runModal(QDialog& window) = 0;
    // The printer profile dialog, until it is saved (true) or cancelled.
    virtual bool editPrinterProfile(QDialog& dialog) = 0;

    void information(QWidget* parent, const QString& text);
    void information(QWidget* parent, const QString& caption, const QString& text);
    void warning(QWidget* parent, const QString& caption, const QString& text);
    void error(QWidget* parent, const QString& text);
    // True for "Yes".
    bool question(QWidget* parent, const QString& caption, const QString& text);
    bool confirm(QWidget* parent, const QString& text);
    // chooseFile; a saved name typed without extension gets the request's default one.
    QString askFile(QWidget* parent, const FileRequest& request);
};

// Asks for a file to write: the name gets the suffix when it does not end with it, and an existing
// file is only overwritten after a "Yes". Empty when the user cancels or says "No". The dialog
// starts on startPath (folder and name) when one is given.
QString askSavePath(Interaction& ui, QWidget* parent, const QString& filter, const QString& suffix,
                    const QString& startPath = QString());

// A name typed without extension gets the default one, as the save dialog does it.
QString withDefaultExtension(const QString& path, const QString& defaultExt);
