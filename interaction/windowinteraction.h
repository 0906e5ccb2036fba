#pragma once

#include "interaction/interaction.h"

// The boxes and dialogs as the user sees them: QMessageBox, QFileDialog, QPrintDialog, and the
// modal windows' own event loops.
class WindowInteraction : public Interaction
{
public:
    Answer message(QWidget* parent, const Message& box) override;
    QString chooseFile(QWidget* parent, const FileRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter* printer, const QString& acceptText) override;
    void runModal(QDialog& window) override;
    bool editPrinterProfile(QDialog& dialog) override;
};
