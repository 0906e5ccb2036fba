#include "rawprint/rawlayout.h"

#include "core/apperror.h"
#include "core/bytetext.h"
#include "core/global.h"
#include "rawprint/escpos.h"

#include <QStringBuilder>

const QByteArray PaperCutCommand = EscPosCut();

// Lines are joined with QStringBuilder: one allocation a line keeps long receipts fast.
namespace {

const QByteArray CrLf("\r\n");
const QByteArray Space(" ");

// A value's bytes as the file holds them, except that a control character (C0 or DEL) is sent as one
// space: a receipt file must not drive the printer. One byte for one byte keeps every width.
QByteArray PrintBytes(const QString& text)
{
    QByteArray bytes = BytesFromText(text);
    for (char& c : bytes) {
        if (uchar(c) < 0x20 || c == 0x7f) {
            c = ' ';
        }
    }
    return bytes;
}

QByteArray RightFit(const QString& text, int width)
{
    return AppGlobal.MakeNDigit_Blank(PrintBytes(text), width);
}

QByteArray LeftFit(const QString& text, int width)
{
    return AppGlobal.MakeNDigit_Custom(PrintBytes(text), Space, TAppGlobal::InsJustifyRight, width);
}

QByteArray DiscountText(const ItemRow& row, const TabulasiLayout& layout, int width)
{
    return AppGlobal.MakeNDigit_Blank(layout.PotShown ? "-" % PrintBytes(row[ItemRow::Pot]) % "%" : Space,
                                      width);
}

class RawReceiptWriter
{
public:
    RawReceiptWriter(const TabulasiLayout& layout, int width) : m_layout(layout), m_width(width) {}

    void Section(const QStringList& lines)
    {
        for (const QString& line : lines) {
            m_lines.append(PrintBytes(line) % CrLf);
        }
    }

    void ItemTable(const ReceiptDocument& doc)
    {
        const QByteArray separator = QByteArray(m_width, '-') % CrLf;
        m_lines.append(separator);
        for (const ItemRow& row : doc.Items) {
            m_width == 32 ? Row58(row) : Row80(row);
        }
        m_lines.append(separator);
        Payments(doc);
    }

    void Reserve(int lines) { m_lines.reserve(lines); }

    QList<QByteArray> Take() { return std::move(m_lines); }

private:
    void Row58(const ItemRow& row)
    {
        m_lines.append(LeftFit(row[ItemRow::Deskripsi], 32).left(32) % CrLf);
        m_lines.append(RightFit(row[ItemRow::Harga], 10) % " x" % RightFit(row[ItemRow::Jml], 3) %
                       DiscountText(row, m_layout, 6) % RightFit(row[ItemRow::Total], 11) % CrLf);
    }

    void Row80(const ItemRow& row)
    {
        static const QByteArray indent = AppGlobal.MakeNDigit_Blank(Space, 26);
        m_lines.append(LeftFit(row[ItemRow::Deskripsi], 42).left(21) % RightFit(row[ItemRow::Harga], 7) %
                       RightFit(row[ItemRow::Jml], 3) % RightFit(row[ItemRow::TotalBeforePotCalc], 11) %
                       CrLf);
        const QString& pot = row[ItemRow::Pot];
        if (!pot.isEmpty() && pot != QLatin1String("0")) {
            m_lines.append(indent % DiscountText(row, m_layout, 5) %
                           RightFit(row[ItemRow::TotalPotCalc], 11) % CrLf);
        }
    }

    void Payments(const ReceiptDocument& doc)
    {
        const int labelWidth = m_width == 32 ? 21 : 31;
        const auto payment = [&](PaymentField field, const char* label, const QByteArray& value) {
            if (m_layout.PaymentShown[field]) {
                m_lines.append(AppGlobal.MakeNDigit_Blank(label, labelWidth) % value % CrLf);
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
    writer.Reserve(doc.Title.size() + doc.Header.size() + qMax(doc.Nota.size(), 2 * doc.Items.size() + 6) +
                   doc.Footer.size());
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
