#pragma once

#include <QDialog>

class Interaction;
class QLabel;
class QLineEdit;
class QPushButton;

// "Server jurnal": the shop's journal server and this till's name, as [Jurnal] in the working
// folder's kertapos.ini keeps them. "Uji Koneksi" says in the dialog whether the server answers;
// "Simpan" writes the ini and closes accepted. No password is ever taken: libpq reads it from
// ~/.pgpass or PGPASSFILE.
class JournalServerDialog : public QDialog
{
    Q_OBJECT

public:
    JournalServerDialog(const QString& folder, Interaction& ui, QWidget* parent = nullptr);

    // Connects to the server in the field and shows the outcome in one line.
    void testConnection();
    void save();

private:
    void say(const QString& text);

    QString m_folder;
    Interaction& m_ui;

    QLineEdit* edServer;
    QLineEdit* edKasir;
    QLabel* lblHasil;
    QPushButton* btnUji;
    QPushButton* btnSimpan;
    QPushButton* btnBatal;
};
