#include "core/datafile.h"

#include "core/amount.h"
#include "core/apperror.h"
#include "core/appfolder.h"
#include "core/bytetext.h"
#include "core/calc.h"
#include "core/wholefile.h"

#include <QFile>

namespace {

const char* const CellTags[] = {"4a", "4b", "4c", "4d", "4e", "4f", "4g"};
constexpr int StoredCells = 7;

// The hidden cells the 80 mm layout prints are not stored: derived from the row's stored price,
// quantity and discount. Rows above the last one no longer change.
void derive(ReceiptDocument& doc)
{
    if (!doc.Items.isEmpty()) {
        hitungHiddenCells(doc.Items.last(), NumberFormat::system());
    }
}

void appendLine(QByteArray& out, const char* tag, const QString& value)
{
    out += tag;
    const int start = out.size();
    appendBytesFromText(out, value);
    // A line break inside a value would end its line early and start a line of its own.
    for (int i = start; i < out.size(); ++i) {
        if (out.at(i) == '\r' || out.at(i) == '\n') {
            out[i] = ' ';
        }
    }
    out += "\r\n";
}

void appendLines(QByteArray& out, const char* tag, const QStringList& lines)
{
    for (const QString& line : lines) {
        appendLine(out, tag, line);
    }
}

QString* paymentField(ReceiptDocument& doc, char letter)
{
    switch (letter) {
    case 'k':
        return &doc.SubTotal;
    case 'l':
        return &doc.Bayar;
    case 'm':
        return &doc.CashBank;
    case 'n':
        return &doc.Kembali;
    default:
        return nullptr;
    }
}

QStringList* section(ReceiptDocument& doc, char digit)
{
    switch (digit) {
    case '1':
        return &doc.Title;
    case '2':
        return &doc.Header;
    case '3':
        return &doc.Nota;
    case '5':
        return &doc.Footer;
    default:
        return nullptr;
    }
}

bool applyItemLine(ReceiptDocument& doc, char letter, const QString& value)
{
    if (letter == 'a') {
        derive(doc);
        doc.Items.append(ItemRow());
        doc.Items.last()[ItemRow::Nomor] = value;
    } else if (letter >= 'b' && letter <= 'g' && !doc.Items.isEmpty()) {
        // A cell before any "4a" has no row to go to: skipped.
        doc.Items.last()[letter - 'a'] = value;
    } else if (QString* field = paymentField(doc, letter)) {
        *field = value;
    } else {
        return false;
    }
    return true;
}

void applyMediaLine(ReceiptDocument& doc, char letter, const QString& value,
                    const LogoLineHandler& onLogoLine)
{
    switch (letter) {
    case 'a':
        doc.FileLogo = value;
        if (onLogoLine) {
            derive(doc);
            onLogoLine(doc);
        }
        break;
    case 'b':
        doc.FileDesain = value;
        break;
    case 'c':
        doc.PrintLogoRAW = value == QLatin1String("1");
        break;
    default:
        break;
    }
}

// True when the line carried a known tag.
bool applyLine(ReceiptDocument& doc, const char* line, int size, const LogoLineHandler& onLogoLine)
{
    if (size < 2) {
        return false;
    }
    const char digit = line[0];
    const char second = line[1];
    const auto value = [&] { return textFromBytes(line + 2, size - 2); };
    if (second == '0') {
        if (QStringList* lines = section(doc, digit)) {
            lines->append(value());
            return true;
        }
    } else if (digit == '4') {
        return applyItemLine(doc, second, value());
    } else if (digit == '6' && second >= 'a' && second <= 'c') {
        applyMediaLine(doc, second, value(), onLogoLine);
        return true;
    }
    return false;
}

// The last row read so far gets its hidden cells whenever it may be looked at: before the next row
// opens, before the logo handler runs and when the reading ends, also by an exception.
class LastRowCells
{
public:
    explicit LastRowCells(ReceiptDocument& doc) : m_doc(doc) {}
    ~LastRowCells() { derive(m_doc); }
    LastRowCells(const LastRowCells&) = delete;
    LastRowCells& operator=(const LastRowCells&) = delete;

private:
    ReceiptDocument& m_doc;
};

} // namespace

QByteArray dataFileBytes(const ReceiptDocument& doc)
{
    QByteArray out;
    out.reserve(64 * (doc.Title.size() + doc.Header.size() + doc.Nota.size() + doc.Footer.size()) +
                160 * doc.Items.size() + 256);
    appendLines(out, "10", doc.Title);
    appendLines(out, "20", doc.Header);
    appendLines(out, "30", doc.Nota);
    for (const ItemRow& row : doc.Items) {
        for (int column = 0; column < StoredCells; ++column) {
            appendLine(out, CellTags[column], row[column]);
        }
    }
    appendLine(out, "4k", doc.SubTotal);
    appendLine(out, "4l", doc.Bayar);
    appendLine(out, "4m", doc.CashBank);
    appendLine(out, "4n", doc.Kembali);
    appendLines(out, "50", doc.Footer);
    appendLine(out, "6a", doc.FileLogo);
    appendLine(out, "6b", doc.FileDesain);
    appendLine(out, "6c", doc.PrintLogoRAW ? QStringLiteral("1") : QStringLiteral("0"));
    return out;
}

QByteArray sampleDataFileBytes(const QString& appFolder)
{
    ReceiptDocument sample;
    sample.Title = QStringList{"TOKO MERUNI", "PERUM WIRASANA PERMAI G-5", "KALIDARA, JAWA TIMUR"};
    sample.Header = QStringList{"NO.  SPJ0001065      OP.: TIWO", "TGL. 01-02-2017      PL.: CASH"};
    sample.Nota = QStringList{
        "BUKU TULIS SIDU 40LBR",          "   5.000 x  10 x  0%    50.000", "BUKU TULIS PAPERLINE 36LBR",
        "   4.000 x 100 x  0%   400.000", "------------------------------", "           SUB TOTAL:  450.000",
        "           BAYAR    :  500.000", "           CASH/BANK: CASH    ", "           KEMBALI  :   50.000"};
    ItemRow first;
    first.cells = {"1", "BUKU TULIS SIDU 40LBR", "5.000", "10", "0", "50.000", "50000", "", ""};
    ItemRow second;
    second.cells = {"2", "BUKU TULIS PAPERLINE 36LBR", "4.000", "100", "0", "400.000", "400000", "", ""};
    sample.Items = {first, second};
    sample.SubTotal = QStringLiteral("450.000");
    sample.Bayar = QStringLiteral("500.000");
    sample.CashBank = QStringLiteral("CASH");
    sample.Kembali = QStringLiteral("50.000");
    sample.Footer = QStringList{"TERIMAKASIH  TELAH  BERBELANJA", "NIKMATI  BELANJA  HARGA  MURAH"};
    sample.FileLogo = ownOrShippedFile(appFolder, {QStringLiteral("imglogo"), QStringLiteral("defapp.png")});
    sample.FileDesain = ownOrShippedFile(appFolder, {QStringLiteral("struknt.lrf")});
    sample.PrintLogoRAW = true;
    return dataFileBytes(sample);
}

bool writeDataFile(const QString& path, const ReceiptDocument& doc, QString* error)
{
    return saveWholeFile(path, dataFileBytes(doc), error);
}

int readDataFileBytes(const QByteArray& bytes, ReceiptDocument& doc, const LogoLineHandler& onLogoLine)
{
    doc.Title.clear();
    doc.Header.clear();
    doc.Nota.clear();
    doc.Footer.clear();
    doc.Items.clear();
    const LastRowCells lastRow(doc);
    int known = 0;
    forEachLine(bytes, [&](const char* line, int size) { known += applyLine(doc, line, size, onLogoLine); });
    return known;
}

DataFileOutcome readExistingDataFile(const QString& path, ReceiptDocument& doc,
                                     const LogoLineHandler& onLogoLine)
{
    QByteArray bytes;
    try {
        bytes = readWholeFile(path, MaxDataFileBytes);
    } catch (const AppError&) {
        return DataFileOutcome::Unreadable;
    }
    readDataFileBytes(bytes, doc, onLogoLine);
    return DataFileOutcome::Read;
}

ReceiptDocument readReceiptBytes(const QByteArray& bytes, const QString& name)
{
    ReceiptDocument doc;
    if (readDataFileBytes(bytes, doc) == 0) {
        throw AppError(QStringLiteral("%1 bukan berkas struk: tidak ada satu baris data pun").arg(name));
    }
    return doc;
}

DataFileOutcome readDataFile(const QString& path, const QString& appFolder, ReceiptDocument& doc,
                             const LogoLineHandler& onLogoLine, QString* error)
{
    const QString file = path.isEmpty() ? defaultDataFile(appFolder) : path;
    QString reason;
    if (!QFile::exists(file) && !saveWholeFile(file, sampleDataFileBytes(appFolder), &reason)) {
        if (error) {
            *error = QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(file, reason);
        }
        return DataFileOutcome::SampleNotCreated;
    }
    return readExistingDataFile(file, doc, onLogoLine);
}
