#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

// Which body a print command uses: the page in front of the window.
enum class BodyMode
{
    Bebas,
    Tabulasi,
    None
};

// One row of the item table: nine text cells addressed by column number.
struct ItemRow
{
    enum Column
    {
        Nomor = 0,
        Deskripsi = 1,
        Harga = 2,
        Jml = 3,
        Pot = 4,
        Total = 5,
        TotalCalc = 6,
        TotalPotCalc = 7,
        TotalBeforePotCalc = 8
    };
    static constexpr int ColumnCount = 9;

    std::array<QString, ColumnCount> cells;

    QString& operator[](int column) { return cells[static_cast<size_t>(column)]; }
    const QString& operator[](int column) const { return cells[static_cast<size_t>(column)]; }
    bool operator==(const ItemRow& other) const { return cells == other.cells; }
};
// Nine QStrings move by memcpy: long receipts grow their row vector without copying every cell.
Q_DECLARE_TYPEINFO(ItemRow, Q_MOVABLE_TYPE);

// The one receipt. The logo picture and the body mode belong to the window.
struct ReceiptDocument
{
    QStringList Title;
    QStringList Header;
    QStringList Nota;
    QVector<ItemRow> Items;
    QString SubTotal;
    QString Bayar;
    QString CashBank = QStringLiteral("CASH");
    QString Kembali;
    QStringList Footer;
    QString FileLogo;
    QString FileDesain;
    bool PrintLogoRAW = false;

    bool operator==(const ReceiptDocument& other) const;
};

// Index of a payment text in TabulasiLayout's arrays.
enum PaymentField
{
    PaySubTotal = 0,
    PayBayar = 1,
    PayCashBank = 2,
    PayKembali = 3
};

struct TabulasiLayout
{
    QStringList Captions{"No.", "Deskripsi", "Harga", "Jml.", "Pot.%", "Total"};
    QStringList PaymentLabels{"Sub Total : ", "Bayar : ", "Cash/Bank : ", "Kembali : "};
    std::array<bool, 4> PaymentShown{{true, true, true, true}};
    bool PotShown = false;
};

struct AppSettings
{
    QStringList Lines;
    bool AutoCutter = false;
};
