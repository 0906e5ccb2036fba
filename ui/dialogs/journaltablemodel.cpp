/*
 * A table model over a vector of JournalEntry. setEntries replaces every row in one reset, and
 * append inserts rows after the last one. data formats each cell only when the view asks for it,
 * choosing by Column and role. The column order here must match the header names and the sample
 * widths in JournalWindow::build.
 */
#include "ui/dialogs/journaltablemodel.h"

namespace {

// The order of these values is the order of names in headerData and of samples in
// JournalWindow::build. ColumnCount comes last, so its value is the number of columns.
enum Column
{
    Waktu,
    Nomor,
    Item,
    Total,
    Printer,
    Status,
    Kasir,
    ColumnCount
};

QString statusText(const JournalEntry& entry)
{
    // Calls the statusText overload that takes the status value, then adds the reprint marker.
    QString text = statusText(entry.status);
    // A positive reprintOf marks a copy. For example, reprintOf 42 gives the status text followed
    // by " (salinan #42)".
    if (entry.reprintOf > 0) {
        text += QStringLiteral(" (salinan #%1)").arg(entry.reprintOf);
    }
    return text;
}

} // namespace

void JournalTableModel::setEntries(QVector<JournalEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void JournalTableModel::append(const QVector<JournalEntry>& entries)
{
    // An empty list returns early, because beginInsertRows would otherwise get a last row one
    // before the first.
    if (entries.isEmpty()) {
        return;
    }
    // For example, with 1000 rows listed and 1000 appended, rows 1000 through 1999 are announced.
    beginInsertRows(QModelIndex(), m_entries.size(), m_entries.size() + entries.size() - 1);
    m_entries += entries;
    endInsertRows();
}

int JournalTableModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: a valid parent has no child rows or columns.
    return parent.isValid() ? 0 : m_entries.size();
}

int JournalTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index from a row past the current vector, which can happen after a reset
    // shortened it.
    if (!index.isValid() || index.row() >= m_entries.size()) {
        return QVariant();
    }
    const JournalEntry& entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Waktu:
            return entry.time.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        case Nomor:
            return entry.number;
        case Item:
            return QString::number(entry.itemCount);
        case Total:
            return entry.subTotal;
        case Printer:
            return entry.printer;
        case Status:
            return statusText(entry);
        case Kasir:
            return entry.kasir;
        }
        break;
    case Qt::TextAlignmentRole:
        // Counts and totals are right-aligned so their digits line up.
        if (index.column() == Item || index.column() == Total) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        break;
    case Qt::ToolTipRole:
        // The tooltip with the entry's reason appears only on the Status column, and only when a
        // reason was recorded.
        if (index.column() == Status && !entry.reason.isEmpty()) {
            return entry.reason;
        }
        break;
    }
    return QVariant();
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const names[] = {"Waktu", "Nomor", "Item", "Total", "Printer", "Status", "Kasir"};
    // Only horizontal display headers are answered. The range check keeps section inside the names
    // array.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) {
        return QVariant();
    }
    return QLatin1String(names[section]);
}
