#pragma once

#include <QByteArray>
#include <QString>

// Rows of a string grid: row 0 holds the captions, item rows start at 1.
class StringGridRows
{
public:
    virtual ~StringGridRows() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const QString& text) = 0;
    virtual void setRowCount(int rows) = 0;
};

// Stateless utility operations; widths and lengths count bytes.
class TAppGlobal
{
public:
    static constexpr int InsJustifyLeft = 1;
    static constexpr int InsJustifyRight = 2;
    static constexpr int InsJustify = 3;

    QByteArray MakeNDigit_Blank(const QByteArray& nNumber, int nDigit) const;
    QByteArray MakeNDigit_Custom(const QByteArray& Str, const QByteArray& Chr, int InsJustifyPos,
                                 int Digit) const;
    void DeleteRowInStringGrid(StringGridRows& sGrid, int aRow) const;
};

extern const TAppGlobal AppGlobal;
