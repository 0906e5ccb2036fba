#include "rawprint/escpos/rawlayout.h"

#include "core/apperror.h"
#include "core/bytetext.h"
#include "core/codepage.h"
#include "core/global.h"
#include "core/paper.h"

#include <QStringBuilder>
#include <QVector>

// Lines are joined with QStringBuilder: one allocation a line keeps long receipts fast.
namespace {

const QByteArray crLf("\r\n");
const QByteArray space(" ");

// A value's bytes as the file holds them, except that a control character (C0 or DEL) is sent as one
// space: a receipt file must not drive the printer. One byte for one byte keeps every width.
QByteArray printBytes(const QString& text)
{
    QByteArray bytes = bytesFromText(text);
    for (char& c : bytes) {
        if (uchar(c) < 0x20 || c == 0x7f) {
            c = ' ';
        }
    }
    return bytes;
}

// One value of an item line, right-fitted to a field of column positions. A lead (the " x" before
// the 58 mm quantity) stands directly before the field and keeps the value apart as a space would.
struct Field
{
    QByteArray value;
    int width;
    int column;
    QByteArray lead;
};

// A piece of a fitted line: its bytes from position start on, width positions wide.
struct Piece
{
    int start;
    int width;
    QByteArray bytes;
};
using PieceLine = QVector<Piece>;

// A field that a fitted line prints: its mark (the lead without spaces), where its field ends and
// the room it takes at least, a space before the value and the mark included.
struct Slot
{
    const Field* field;
    QByteArray mark;
    int end;
    int room;
};

QByteArray joined(const PieceLine& pieces)
{
    QByteArray line;
    int at = 0;
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece) {
        line += QByteArray(piece->start - at, ' ') + piece->bytes;
        at = piece->start + piece->width;
    }
    return line;
}

class RawReceiptWriter
{
public:
    RawReceiptWriter(const TabulasiLayout& layout, int width, RawTextWidth unit)
        : m_layout(layout), m_width(width), m_characters(unit == RawTextWidth::Characters)
    {
    }

    void section(const QStringList& lines)
    {
        for (const QString& line : lines) {
            m_lines.append(printBytes(line) % crLf);
        }
    }

    void ItemTable(const ReceiptDocument& doc)
    {
        const QByteArray separator = QByteArray(m_width, '-') % crLf;
        m_lines.append(separator);
        for (const ItemRow& row : doc.Items) {
            if (m_width == 32) {
                row58(row);
            } else if (m_width == 42) {
                row80(row);
            } else {
                row48(row);
            }
        }
        m_lines.append(separator);
        payments(doc);
    }

    void reserve(int lines) { m_lines.reserve(lines); }

    QList<QByteArray> take() { return std::move(m_lines); }

private:
    // Whether a width counts text's characters rather than its bytes. A text whose bytes are as
    // many as its UTF-16 units is one byte a character (ASCII, or bytes that are not UTF-8, each
    // printed as one "?"): no need to count.
    bool countsCharacters(const QString& text, const QByteArray& bytes) const
    {
        return m_characters && bytes.size() != text.size();
    }

    // The bytes a width counted in characters lets through beyond one a character.
    int extra(const QString& text, const QByteArray& bytes) const
    {
        return countsCharacters(text, bytes) ? bytes.size() - CodePageText::utf8Length(bytes) : 0;
    }

    QByteArray rightFit(const QString& text, int width) const
    {
        const QByteArray bytes = printBytes(text);
        return AppGlobal.MakeNDigit_Blank(bytes, width + extra(text, bytes));
    }

    QByteArray fitLeft(const QString& text, int width) const
    {
        const QByteArray bytes = printBytes(text);
        return AppGlobal.MakeNDigit_Custom(bytes, space, TAppGlobal::InsJustifyRight,
                                           width + extra(text, bytes));
    }

    // The description padded to width, or cut to it: counting characters, a cut never splits one.
    QByteArray descriptionCell(const QString& text, int width) const
    {
        const QByteArray bytes = printBytes(text);
        int characters = CodePageText::utf8Fit(bytes, width);
        int kept = characters;
        if (countsCharacters(text, bytes)) {
            kept = CodePageText::utf8Prefix(bytes, width, &characters);
        }
        return bytes.left(kept) % QByteArray(width - characters, ' ');
    }

    // The description cut to at most width positions, for a fitted line: counting bytes too, the
    // cut steps back before a UTF-8 character it would split.
    Piece shortDescription(const QString& text, int width) const
    {
        const QByteArray bytes = printBytes(text);
        if (countsCharacters(text, bytes)) {
            int characters = 0;
            const int kept = CodePageText::utf8Prefix(bytes, width, &characters);
            return {0, characters, bytes.left(kept)};
        }
        int kept = qMin(width, bytes.size());
        for (int from = kept - 1; kept < bytes.size() && from >= qMax(0, kept - 3); --from) {
            if (from + CodePageText::utf8Prefix(bytes.mid(from, 4), 1, nullptr) > kept) {
                kept = from;
                break;
            }
        }
        return {0, kept, bytes.left(kept)};
    }

    Field Value(const QString& text, int column, const QByteArray& lead = QByteArray()) const
    {
        const QByteArray bytes = printBytes(text);
        return {bytes, bytes.size() - extra(text, bytes), column, lead};
    }

    // "-", the discount and "%", or nothing when the discount is not shown.
    Field discount(const ItemRow& row, int column) const
    {
        if (!m_layout.PotShown) {
            return {QByteArray(), 0, column, QByteArray()};
        }
        const QString& pot = row[ItemRow::Pot];
        const QByteArray bytes = printBytes(pot);
        return {"-" % bytes % "%", bytes.size() + 2 - extra(pot, bytes), column, QByteArray()};
    }

    static bool hasDiscountLine(const ItemRow& row)
    {
        const QString& pot = row[ItemRow::Pot];
        return !pot.isEmpty() && pot != QLatin1String("0");
    }

    void row58(const ItemRow& row)
    {
        m_lines.append(descriptionCell(row[ItemRow::Deskripsi], 32) % crLf);
        fields(nullptr, 0,
               {Value(row[ItemRow::Harga], 10), Value(row[ItemRow::Jml], 3, " x"), discount(row, 6),
                Value(row[ItemRow::Total], 11)});
    }

    void row80(const ItemRow& row)
    {
        fields(&row[ItemRow::Deskripsi], 21,
               {Value(row[ItemRow::Harga], 7), Value(row[ItemRow::Jml], 3),
                Value(row[ItemRow::TotalBeforePotCalc], 11)});
        if (hasDiscountLine(row)) {
            fields(nullptr, 0, {discount(row, 31), Value(row[ItemRow::TotalPotCalc], 11)});
        }
    }

    // 80 mm paper at 48 characters: each field after the description is one wider than its value
    // column, so a space always stands between description, price, quantity and amount.
    void row48(const ItemRow& row)
    {
        fields(&row[ItemRow::Deskripsi], 19,
               {Value(row[ItemRow::Harga], 11), Value(row[ItemRow::Jml], 5),
                Value(row[ItemRow::TotalBeforePotCalc], 13)});
        if (hasDiscountLine(row)) {
            fields(nullptr, 0, {discount(row, 35), Value(row[ItemRow::TotalPotCalc], 13)});
        }
    }

    // The description cut or padded to its column, then each field right-fitted, when that is no
    // wider than the paper and every value stands apart from the one before it; else Fitted.
    void fields(const QString* description, int descriptionColumn, const QVector<Field>& fields)
    {
        QByteArray line;
        line.reserve(2 * m_width);
        if (description) {
            line += descriptionCell(*description, descriptionColumn);
        }
        int columns = descriptionColumn;
        bool apart = true;
        for (const Field& field : fields) {
            const int pad = qMax(0, field.column - field.width);
            apart = apart && (field.value.isEmpty() || !field.lead.isEmpty() || pad > 0 || line.isEmpty() ||
                              line.endsWith(' '));
            line += field.lead;
            line += QByteArray(pad, ' ');
            line += field.value;
            columns += field.lead.size() + pad + field.width;
        }
        if (apart && columns <= m_width) {
            line += crLf;
            m_lines.append(line);
        } else {
            fitted(description, descriptionColumn, fields);
        }
    }

    // A line whose values do not fit their fields. Values are shared out from the right onto as few
    // lines as hold them, each value with a space before it; on its line each value ends where its
    // field ends, or further left to stand apart from the one on its right, or further right to
    // leave room for those on its left. The description takes what is left of the first line, down
    // to half its column, or a line of its own above. A value wider than the paper stays whole.
    void fitted(const QString* description, int descriptionColumn, const QVector<Field>& fields)
    {
        QVector<Slot> slots;
        int end = descriptionColumn;
        for (const Field& field : fields) {
            end += field.lead.size() + field.column;
            if (!field.value.isEmpty() || !field.lead.isEmpty()) {
                const QByteArray mark = field.lead.trimmed();
                slots.append(
                    {&field, mark, end, 1 + field.width + (mark.isEmpty() ? 0 : int(mark.size()) + 1)});
            }
        }
        QVector<int> firsts; // the first slot of each line, the last line first
        int taken = 0;
        for (int i = slots.size() - 1; i >= 0; --i) {
            if (taken > 0 && taken + slots[i].room > m_width) {
                firsts.append(i + 1);
                taken = 0;
            }
            taken += slots[i].room;
        }
        firsts.append(0);

        int least = 0;
        if (description) {
            const QByteArray bytes = printBytes(*description);
            least = qMin(bytes.size() - extra(*description, bytes), descriptionColumn / 2);
        }
        const bool shared = least == 0 || taken + least <= m_width;
        QVector<PieceLine> lines;
        int last = slots.size();
        for (const int first : firsts) {
            lines.append(PieceLine());
            const int base = description && shared && first == 0 ? least : 0;
            int before = base; // the room the slots left of the current one take
            for (int i = first; i < last; ++i) {
                before += slots[i].room;
            }
            int limit = m_width;
            for (int i = last - 1; i >= first; --i) {
                const Slot& slot = slots[i];
                before -= slot.room;
                const int right =
                    slot.room > m_width ? slot.room - 1 : qMin(limit, qMax(slot.end, before + slot.room));
                limit = place(lines.last(), slot, right, before);
            }
            last = first;
        }
        if (description) {
            const int limit = lines.last().isEmpty() ? m_width : lines.last().last().start - 1;
            if (!shared) {
                lines.append(PieceLine());
            }
            lines.last().append(shortDescription(
                *description, shared ? qMax(0, qMin(limit, descriptionColumn)) : descriptionColumn));
        }
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            m_lines.append(joined(*line) % crLf);
        }
    }

    // Puts slot's value on line ending at right, then its mark a space further left, no further
    // right than where the field starts unless the room before (what the slots left of it need)
    // asks it to. Returns where the slot left of it must end.
    static int place(PieceLine& line, const Slot& slot, int right, int before)
    {
        const Field& field = *slot.field;
        const int start = right - field.width;
        line.append({start, field.width, field.value});
        if (slot.mark.isEmpty()) {
            return start - 1;
        }
        const int markSize = slot.mark.size();
        const int fieldStart = slot.end - field.column;
        const int markEnd = qMin(start - 1, qMax(fieldStart, before + 1 + markSize));
        line.append({markEnd - markSize, markSize, slot.mark});
        return markEnd - markSize - 1;
    }

    // A payment line: the label right-fitted to the label column and the value to the value column.
    // A longer value takes the label's padding, then goes onto a line of its own, right-aligned.
    void payment(const char* label, const QString& text, bool leftFit)
    {
        const int valueWidth = m_width == 48 ? 12 : 11;
        const int labelWidth = m_width - valueWidth;
        const QByteArray bytes = printBytes(text);
        const int width = bytes.size() - extra(text, bytes);
        if (width <= valueWidth) {
            m_lines.append(AppGlobal.MakeNDigit_Blank(label, labelWidth) %
                           (leftFit ? fitLeft(text, valueWidth) : rightFit(text, valueWidth)) % crLf);
        } else if (int(qstrlen(label)) + width <= m_width) {
            m_lines.append(AppGlobal.MakeNDigit_Blank(label, m_width - width) % bytes % crLf);
        } else {
            m_lines.append(AppGlobal.MakeNDigit_Blank(label, labelWidth) % crLf);
            m_lines.append(QByteArray(qMax(0, m_width - width), ' ') % bytes % crLf);
        }
    }

    void payments(const ReceiptDocument& doc)
    {
        const auto& shown = m_layout.PaymentShown;
        if (shown[PaySubTotal]) {
            payment("SUB TOTAL: ", doc.SubTotal, false);
        }
        if (shown[PayBayar]) {
            payment("BAYAR: ", doc.Bayar, false);
        }
        if (shown[PayCashBank]) {
            payment("CASH/BANK: ", doc.CashBank, true);
        }
        if (shown[PayKembali]) {
            payment("KEMBALI: ", doc.Kembali, false);
        }
    }

    const TabulasiLayout& m_layout;
    const int m_width;
    const bool m_characters;
    QList<QByteArray> m_lines;
};

} // namespace

int rawLineWidth(const QString& paper)
{
    return paperColumns(paper);
}

QList<QByteArray> rawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  const QString& paper)
{
    return rawReceiptLines(doc, mode, layout, rawLineWidth(paper), RawTextWidth::Bytes);
}

QList<QByteArray> rawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  int lineWidth, RawTextWidth unit)
{
    if (lineWidth != 32 && lineWidth != 42 && lineWidth != 48) {
        throw AppError(
            QStringLiteral("Lebar baris %1 karakter tidak didukung (32, 42 atau 48)").arg(lineWidth));
    }
    RawReceiptWriter writer(layout, lineWidth, unit);
    writer.reserve(doc.Title.size() + doc.Header.size() + qMax(doc.Nota.size(), 2 * doc.Items.size() + 6) +
                   doc.Footer.size());
    writer.section(doc.Title);
    writer.section(doc.Header);
    if (mode == BodyMode::Bebas) {
        writer.section(doc.Nota);
    } else if (mode == BodyMode::Tabulasi) {
        writer.ItemTable(doc);
    }
    writer.section(doc.Footer);
    return writer.take();
}
