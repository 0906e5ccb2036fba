#include "rawprint/rawlayout.h"

#include "core/apperror.h"
#include "core/bytetext.h"
#include "core/codepage.h"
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

class RawReceiptWriter
{
public:
    RawReceiptWriter(const TabulasiLayout& layout, int width, RawTextWidth unit)
        : m_layout(layout), m_width(width), m_characters(unit == RawTextWidth::Characters)
    {
    }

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
            if (m_width == 32) {
                Row58(row);
            } else if (m_width == 42) {
                Row80(row);
            } else {
                Row48(row);
            }
        }
        m_lines.append(separator);
        Payments(doc);
    }

    void Reserve(int lines) { m_lines.reserve(lines); }

    QList<QByteArray> Take() { return std::move(m_lines); }

private:
    // Whether a width counts text's characters rather than its bytes. A text whose bytes are as
    // many as its UTF-16 units is one byte a character (ASCII, or bytes that are not UTF-8, each
    // printed as one "?"): no need to count.
    bool CountsCharacters(const QString& text, const QByteArray& bytes) const
    {
        return m_characters && bytes.size() != text.size();
    }

    // The bytes a width counted in characters lets through beyond one a character.
    int Extra(const QString& text, const QByteArray& bytes) const
    {
        return CountsCharacters(text, bytes) ? bytes.size() - CodePageText::utf8Length(bytes) : 0;
    }

    QByteArray RightFit(const QString& text, int width) const
    {
        const QByteArray bytes = PrintBytes(text);
        return AppGlobal.MakeNDigit_Blank(bytes, width + Extra(text, bytes));
    }

    QByteArray LeftFit(const QString& text, int width) const
    {
        const QByteArray bytes = PrintBytes(text);
        return AppGlobal.MakeNDigit_Custom(bytes, Space, TAppGlobal::InsJustifyRight,
                                           width + Extra(text, bytes));
    }

    // The description padded to width, or cut to it: a cut never splits a character.
    QByteArray Description(const ItemRow& row, int width) const
    {
        const QString& text = row[ItemRow::Deskripsi];
        const QByteArray bytes = PrintBytes(text);
        int characters = CodePageText::utf8Fit(bytes, width);
        int kept = characters;
        if (CountsCharacters(text, bytes)) {
            kept = CodePageText::utf8Prefix(bytes, width, &characters);
        }
        return bytes.left(kept) % QByteArray(width - characters, ' ');
    }

    QByteArray DiscountText(const ItemRow& row, int width) const
    {
        if (!m_layout.PotShown) {
            return AppGlobal.MakeNDigit_Blank(Space, width);
        }
        const QString& pot = row[ItemRow::Pot];
        const QByteArray bytes = PrintBytes(pot);
        return AppGlobal.MakeNDigit_Blank("-" % bytes % "%", width + Extra(pot, bytes));
    }

    void Row58(const ItemRow& row)
    {
        m_lines.append(Description(row, 32) % CrLf);
        m_lines.append(RightFit(row[ItemRow::Harga], 10) % " x" % RightFit(row[ItemRow::Jml], 3) %
                       DiscountText(row, 6) % RightFit(row[ItemRow::Total], 11) % CrLf);
    }

    void Row80(const ItemRow& row)
    {
        static const QByteArray indent = AppGlobal.MakeNDigit_Blank(Space, 26);
        m_lines.append(Description(row, 21) % RightFit(row[ItemRow::Harga], 7) %
                       RightFit(row[ItemRow::Jml], 3) % RightFit(row[ItemRow::TotalBeforePotCalc], 11) %
                       CrLf);
        const QString& pot = row[ItemRow::Pot];
        if (!pot.isEmpty() && pot != QLatin1String("0")) {
            m_lines.append(indent % DiscountText(row, 5) % RightFit(row[ItemRow::TotalPotCalc], 11) % CrLf);
        }
    }

    // 80 mm paper at 48 characters: a space always stands between price, quantity and amount, so
    // a 4-digit quantity or a price past its column never runs into its neighbour.
    void Row48(const ItemRow& row)
    {
        static const QByteArray indent = AppGlobal.MakeNDigit_Blank(Space, 29);
        m_lines.append(Description(row, 19) % Space % RightFit(row[ItemRow::Harga], 10) % Space %
                       RightFit(row[ItemRow::Jml], 4) % Space %
                       RightFit(row[ItemRow::TotalBeforePotCalc], 12) % CrLf);
        const QString& pot = row[ItemRow::Pot];
        if (!pot.isEmpty() && pot != QLatin1String("0")) {
            m_lines.append(indent % DiscountText(row, 6) % Space % RightFit(row[ItemRow::TotalPotCalc], 12) %
                           CrLf);
        }
    }

    void Payments(const ReceiptDocument& doc)
    {
        const int valueWidth = m_width == 48 ? 12 : 11;
        const int labelWidth = m_width - valueWidth;
        const auto payment = [&](PaymentField field, const char* label, const QByteArray& value) {
            if (m_layout.PaymentShown[field]) {
                m_lines.append(AppGlobal.MakeNDigit_Blank(label, labelWidth) % value % CrLf);
            }
        };
        payment(PaySubTotal, "SUB TOTAL: ", RightFit(doc.SubTotal, valueWidth));
        payment(PayBayar, "BAYAR: ", RightFit(doc.Bayar, valueWidth));
        payment(PayCashBank, "CASH/BANK: ", LeftFit(doc.CashBank, valueWidth));
        payment(PayKembali, "KEMBALI: ", RightFit(doc.Kembali, valueWidth));
    }

    const TabulasiLayout& m_layout;
    const int m_width;
    const bool m_characters;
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
    return RawReceiptLines(doc, mode, layout, RawLineWidth(paper), RawTextWidth::Bytes);
}

QList<QByteArray> RawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  int lineWidth, RawTextWidth unit)
{
    if (lineWidth != 32 && lineWidth != 42 && lineWidth != 48) {
        throw AppError(
            QStringLiteral("Lebar baris %1 karakter tidak didukung (32, 42 atau 48)").arg(lineWidth));
    }
    RawReceiptWriter writer(layout, lineWidth, unit);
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
