/*
 * Turns the variables of a run into a two-column table. New rows enter through the view, which
 * hands them to the model it owns; the model swaps them in and tells the view which rows went,
 * came or changed. The view then asks the model for the cells it needs, and their texts are made
 * at that moment.
 */
#include "variable_list.h"

#include <QHeaderView>

// Going from five rows to three removes rows 3 and 4, then reports rows 0 to 2 as changed. A model
// reset would be simpler but would clear the selection.
void TVariableListModel::SetRows(TVariableRows Rows) {
    const int before = int(rows_.size());
    const int after = int(Rows.size());
    // Qt needs the begin call while rowCount() still gives the old number, and the end call after
    // the swap.
    if (after < before) beginRemoveRows({}, after, before - 1);
    if (after > before) beginInsertRows({}, before, after - 1);
    rows_ = std::move(Rows);
    if (after < before) endRemoveRows();
    if (after > before) endInsertRows();
    if (std::min(before, after) > 0)
        emit dataChanged(index(0, 0), index(std::min(before, after) - 1, 1));
}

// A valid Parent is a cell, and a table's cells have no children.
int TVariableListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(rows_.size());
}

int TVariableListModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : 2;
}

// A text that the column cuts off shows whole as the cell's tool tip.
QVariant TVariableListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::ToolTipRole)) return {};
    const size_t row = size_t(Index.row());
    return QString::fromUtf8(Index.column() == 0 ? rows_.Name(row) : rows_.Value(row));
}

QVariant TVariableListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    return Section == 0 ? QStringLiteral("Variable") : QStringLiteral("Value");
}

Qt::ItemFlags TVariableListModel::flags(const QModelIndex& Index) const {
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

TVariableList::TVariableList(QWidget* Parent) : QTableView(Parent), model_(this) {
    setModel(&model_);
    setColumnWidth(0, 58);
    // Wide enough for a value of 15 digits with its exponent.
    setColumnWidth(1, fontMetrics().horizontalAdvance("-1.23456789012345E-300") + 8);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // The minimum goes down too, as it bounds how low a row can be.
    verticalHeader()->setMinimumSectionSize(16);
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setToolTip(QStringLiteral("Variable list"));
}
