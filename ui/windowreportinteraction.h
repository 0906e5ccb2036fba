#pragma once

#include "reportinteraction.h"

// The report windows' boxes and dialogs as the main window shows them: message boxes through
// MessageBox, file names through FileDialog (both answerable by tests), the system's printer dialog.
class WindowReportInteraction : public ReportInteraction
{
public:
    void warning(QWidget* parent, const QString& caption, const QString& text) override;
    void information(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& caption, const QString& text) override;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override;
    bool choosePrinter(QWidget* parent, QPrinter* printer) override;
};
