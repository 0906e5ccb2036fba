#include "report/siapkancetak.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "report/reportdesign.h"
#include "report/strukdataset.h"

namespace {

void appendNotaLine(StrukDataSet& ds, const QString& line)
{
    ds.append();
    ds.setFieldText(QStringLiteral("Nomor"), line);
}

void appendItemRow(StrukDataSet& ds, const ItemRow& row)
{
    ds.append();
    ds.setFieldText(QStringLiteral("Nomor"), row[ItemRow::Nomor]);
    ds.setFieldText(QStringLiteral("Deskripsi"), row[ItemRow::Deskripsi]);
    ds.setFieldText(QStringLiteral("Harga"), row[ItemRow::Harga]);
    ds.setFieldText(QStringLiteral("Jml"), row[ItemRow::Jml]);
    ds.setFieldText(QStringLiteral("Pot"), QLatin1Char('-') + row[ItemRow::Pot] + QLatin1Char('%'));
    ds.setFieldText(QStringLiteral("Total"), row[ItemRow::Total]);
}

struct PaymentPair
{
    const char* labelObject;
    const char* valueObject;
    PaymentField field;
    QString ReceiptDocument::*value;
};

const PaymentPair PaymentPairs[] = {
    {"memo13", "memoTotal", PaySubTotal, &ReceiptDocument::SubTotal},
    {"memo14", "memoBayar", PayBayar, &ReceiptDocument::Bayar},
    {"memo15", "memoCashBank", PayCashBank, &ReceiptDocument::CashBank},
    {"memo16", "memoKembali", PayKembali, &ReceiptDocument::Kembali},
};

void writePaymentPairs(ReportDesign& design, const ReceiptDocument& doc, const TabulasiLayout& layout)
{
    for (const PaymentPair& pair : PaymentPairs) {
        const bool shown = layout.PaymentShown[static_cast<size_t>(pair.field)];
        const QString label = shown ? layout.PaymentLabels.value(pair.field) : QString();
        const QString value = shown ? doc.*pair.value : QString();
        design.setObjectText(QLatin1String(pair.labelObject), {label});
        design.setObjectText(QLatin1String(pair.valueObject), {value});
    }
}

} // namespace

bool SiapkanDataCetak(StrukDataSet& dsStruk, const ReceiptDocument& doc, BodyMode mode, Interaction& ui,
                      QWidget* parent)
{
    if (!dsStruk.isOpen()) {
        dsStruk.open();
    }
    dsStruk.clear();
    switch (mode) {
    case BodyMode::Bebas:
        for (const QString& line : doc.Nota) {
            appendNotaLine(dsStruk, line);
        }
        return true;
    case BodyMode::Tabulasi:
        for (const ItemRow& row : doc.Items) {
            appendItemRow(dsStruk, row);
        }
        return true;
    case BodyMode::None:
        break;
    }
    ui.warning(parent, QStringLiteral("Peringatan"),
               QStringLiteral("Silahkan pilih tab Bebas atau Tabulasi terlebih dahulu."));
    return false;
}

void SiapkanMemoCetak(ReportDesign& frReport1, const ReceiptDocument& doc, BodyMode mode,
                      const TabulasiLayout& layout)
{
    if (!frReport1.isLoaded()) {
        throw AppError(QStringLiteral("Error while preparing report: no design loaded"));
    }
    if (mode == BodyMode::Tabulasi) {
        writePaymentPairs(frReport1, doc, layout);
    }
    frReport1.setObjectText(QStringLiteral("memoJudulNama"), doc.Title);
    frReport1.setObjectText(QStringLiteral("memoKeteranganJudul"), doc.Header);
    frReport1.setObjectText(QStringLiteral("memoCatatanKaki"), doc.Footer);
}
