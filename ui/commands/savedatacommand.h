#pragma once

#include "core/receiptdocument.h"
#include "interaction/interaction.h"

class QWidget;

// "Simpan Data" and "Simpan Data dengan Nama..": writes the receipt to a data file.
class SaveDataCommand
{
public:
    SaveDataCommand(Interaction& ui, QWidget* parent, QString appFolder);

    static Interaction::FileRequest dialog();
    // Writes doc to path (empty: the default data file) and tells the user how it went.
    void save(const ReceiptDocument& doc, const QString& path) const;
    // Asks for a name; an existing file is overwritten only after a "Yes".
    void saveAs(const ReceiptDocument& doc) const;

private:
    Interaction& m_ui;
    QWidget* m_parent;
    QString m_appFolder;
};
