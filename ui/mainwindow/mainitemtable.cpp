/*
 * Wires the item table and the amount-paid field to two helpers that share m_totals: ItemTable
 * works on sgridData and fills ledTotal, and AmountPaidField works on ledBayar and ledKembali.
 * Each sub total the table computes is passed on to the field. Event adapters deliver the grid and
 * field events to the handlers below, which only forward to a helper, so connectItemEditing has to
 * run after the controls exist and before any handler, HitungSubItem or HitungSubTotal can be
 * reached.
 */
#include "ui/mainwindow/amountpaidfield.h"
#include "ui/mainwindow/itemtable.h"
#include "ui/mainwindow/keyevents.h"
#include "ui/mainwindow/labellededit.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/stringgridevents.h"

#include <QTableWidget>

void TFormMain::connectItemEditing()
{
    m_itemTable = std::make_unique<ItemTable>(sgridData, ledTotal, m_totals, NumberFormat::system(), m_ui);
    m_amountPaid = std::make_unique<AmountPaidField>(ledBayar, m_totals, ledKembali);
    // An opened receipt shows its own sub total, which the change then goes by.
    connect(ledTotal, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_totals.takeSubTotal(text); });
    m_itemTable->OnSubTotal = [this] { m_amountPaid->followSubTotal(); };

    auto* grid = new StringGridEvents(sgridData);
    grid->OnKeyPress = [this](QChar& Key) { sgridDataKeyPress(Key); };
    grid->OnKeyUp = [this](int Key) { sgridDataKeyUp(Key); };
    grid->OnPrepareCanvas = [this](int aCol, int aRow, Qt::Alignment& alignment) {
        sgridDataPrepareCanvas(aCol, aRow, alignment);
    };
    auto* bayar = new FieldEvents(ledBayar);
    bayar->OnKeyPress = [this](QChar& Key) { ledBayarKeyPress(Key); };
    bayar->OnKeyUp = [this](int Key) { ledBayarKeyUp(Key); };
    bayar->OnExit = [this] { ledBayarExit(); };
}

void TFormMain::sgridDataKeyPress(QChar& Key)
{
    m_itemTable->keyPress(Key);
}

void TFormMain::sgridDataKeyUp(int Key)
{
    m_itemTable->keyUp(Key);
}

void TFormMain::sgridDataPrepareCanvas(int aCol, int aRow, Qt::Alignment& alignment)
{
    // Alignment depends on the column alone; StringGridEvents asks with row 0 for captions, so
    // each caption lines up like its cells.
    Q_UNUSED(aRow)
    alignment = ItemTable::columnAlignment(aCol);
}

void TFormMain::MenuPopTambahClick()
{
    m_itemTable->addRow();
}

void TFormMain::MenuPopHapusClick()
{
    m_itemTable->deleteRow();
}

void TFormMain::MenuPopResetClick()
{
    m_itemTable->reset();
}

void TFormMain::ledBayarKeyPress(QChar& Key)
{
    AmountPaidField::keyPress(Key);
}

void TFormMain::ledBayarKeyUp(int Key)
{
    m_amountPaid->keyUp(Key);
}

void TFormMain::ledBayarExit()
{
    m_amountPaid->exit();
}

void TFormMain::HitungSubItem(int Rec)
{
    m_itemTable->HitungSubItem(Rec);
}

void TFormMain::HitungSubTotal()
{
    m_itemTable->HitungSubTotal();
}
