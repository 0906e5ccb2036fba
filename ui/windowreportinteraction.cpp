#include "windowreportinteraction.h"

#include "filedialog.h"
#include "messagebox.h"

#include <QPrintDialog>

void WindowReportInteraction::warning(QWidget* parent, const QString& caption, const QString& text)
{
    MessageBox::warning(parent, caption, text);
}

void WindowReportInteraction::information(QWidget* parent, const QString& caption, const QString& text)
{
    MessageBox::show(parent, caption, text, MessageBox::Information, MessageBox::Ok);
}

void WindowReportInteraction::error(QWidget* parent, const QString& text)
{
    MessageBox::error(parent, text);
}

bool WindowReportInteraction::question(QWidget* parent, const QString& caption, const QString& text)
{
    return MessageBox::show(parent, caption, text, MessageBox::Question, MessageBox::YesNo) ==
           MessageBox::AnswerYes;
}

QString WindowReportInteraction::saveFileName(QWidget* parent, const QString& filter,
                                              const QString& defaultSuffix)
{
    // "Text (*.ext)": the pattern is what the parentheses hold.
    const int open = filter.lastIndexOf(QLatin1Char('('));
    const QString pattern = filter.mid(open + 1).chopped(1);
    const FileDialog dialog(QStringLiteral("SaveDialogPraCetak"), FileDialog::Save, {{filter, pattern}},
                            QLatin1Char('.') + defaultSuffix);
    return dialog.exec(parent);
}

bool WindowReportInteraction::choosePrinter(QWidget* parent, QPrinter* printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
