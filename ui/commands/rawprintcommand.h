#pragma once

#include "core/receiptdocument.h"
#include "interaction/interaction.h"

#include <QByteArray>
#include <QString>
#include <optional>

class PrinterService;
class QImage;
class QWidget;

// "Cetak Mode Raw": the receipt laid out for the paper and sent as a raw job, after the logo job,
// in the bytes the printer's profile in settingsFile asks for (none stored: the default bytes).
class RawPrintCommand
{
public:
    RawPrintCommand(Interaction& ui, QWidget* parent, PrinterService& printer, QString settingsFile);

    // logo: printed when the receipt asks for it. Returns the raw job's bytes. Warns, prints nothing
    // and returns nothing without a body in front.
    std::optional<QByteArray> print(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                    const QImage& logo, const AppSettings& settings,
                                    const QString& printerName, const QString& paper) const;

    // Without a body in front there is no receipt to lay out: warns and returns true.
    static bool warnWithoutBody(Interaction& ui, QWidget* parent, BodyMode mode);

private:
    Interaction& m_ui;
    QWidget* m_parent;
    PrinterService& m_printer;
    QString m_settingsFile;
};
