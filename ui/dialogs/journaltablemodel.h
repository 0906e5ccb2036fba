#pragma once

#include "journal/journalentry.h"

#include <QAbstractTableModel>
#include <QVector>

// The journal's listed entries as the window's table shows them: Waktu, Nomor, Item, Total,
// Printer, Status and the till that printed it, Kasir. The texts are made when asked for, for the
// rows in sight only.
class JournalTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // In one reset: the view measures and paints once, however many rows.
    void setEntries(QVector<JournalEntry> entries);
    // Adds entries after the listed ones.
    void append(const QVector<JournalEntry>& entries);
    const QVector<JournalEntry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<JournalEntry> m_entries;
};
