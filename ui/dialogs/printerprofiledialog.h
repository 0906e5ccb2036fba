#pragma once

#include "core/printerprofile.h"

#include <QDialog>
#include <functional>

class Interaction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Printer...": the fields of one printer's profile. It builds and owns its controls, reached by
// object name. "Simpan" hands the fields' profile to save and closes; "Cetak Uji" hands it to
// testPrint and stays. An AppError either throws is shown in a box and the dialog stays open.
class PrinterProfileDialog : public QDialog
{
    Q_OBJECT

public:
    using Action = std::function<void(const PrinterProfile&)>;

    PrinterProfileDialog(Interaction& ui, const QString& printer, const PrinterProfile& profile, Action save,
                         Action testPrint, QWidget* parent = nullptr);

    // The profile as the fields show it, not yet checked.
    PrinterProfile profile() const;

private:
    void createControls();
    void load(const PrinterProfile& profile);
    void updateFields();
    void codePageChanged();
    void connectionKindChanged();
    void Run(const Action& action, const QString& failure);

    Interaction& m_ui;
    QString m_printer;
    Action m_save;
    Action m_testPrint;

    QComboBox* cbxKertas;
    QComboBox* cbxKolom;
    QComboBox* cbxSetKarakter;
    QSpinBox* spnNomorEscT;
    QCheckBox* cbxBatalkanModeCina;
    QComboBox* cbxGambar;
    QComboBox* cbxPotong;
    QSpinBox* spnUmpan;
    QComboBox* cbxLaci;
    QComboBox* cbxKodeQr;
    QLineEdit* edTeksQr;
    QLineEdit* edQrisStatis;
    QComboBox* cbxCaraQr;
    QComboBox* cbxSambungan;
    QLineEdit* edAlamat;
    QComboBox* cbxStatusPrinter;
    QPushButton* btnCetakUji;
    QPushButton* btnSimpan;
    QPushButton* btnBatal;
};
