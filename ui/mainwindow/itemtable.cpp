/*
 * Binds the item grid to its calculations: keyPress drops what a column does not take, keyUp
 * recomputes the edited row and the sub total, and Enter in the total column moves on or jumps to
 * the missing input. Item rows count from 1: clear and appendRow keep item row r in grid row r -
 * 1. Recalculating, deleting and clearing end in HitungSubTotal, which fills the sub total field
 * and then calls OnSubTotal.
 */
#include "ui/mainwindow/itemtable.h"

#include "core/calc.h"
#include "core/global.h"
#include "core/receipttotals.h"
#include "interaction/interaction.h"
#include "ui/mainwindow/keyevents.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

bool isDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

bool isBackspaceOrTab(QChar key)
{
    return key == QLatin1Char('\b') || key == QLatin1Char('\t');
}

// Only an empty cell or exactly "0" counts as no total, so "0,00" counts as a total.
bool isEmptyOrZero(const QString& total)
{
    return total.isEmpty() || total == QLatin1String("0");
}

// A new row has quantity 1 and discount 0; only clear numbers it.
ItemRow freshRow()
{
    ItemRow row;
    row[ItemRow::Jml] = QStringLiteral("1");
    row[ItemRow::Pot] = QStringLiteral("0");
    return row;
}

} // namespace

ItemTable::ItemTable(QTableWidget* grid, QLineEdit* subTotal, ReceiptTotals& totals, const NumberFormat& fmt,
                     Interaction& ui)
    : m_grid(grid), m_subTotal(subTotal), m_totals(totals), m_fmt(fmt), m_ui(ui), m_rows(grid)
{
}

bool ItemTable::columnAccepts(int column, QChar key)
{
    // Nomor, Harga and Pot take digits, Backspace and Tab; Jml adds comma and minus; Total takes
    // nothing typed; other columns take anything.
    switch (column) {
    case ItemRow::Nomor:
    case ItemRow::Harga:
    case ItemRow::Pot:
        return isDigit(key) || isBackspaceOrTab(key);
    case ItemRow::Jml:
        return isDigit(key) || isBackspaceOrTab(key) || key == QLatin1Char(',') || key == QLatin1Char('-');
    case ItemRow::Total:
        return false;
    default:
        return true;
    }
}

Qt::Alignment ItemTable::columnAlignment(int column)
{
    return column >= ItemRow::Harga && column <= ItemRow::Total ? Qt::AlignRight : Qt::AlignLeft;
}

void ItemTable::keyPress(QChar& Key) const
{
    if (!columnAccepts(m_grid->currentColumn(), Key)) {
        // A null character tells the field's handler to drop the key.
        Key = QChar();
    }
}

void ItemTable::keyUp(int Key)
{
    const int row = currentRow();
    if (row < 1) {
        return;
    }
    const int column = m_grid->currentColumn();
    // Release of any key in the price to discount columns, or of Delete in the total column,
    // recomputes the row and the sub total.
    if ((column >= ItemRow::Harga && column <= ItemRow::Pot) ||
        (column == ItemRow::Total && Key == Qt::Key_Delete)) {
        recalculate(row);
    } else if (column == ItemRow::Total && isEnterKey(Key)) {
        if (hasTotal(row)) {
            addRow();
        } else {
            goToMissingInput(row);
        }
    }
}

void ItemTable::HitungSubItem(int Rec)
{
    // Rows outside 1 to rowCount - 1 are ignored; the row is copied out, computed and written back
    // whole.
    if (Rec < 1 || Rec >= m_rows.rowCount()) {
        return;
    }
    ItemRow item = m_rows.itemRow(Rec);
    ::HitungSubItem(item, m_fmt);
    m_rows.setItemRow(Rec, item);
}

void ItemTable::HitungSubTotal()
{
    m_subTotal->setText(m_totals.computeSubTotal(m_rows.itemRows(), m_fmt));
    if (OnSubTotal) {
        OnSubTotal();
    }
}

void ItemTable::addRow()
{
    const int row = currentRow();
    if (m_grid->rowCount() == 0) {
        appendRow();
    } else if (row < 1 || !hasTotal(row)) {
        return;
    } else if (row == m_grid->rowCount()) {
        appendRow();
    } else {
        // row counts from 1, so as a grid index it is the next row: from grid row 1, item row 2
        // moves the cursor to grid row 2.
        m_grid->setCurrentCell(row, ItemRow::Nomor);
    }
    m_grid->setFocus();
}

void ItemTable::deleteRow()
{
    const int row = currentRow();
    if (row < 1) {
        return;
    }
    const QString text = QStringLiteral("Akan menghapus data ") + m_rows.cell(ItemRow::Deskripsi, row) +
                         QStringLiteral(" pada baris ke-") + QString::number(row) + QStringLiteral("?");
    if (m_ui.confirm(m_grid->window(), text)) {
        AppGlobal.DeleteRowInStringGrid(m_rows, row);
        HitungSubTotal();
    }
}

void ItemTable::reset()
{
    if (!m_ui.confirm(m_grid->window(), QStringLiteral("Akan menghapus seluruh data?"))) {
        return;
    }
    clear();
}

void ItemTable::clear()
{
    ItemRow first = freshRow();
    first[ItemRow::Nomor] = QStringLiteral("1");
    m_rows.setRowCount(2);
    m_rows.setItemRow(1, first);
    m_grid->setCurrentCell(0, ItemRow::Deskripsi);
    m_grid->setFocus();
    HitungSubTotal();
}

int ItemTable::currentRow() const
{
    return m_grid->currentRow() + 1;
}

bool ItemTable::hasTotal(int row) const
{
    return !isEmptyOrZero(m_rows.cell(ItemRow::Total, row));
}

void ItemTable::appendRow()
{
    const int row = m_rows.rowCount();
    m_rows.setRowCount(row + 1);
    m_rows.setItemRow(row, freshRow());
    m_grid->setCurrentCell(row - 1, ItemRow::Nomor);
}

void ItemTable::goToMissingInput(int row)
{
    const ItemRow item = m_rows.itemRow(row);
    int column = m_grid->currentColumn();
    // Price, quantity, then discount; the first zero wins. A fresh row keeps discount "0", so with
    // price and quantity set the cursor lands on the discount column; with nothing missing it
    // stays put.
    for (int input : {ItemRow::Harga, ItemRow::Jml, ItemRow::Pot}) {
        // A price never typed shows as empty: missing as much as a zero.
        if (item[input] == QLatin1String("0") || (input == ItemRow::Harga && item[input].isEmpty())) {
            column = input;
            break;
        }
    }
    m_grid->setCurrentCell(row - 1, column);
    m_grid->setFocus();
}

void ItemTable::recalculate(int row)
{
    HitungSubItem(row);
    HitungSubTotal();
}
