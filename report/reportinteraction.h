#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Everything the report windows ask or tell the user goes through here, so the caller decides
// how boxes and dialogs are shown and tests can answer them.
class ReportInteraction
{
public:
    virtual ~ReportInteraction() = default;

    virtual void warning(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void information(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    // True for "Yes".
    virtual bool question(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The chosen path, or an empty text when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) = 0;
    // Shows the system's printer dialog for printer; false when the user cancels.
    virtual bool choosePrinter(QWidget* parent, QPrinter* printer) = 0;
};

// Asks for a file to write: the name gets the suffix when typed without it, and an existing file
// is only overwritten after a "Yes". Empty when the user cancels or says "No".
QString AskSavePath(ReportInteraction& ui, QWidget* parent, const QString& filter, const QString& suffix);
