#include "rawprint/receiptjobs.h"

#include "core/paper.h"
#include "rawprint/escpos/rawreceiptjob.h"
#include "rawprint/rasterjob.h"

QByteArray ReceiptJobs::logoJob(PrinterProfile::Image image) const
{
    return EscPosRasterPage(logoOrNull(), PaperDots(paper), image);
}

QByteArray ReceiptJobs::joined(PrinterProfile::Image image) const
{
    return logoJob(image) + text;
}

ReceiptJobs ComposeReceiptJobs(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                               const QString& paper, const PrinterProfile& profile, bool autoCutter,
                               const QImage& logo, const QString& printer)
{
    return {paper, doc.PrintLogoRAW ? logo : QImage(),
            RawReceiptJob(doc, mode, layout, paper, profile, autoCutter, printer)};
}
