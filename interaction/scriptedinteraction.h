#pragma once

#include "interaction/interaction.h"

#include <QStringList>
#include <functional>

// Shows nothing: records every box, dialog and window asked for and answers from queues, for tests
// and benchmarks. An empty queue gives the box's default button (OK, No, OK), cancels a file or
// printer dialog, and closes a window at once.
class ScriptedInteraction : public Interaction
{
public:
    struct PrinterAnswer
    {
        bool accepted = false;
        QString printer;
        // Set: the answer prints to this PDF file instead of a queue.
        QString pdfFile;
    };
    using WindowHandler = std::function<void(QDialog&)>;
    // What the user does in a printer profile dialog: fills its fields, presses its buttons.
    using ProfileEdit = std::function<void(QDialog&)>;

    void queueAnswers(const QList<Answer>& answers) { m_answers += answers; }
    // An empty text cancels.
    void queueFiles(const QStringList& paths) { m_files += paths; }
    void queuePrinters(const QList<PrinterAnswer>& answers) { m_printers += answers; }
    // Runs on every modal window in place of its event loop.
    void setWindowHandler(WindowHandler handler) { m_windowHandler = std::move(handler); }
    // One edit a printer profile dialog; with none left the dialog is cancelled untouched.
    void queueProfileEdits(const QList<ProfileEdit>& edits) { m_profileEdits += edits; }

    // What was shown since the last call, oldest first.
    QList<Message> takeMessages();
    QList<FileRequest> takeFileRequests();
    QStringList takeFileDialogs();
    // The accept button texts of the printer dialogs asked for.
    QStringList takePrinterDialogs();
    // The printers those dialogs started on.
    QStringList takePrinterStarts();
    QStringList takeWindows();
    // The titles of the printer profile dialogs shown.
    QStringList takeProfileDialogs();

    Answer message(QWidget* parent, const Message& box) override;
    QString chooseFile(QWidget* parent, const FileRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter* printer, const QString& acceptText) override;
    void runModal(QDialog& window) override;
    bool editPrinterProfile(QDialog& dialog) override;

private:
    QList<Answer> m_answers;
    QStringList m_files;
    QList<PrinterAnswer> m_printers;
    WindowHandler m_windowHandler;
    QList<Message> m_messages;
    QList<FileRequest> m_fileRequests;
    QStringList m_printerDialogs;
    QStringList m_printerStarts;
    QStringList m_windows;
    QList<ProfileEdit> m_profileEdits;
    QStringList m_profileDialogs;
};
