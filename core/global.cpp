#include "core/global.h"

const TAppGlobal AppGlobal;

namespace {

void appendFill(QByteArray& out, const QByteArray& fill, int count)
{
    if (fill.size() == 1) {
        out.append(count, fill.at(0));
        return;
    }
    for (int i = 0; i < count; ++i) {
        out.append(fill);
    }
}

} // namespace

QByteArray TAppGlobal::MakeNDigit_Blank(const QByteArray& nNumber, int nDigit) const
{
    return MakeNDigit_Custom(nNumber, QByteArrayLiteral(" "), InsJustifyLeft, nDigit);
}

QByteArray TAppGlobal::MakeNDigit_Custom(const QByteArray& Str, const QByteArray& Chr, int InsJustifyPos,
                                         int Digit) const
{
    const int k = qMax(0, Digit - Str.size());
    int before = 0;
    int after = 0;
    switch (InsJustifyPos) {
    case InsJustifyLeft:
        before = k;
        break;
    case InsJustifyRight:
        after = k;
        break;
    case InsJustify:
        // Dealt alternately, after first: the larger half goes after.
        after = (k + 1) / 2;
        before = k / 2;
        break;
    default:
        break;
    }
    // One buffer: the raw layout pads every field of every row through here.
    QByteArray result;
    result.reserve(Str.size() + Chr.size() * (before + after));
    appendFill(result, Chr, before);
    result.append(Str);
    appendFill(result, Chr, after);
    return result;
}

void TAppGlobal::DeleteRowInStringGrid(StringGridRows& sGrid, int aRow) const
{
    const int rows = sGrid.rowCount();
    if (aRow < 0 || aRow >= rows) {
        return;
    }
    const int columns = sGrid.columnCount();
    for (int i = aRow; i < rows - 1; ++i) {
        for (int c = 0; c < columns; ++c) {
            sGrid.setCell(c, i, sGrid.cell(c, i + 1));
        }
    }
    sGrid.setRowCount(rows - 1);
}
