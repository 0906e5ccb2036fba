/*
 * Checks two helpers of AppGlobal: padding a byte string to a width, and deleting a row from a
 * grid of texts. MemoryGrid implements StringGridRows over a vector of string lists, so
 * DeleteRowInStringGrid can run without any window. numberedGrid fills that grid so each cell
 * shows the row and column it started in. padding sends placement 0 to MakeNDigit_Blank and every
 * other placement to MakeNDigit_Custom. deleteRow checks column 0 against expected texts, then
 * checks that column 8 agrees with column 0 on each row.
 */
#include "core/global.h"

#include <QTest>
#include <QVector>

namespace {

// A plain grid of texts standing in for the window's table.
class MemoryGrid : public StringGridRows
{
public:
    // The initialiser list sets m_columns before the body runs, and setRowCount needs it to size
    // the rows it adds.
    MemoryGrid(int rows, int columns) : m_columns(columns) { setRowCount(rows); }
    int rowCount() const override { return m_cells.size(); }
    int columnCount() const override { return m_columns; }
    // Arguments come as (column, row), but storage is indexed row first, so the indexes are
    // swapped here and in setCell.
    QString cell(int column, int row) const override { return m_cells.at(row).at(column); }
    void setCell(int column, int row, const QString& text) override { m_cells[row][column] = text; }
    // Shrinking drops the trailing rows. Growing adds only the new rows, so existing rows keep
    // their texts; for example, going from 3 rows to 5 fills only rows 3 and 4.
    void setRowCount(int rows) override
    {
        const int old = m_cells.size();
        m_cells.resize(rows);
        for (int r = old; r < rows; ++r) {
            // Each added row gets m_columns empty strings, so cell and setCell can address every
            // column at once.
            m_cells[r] = QVector<QString>(m_columns).toList();
        }
    }

    // Collects column c from every row, top to bottom, so a whole column can be compared in one
    // QCOMPARE.
    QStringList column(int c) const
    {
        QStringList texts;
        for (const QStringList& row : m_cells) {
            texts << row.at(c);
        }
        return texts;
    }

private:
    int m_columns;
    QVector<QStringList> m_cells;
};

// Builds itemRows + 1 rows of 9 columns: row 0 holds "caption c", and row r, column c holds "r/c".
// With itemRows 3 the grid has 4 rows, and cell (2, 3) is "3/2".
MemoryGrid numberedGrid(int itemRows)
{
    MemoryGrid grid(itemRows + 1, 9);
    for (int c = 0; c < 9; ++c) {
        grid.setCell(c, 0, QStringLiteral("caption %1").arg(c));
    }
    for (int r = 1; r <= itemRows; ++r) {
        for (int c = 0; c < 9; ++c) {
            grid.setCell(c, r, QStringLiteral("%1/%2").arg(r).arg(c));
        }
    }
    return grid;
}

} // namespace

class TestGlobal : public QObject
{
    Q_OBJECT

private slots:
    void padding_data();
    void padding();
    void deleteRow_data();
    void deleteRow();
};

// The rows show that width is a minimum that never cuts the text, and that width is counted in
// bytes.
void TestGlobal::padding_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("fill");
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("result");
    // A placement of 0 stands for MakeNDigit_Blank.
    QTest::newRow("blank pads") << QByteArray("1.500") << QByteArray() << 0 << 8 << QByteArray("   1.500");
    QTest::newRow("blank never cuts")
        << QByteArray("1.234.567") << QByteArray() << 0 << 5 << QByteArray("1.234.567");
    QTest::newRow("blank width 0") << QByteArray("12") << QByteArray() << 0 << 0 << QByteArray("12");
    // The text is two bytes, so width 3 adds just one blank.
    QTest::newRow("blank counts bytes")
        << QByteArray("\xc3\xa9") << QByteArray() << 0 << 3 << QByteArray(" \xc3\xa9");
    QTest::newRow("fill after") << QByteArray("AB") << QByteArray(" ") << 2 << 5 << QByteArray("AB   ");
    QTest::newRow("fill before") << QByteArray("AB") << QByteArray("-") << 1 << 4 << QByteArray("--AB");
    // Five fill bytes are split two before and three after, so the odd one goes after the text.
    QTest::newRow("centred, more after")
        << QByteArray("AB") << QByteArray("*") << 3 << 7 << QByteArray("**AB***");
    QTest::newRow("never cuts") << QByteArray("ABCDEF") << QByteArray(" ") << 2 << 3 << QByteArray("ABCDEF");
    QTest::newRow("exact width") << QByteArray("ABC") << QByteArray("*") << 3 << 3 << QByteArray("ABC");
    QTest::newRow("empty centred") << QByteArray() << QByteArray(" ") << 3 << 3 << QByteArray("   ");
    // One byte of text at width 3 leaves two positions, and each takes the whole two-byte fill, so
    // the result runs to five bytes.
    QTest::newRow("two-byte fill used whole")
        << QByteArray("A") << QByteArray("-=") << 1 << 3 << QByteArray("-=-=A");
    // With nothing to repeat, the text comes back unchanged even though it is narrower than width.
    QTest::newRow("empty fill adds nothing") << QByteArray("A") << QByteArray() << 3 << 5 << QByteArray("A");
    QTest::newRow("unknown placement") << QByteArray("A") << QByteArray("*") << 9 << 5 << QByteArray("A");
}

void TestGlobal::padding()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, fill);
    QFETCH(int, placement);
    QFETCH(int, width);
    QFETCH(QByteArray, result);
    // MakeNDigit_Blank takes no fill argument, so placement 0 picks that function instead.
    if (placement == 0) {
        QCOMPARE(AppGlobal.MakeNDigit_Blank(text, width), result);
    } else {
        QCOMPARE(AppGlobal.MakeNDigit_Custom(text, fill, placement, width), result);
    }
    // The data rows give placements as plain 1 to 3, and these checks keep those numbers tied to
    // the named constants.
    QCOMPARE(TAppGlobal::InsJustifyLeft, 1);
    QCOMPARE(TAppGlobal::InsJustifyRight, 2);
    QCOMPARE(TAppGlobal::InsJustify, 3);
}

void TestGlobal::deleteRow_data()
{
    QTest::addColumn<int>("itemRows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("numbers");
    // Item rows are numbered from 1 under the caption row. Deleting row 2 of 3 leaves rows 1 and 3
    // in place.
    QTest::newRow("middle row") << 3 << 2 << QStringList{"caption 0", "1/0", "3/0"};
    QTest::newRow("last row") << 3 << 3 << QStringList{"caption 0", "1/0", "2/0"};
    QTest::newRow("first row") << 3 << 1 << QStringList{"caption 0", "2/0", "3/0"};
    QTest::newRow("only row") << 1 << 1 << QStringList{"caption 0"};
    // Row 3 with only 2 item rows is past the end, and the grid is expected unchanged.
    QTest::newRow("past the end") << 2 << 3 << QStringList{"caption 0", "1/0", "2/0"};
    QTest::newRow("beyond 255 rows") << 300 << 299 << QStringList{"caption 0", "298/0", "300/0"};
}

void TestGlobal::deleteRow()
{
    QFETCH(int, itemRows);
    QFETCH(int, row);
    QFETCH(QStringList, numbers);
    MemoryGrid grid = numberedGrid(itemRows);
    AppGlobal.DeleteRowInStringGrid(grid, row);
    QStringList column0 = grid.column(0);
    // For large grids only the caption and the two rows now around the gap are kept. For 300 rows
    // with row 299 deleted, index 298 holds "298/0" and index 299 holds "300/0".
    if (itemRows > 3) {
        // Only the rows around the deleted one matter here.
        column0 = QStringList{column0.first(), column0.at(row - 1), column0.at(row)};
    }
    QCOMPARE(column0, numbers);
    // Every column moves with its row.
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString number = grid.cell(0, r).section('/', 0, 0);
        QCOMPARE(grid.cell(8, r), number + "/8");
    }
}

QTEST_APPLESS_MAIN(TestGlobal)
#include "tst_global.moc"
