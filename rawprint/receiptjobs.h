#pragma once

#include "core/printerprofile.h"
#include "core/receiptdocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The jobs of one raw receipt: the logo job, then the text job. A print sends them one after the
// other; the paper preview and raw --png draw them joined. A reprint sends the text job the journal
// kept.
struct ReceiptJobs
{
    // "58" or "80".
    QString paper;
    // Null: no logo; the logo job still goes, an empty page.
    QImage logo;
    QByteArray text;

    const QImage* logoOrNull() const { return logo.isNull() ? nullptr : &logo; }
    // The logo job as a driverless printer gets it, with the profile's image command.
    QByteArray logoJob(PrinterProfile::Image image) const;
    // Both jobs one after the other, as the paper shows them.
    QByteArray joined(PrinterProfile::Image image) const;
};

// The jobs of doc laid out now for paper and profile (RawReceiptJob; printer is named in its
// errors), with logo when doc asks for it. Throws AppError as RawReceiptJob does.
ReceiptJobs composeReceiptJobs(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                               const QString& paper, const PrinterProfile& profile, bool autoCutter,
                               const QImage& logo, const QString& printer);
