/*
 * Maps string-grid coordinates onto a QTableWidget: grid row 0 reads and writes the horizontal
 * header items, and grid row r reads and writes table row r - 1. itemRow, setItemRow and itemRows
 * build on cell and setCell, and they cover ItemRow::ColumnCount columns rather than the table's
 * column count.
 */
#include "ui/mainwindow/tablewidgetrows.h"

#include <QTableWidget>

TableWidgetRows::TableWidgetRows(QTableWidget* table) : m_table(table) {}

int TableWidgetRows::rowCount() const
{
    // The caption row counts as a row, so a table of 3 rows is a grid of 4.
    return m_table->rowCount() + 1;
}

int TableWidgetRows::columnCount() const
{
    return m_table->columnCount();
}

QString TableWidgetRows::cell(int column, int row) const
{
    const QTableWidgetItem* item =
        row == 0 ? m_table->horizontalHeaderItem(column) : m_table->item(row - 1, column);
    return item ? item->text() : QString();
}

void TableWidgetRows::setCell(int column, int row, const QString& text)
{
    QTableWidgetItem* item =
        row == 0 ? m_table->horizontalHeaderItem(column) : m_table->item(row - 1, column);
    // A missing item is created on first write, as a header item for row 0, so writing to an empty
    // cell always takes effect.
    if (item) {
        item->setText(text);
    } else if (row == 0) {
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    } else {
        m_table->setItem(row - 1, column, new QTableWidgetItem(text));
    }
}

void TableWidgetRows::setRowCount(int rows)
{
    // Clamped, so setRowCount(1) or less leaves only the caption row.
    m_table->setRowCount(qMax(rows - 1, 0));
}

ItemRow TableWidgetRows::itemRow(int row) const
{
    ItemRow item;
    for (int c = 0; c < ItemRow::ColumnCount; ++c) {
        item[c] = cell(c, row);
    }
    return item;
}

void TableWidgetRows::setItemRow(int row, const ItemRow& item)
{
    for (int c = 0; c < ItemRow::ColumnCount; ++c) {
        if (cell(c, row) != item[c]) {
            setCell(c, row, item[c]);
        }
    }
}

QVector<ItemRow> TableWidgetRows::itemRows() const
{
    QVector<ItemRow> items;
    items.reserve(m_table->rowCount());
    // Starts at 1 to skip the caption row, so the result holds one entry per table row.
    for (int row = 1; row < rowCount(); ++row) {
        items.append(itemRow(row));
    }
    return items;
}
