#include "datafile.h"

#include "appfolder.h"
#include "core/workingfolder.h"
#include "wholefile.h"

#include <QFile>

namespace {

const char* const CellTags[] = {"4a", "4b", "4c", "4d", "4e", "4f", "4g"};
constexpr int StoredCells = 7;

void appendLine(QByteArray& out, const char* tag, const QString& value)
{
    out += tag;
    out += value.toUtf8();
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

void applyItemLine(ReceiptDocument& doc, char letter, const QString& value)
{
    if (letter == 'a') {
        doc.Items.append(ItemRow());
        doc.Items.last()[ItemRow::Nomor] = value;
    } else if (letter >= 'b' && letter <= 'g' && !doc.Items.isEmpty()) {
        // A cell before any "4a" has no row to go to: skipped.
        doc.Items.last()[letter - 'a'] = value;
    } else if (QString* field = paymentField(doc, letter)) {
        *field = value;
    }
}

void applyMediaLine(ReceiptDocument& doc, char letter, const QString& value,
                    const LogoLineHandler& onLogoLine)
{
    switch (letter) {
    case 'a':
        doc.FileLogo = value;
        if (onLogoLine) {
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

void applyLine(ReceiptDocument& doc, const char* line, int size, const LogoLineHandler& onLogoLine)
{
    if (size < 2) {
        return;
    }
    const char digit = line[0];
    const char second = line[1];
    const QString value = QString::fromUtf8(line + 2, size - 2);
    if (second == '0') {
        if (QStringList* lines = section(doc, digit)) {
            lines->append(value);
        }
    } else if (digit == '4') {
        applyItemLine(doc, second, value);
    } else if (digit == '6') {
        applyMediaLine(doc, second, value, onLogoLine);
    }
}

} // namespace

QByteArray DataFileBytes(const ReceiptDocument& doc)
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

QByteArray SampleDataFileBytes(const QString& appFolder)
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
    sample.FileLogo = OwnOrShippedFile(appFolder, {QStringLiteral("imglogo"), QStringLiteral("defapp.png")});
    sample.FileDesain = OwnOrShippedFile(appFolder, {QStringLiteral("struknt.lrf")});
    sample.PrintLogoRAW = true;
    return DataFileBytes(sample);
}

bool WriteDataFile(const QString& path, const ReceiptDocument& doc, QString* error)
{
    return SaveWholeFile(path, DataFileBytes(doc), error);
}

void ReadDataFileBytes(const QByteArray& bytes, ReceiptDocument& doc, const LogoLineHandler& onLogoLine)
{
    doc.Title.clear();
    doc.Header.clear();
    doc.Nota.clear();
    doc.Footer.clear();
    doc.Items.clear();
    const char* data = bytes.constData();
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        const int next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) {
            end = bytes.size();
        }
        if (end > start && data[end - 1] == '\r') {
            --end;
        }
        applyLine(doc, data + start, end - start, onLogoLine);
        start = next;
    }
}

DataFileOutcome ReadExistingDataFile(const QString& path, ReceiptDocument& doc,
                                     const LogoLineHandler& onLogoLine)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return DataFileOutcome::Unreadable;
    }
    QByteArray bytes = in.readAll();
    const bool failed = in.error() != QFileDevice::NoError;
    if (failed) {
        // Only whole lines count when reading broke off.
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    ReadDataFileBytes(bytes, doc, onLogoLine);
    return failed ? DataFileOutcome::Unreadable : DataFileOutcome::Read;
}

DataFileOutcome ReadDataFile(const QString& path, const QString& appFolder, ReceiptDocument& doc,
                             const LogoLineHandler& onLogoLine, QString* error)
{
    const QString file = path.isEmpty() ? DefaultDataFile(appFolder) : path;
    QString reason;
    if (!QFile::exists(file) && !SaveWholeFile(file, SampleDataFileBytes(appFolder), &reason)) {
        if (error) {
            *error = QStringLiteral("Tidak dapat menulis berkas %1: %2").arg(file, reason);
        }
        return DataFileOutcome::SampleNotCreated;
    }
    return ReadExistingDataFile(file, doc, onLogoLine);
}
