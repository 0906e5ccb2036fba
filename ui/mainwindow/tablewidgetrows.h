#pragma once

#include "core/global.h"
#include "core/receiptdocument.h"

#include <QVector>

class QTableWidget;

// A QTableWidget seen as a string grid: row 0 is the caption row (the horizontal header),
// grid row r >= 1 is table row r - 1. Missing items read as empty cells.
class TableWidgetRows : public StringGridRows
{
public:
    explicit TableWidgetRows(QTableWidget* table);

    int rowCount() const override;
    int columnCount() const override;
    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString& text) override;
    void setRowCount(int rows) override;

    ItemRow itemRow(int row) const;
    // Writes only the cells whose text differs, so an open cell editor is left alone.
    void setItemRow(int row, const ItemRow& item);
    QVector<ItemRow> itemRows() const;

private:
    QTableWidget* m_table;
};
