// The variable list's table over the rows of a run: each run's rows in place of the last ones,
// the rows that stay keeping their selection, as the list of a real window.
#include "variable_list.h"
#include "window_fixture.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

namespace {

QString Cell(const TVariableList& List, int Row, int Column, int Role = Qt::DisplayRole) {
    return List.model()->index(Row, Column).data(Role).toString();
}

} // namespace

TEST(VariableList, ShowsEachRunsRowsAndKeepsTheSelectionOfRowsThatStay) {
    TestApplication();
    TVariableList list(nullptr);
    list.SetRows({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    list.selectRow(1);
    list.SetRows({{"a", "1"}, {"b", "-6.66666666666667E-301"}, {"c", "3"}});
    EXPECT_EQ(Cell(list, 1, 1), "-6.66666666666667E-301");
    EXPECT_EQ(Cell(list, 1, 1, Qt::ToolTipRole), "-6.66666666666667E-301");
    EXPECT_TRUE(list.selectionModel()->isRowSelected(1));
    list.SetRows({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
    ASSERT_EQ(list.model()->rowCount(), 5);
    EXPECT_EQ(Cell(list, 4, 0), "e");
    EXPECT_TRUE(list.selectionModel()->isRowSelected(1));
    list.SetRows({{"x", "0"}});
    ASSERT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(Cell(list, 0, 0), "x");
    EXPECT_FALSE(list.model()->flags(list.model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal).toString(), "Value");
    list.SetRows({});
    EXPECT_EQ(list.model()->rowCount(), 0);
}
