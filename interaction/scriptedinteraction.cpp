#include "interaction/scriptedinteraction.h"

#include <QDialog>
#include <QPrinter>
#include <utility>

QList<Interaction::Message> ScriptedInteraction::takeMessages()
{
    return std::exchange(m_messages, {});
}

QList<Interaction::FileRequest> ScriptedInteraction::takeFileRequests()
{
    return std::exchange(m_fileRequests, {});
}

QStringList ScriptedInteraction::takeFileDialogs()
{
    QStringList names;
    for (const FileRequest& request : takeFileRequests()) {
        names << request.name;
    }
    return names;
}

QStringList ScriptedInteraction::takePrinterDialogs()
{
    return std::exchange(m_printerDialogs, {});
}

QStringList ScriptedInteraction::takePrinterStarts()
{
    return std::exchange(m_printerStarts, {});
}

QStringList ScriptedInteraction::takeWindows()
{
    return std::exchange(m_windows, {});
}

QStringList ScriptedInteraction::takeProfileDialogs()
{
    return std::exchange(m_profileDialogs, {});
}

Interaction::Answer ScriptedInteraction::message(QWidget*, const Message& box)
{
    m_messages.append(box);
    if (!m_answers.isEmpty()) {
        return m_answers.takeFirst();
    }
    return box.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QString ScriptedInteraction::chooseFile(QWidget*, const FileRequest& request)
{
    m_fileRequests.append(request);
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

bool ScriptedInteraction::choosePrinter(QWidget*, QPrinter* printer, const QString& acceptText)
{
    m_printerDialogs.append(acceptText);
    m_printerStarts.append(printer->printerName());
    const PrinterAnswer answer = m_printers.isEmpty() ? PrinterAnswer() : m_printers.takeFirst();
    if (!answer.accepted) {
        return false;
    }
    if (answer.pdfFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(answer.printer);
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(answer.pdfFile);
    }
    return true;
}

void ScriptedInteraction::runModal(QDialog& window)
{
    m_windows.append(window.objectName());
    if (m_windowHandler) {
        m_windowHandler(window);
    }
}

bool ScriptedInteraction::editPrinterProfile(QDialog& dialog)
{
    m_profileDialogs.append(dialog.windowTitle());
    dialog.setResult(QDialog::Rejected);
    if (!m_profileEdits.isEmpty()) {
        m_profileEdits.takeFirst()(dialog);
    }
    return dialog.result() == QDialog::Accepted;
}
