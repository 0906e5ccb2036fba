#pragma once

#include "core/amount.h"
#include "ui/mainwindow/tablewidgetrows.h"

#include <functional>

class Interaction;
class QLineEdit;
class ReceiptTotals;
class QTableWidget;

// The receipt's item rows in the grid: the character filter of each column, recalculation on
// key release, Enter in the total column, and the add, delete and reset commands. Grid rows count
// from 1, as the item rows do. The table is not limited to 255 rows.
class ItemTable
{
public:
    // subTotal paints what totals computes.
    ItemTable(QTableWidget* grid, QLineEdit* subTotal, ReceiptTotals& totals, const NumberFormat& fmt,
              Interaction& ui);

    static bool columnAccepts(int column, QChar key);
    static Qt::Alignment columnAlignment(int column);

    void keyPress(QChar& Key) const;
    void keyUp(int Key);
    void HitungSubItem(int Rec);
    // The sub total, then OnSubTotal (the change follows it).
    void HitungSubTotal();

    std::function<void()> OnSubTotal;

    // Moves on from a row with a total: to the next row, or to a new row after the last.
    // With no item row left it appends a fresh one.
    void addRow();
    // Ask first; deleteRow does nothing when there is no item row. Both recompute the sub total.
    void deleteRow();
    void reset();
    // reset without asking: one fresh item row.
    void clear();

private:
    int currentRow() const;
    bool hasTotal(int row) const;
    void appendRow();
    void goToMissingInput(int row);
    void recalculate(int row);

    QTableWidget* m_grid;
    QLineEdit* m_subTotal;
    ReceiptTotals& m_totals;
    NumberFormat m_fmt;
    Interaction& m_ui;
    TableWidgetRows m_rows;
};
