// The variable list: a table of names and values over the rows of the last complete run, which
// it shares rather than copies. A row is made into texts only when the table shows it.
#pragma once

#include "variable_rows.h"

#include <QAbstractTableModel>
#include <QTableView>

class TVariableListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Shows Rows in place of the rows shown: rows that stay keep their selection.
    void SetRows(TVariableRows Rows);
    const TVariableRows& Rows() const { return rows_; }

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    TVariableRows rows_;
};

/// The variable list's table, with its model.
class TVariableList : public QTableView {
    Q_OBJECT

public:
    explicit TVariableList(QWidget* Parent);

    void SetRows(TVariableRows Rows) { model_.SetRows(std::move(Rows)); }
    const TVariableRows& Rows() const { return model_.Rows(); }

private:
    TVariableListModel model_;
};
