#pragma once

#include "core/datafile.h"
#include "interaction/interaction.h"

class QWidget;

// "Buka Data": asks for a data file and reads it over the receipt shown.
class OpenDataCommand
{
public:
    OpenDataCommand(Interaction& ui, QWidget* parent, QString appFolder);

    static Interaction::FileRequest dialog();
    // The chosen path, empty when cancelled.
    QString ask() const;
    // Reads path (empty: the default data file) over doc; onLogoLine runs when the logo line is read.
    // False, after telling the user, when the sample could not be created.
    bool read(const QString& path, ReceiptDocument& doc, const LogoLineHandler& onLogoLine) const;

private:
    Interaction& m_ui;
    QWidget* m_parent;
    QString m_appFolder;
};
