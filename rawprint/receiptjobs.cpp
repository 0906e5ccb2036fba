#include "rawprint/receiptjobs.h"

#include "core/paper.h"
#include "rawprint/escpos/rawreceiptjob.h"
#include "rawprint/rasterjob.h"

QByteArray ReceiptJobs::logoJob(PrinterProfile::Image image) const
{
    return escPosRasterPage(logoOrNull(), paperDots(paper), image);
}

QByteArray ReceiptJobs::joined(PrinterProfile::Image image) const
{
    return logoJob(image) + text;
}

ReceiptJobs composeReceiptJobs(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                               const QString& paper, const PrinterProfile& profile, bool autoCutter,
                               const QImage& logo, const QString& printer)
{
    return {paper, doc.PrintLogoRAW ? logo : QImage(),
            rawReceiptJob(doc, mode, layout, paper, profile, autoCutter, printer)};
}
