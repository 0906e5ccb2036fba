#include "rawlayout.h"

#include "apperror.h"
#include "global.h"

namespace {

const QByteArray CrLf("\r\n");

QByteArray RightFit(const QString& text, int width)
{
    return AppGlobal.MakeNDigit_Blank(text.toUtf8(), width);
}

QByteArray LeftFit(const QString& text, int width)
{
    return AppGlobal.MakeNDigit_Custom(text.toUtf8(), " ", TAppGlobal::InsJustifyRight, width);
}

QString DiscountText(const ItemRow& row, const TabulasiLayout& layout)
{
    return layout.PotShown ? QStringLiteral("-") + row[ItemRow::Pot] + QStringLiteral("%")
                           : QStringLiteral(" ");
}

class RawReceiptWriter
{
public:
    RawReceiptWriter(const TabulasiLayout& layout, int width) : m_layout(layout), m_width(width) {}

    void Section(const QStringList& lines)
    {
        for (const QString& line : lines) {
            Line(line.toUtf8());
        }
    }

    void ItemTable(const ReceiptDocument& doc)
    {
        const QByteArray separator(m_width, '-');
        Line(separator);
        for (const ItemRow& row : doc.Items) {
            m_width == 32 ? Row58(row) : Row80(row);
        }
        Line(separator);
        Payments(doc);
    }

    QList<QByteArray> Take() { return std::move(m_lines); }

private:
    void Line(const QByteArray& text) { m_lines.append(text + CrLf); }

    void Row58(const ItemRow& row)
    {
        Line(LeftFit(row[ItemRow::Deskripsi], 32).left(32));
        Line(RightFit(row[ItemRow::Harga], 10) + " x" + RightFit(row[ItemRow::Jml], 3) +
             RightFit(DiscountText(row, m_layout), 6) + RightFit(row[ItemRow::Total], 11));
    }

    void Row80(const ItemRow& row)
    {
        Line(LeftFit(row[ItemRow::Deskripsi], 42).left(21) + RightFit(row[ItemRow::Harga], 7) +
             RightFit(row[ItemRow::Jml], 3) + RightFit(row[ItemRow::TotalBeforePotCalc], 11));
        const QString& pot = row[ItemRow::Pot];
        if (!pot.isEmpty() && pot != QLatin1String("0")) {
            Line(RightFit(QStringLiteral(" "), 26) + RightFit(DiscountText(row, m_layout), 5) +
                 RightFit(row[ItemRow::TotalPotCalc], 11));
        }
    }

    void Payments(const ReceiptDocument& doc)
    {
        const int labelWidth = m_width == 32 ? 21 : 31;
        const auto payment = [&](PaymentField field, const char* label, const QByteArray& value) {
            if (m_layout.PaymentShown[field]) {
                Line(AppGlobal.MakeNDigit_Blank(label, labelWidth) + value);
            }
        };
        payment(PaySubTotal, "SUB TOTAL: ", RightFit(doc.SubTotal, 11));
        payment(PayBayar, "BAYAR: ", RightFit(doc.Bayar, 11));
        payment(PayCashBank, "CASH/BANK: ", LeftFit(doc.CashBank, 11));
        payment(PayKembali, "KEMBALI: ", RightFit(doc.Kembali, 11));
    }

    const TabulasiLayout& m_layout;
    const int m_width;
    QList<QByteArray> m_lines;
};

} // namespace

int RawLineWidth(const QString& paper)
{
    if (paper == QLatin1String("58")) {
        return 32;
    }
    if (paper == QLatin1String("80")) {
        return 42;
    }
    throw AppError(QStringLiteral("Ukuran kertas \"%1\" tidak dikenal (58 atau 80)").arg(paper));
}

QList<QByteArray> RawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  const QString& paper)
{
    RawReceiptWriter writer(layout, RawLineWidth(paper));
    writer.Section(doc.Title);
    writer.Section(doc.Header);
    if (mode == BodyMode::Bebas) {
        writer.Section(doc.Nota);
    } else if (mode == BodyMode::Tabulasi) {
        writer.ItemTable(doc);
    }
    writer.Section(doc.Footer);
    return writer.Take();
}
