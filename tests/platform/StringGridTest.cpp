// Fixed columns of the string grid: never current, not editable, whatever the way of moving there.
#include "platform/StringGrid.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(StringGridFixedCols, AFixedCellIsNeitherSelectedNorEdited) {
    platform::StringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetFixedCols(1);
    grid.SetCells(0, 1, "140-146");
    grid.resize(300, 200);
    grid.show();
    std::vector<std::pair<int, int>> asked;
    grid.OnSelectCell = [&](int col, int row, bool&) { asked.emplace_back(col, row); };

    grid.SetCurrentCell(1, 2);
    ASSERT_EQ(grid.Col(), 1);
    grid.SetCurrentCell(0, 2); // by code
    QTest::keyClick(&grid, Qt::Key_Left); // by keys
    const QRect fixed = grid.CellRect(0, 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, fixed.center() - grid.viewport()->geometry().topLeft());
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid.Cells(0, 1), "140-146");
    // A cell added later in a fixed column is fixed too; unfixing gives the column back.
    grid.SetRowCount(5);
    EXPECT_FALSE(grid.item(3, 0)->flags() & Qt::ItemIsEditable);
    grid.SetFixedCols(0);
    EXPECT_TRUE(grid.item(3, 0)->flags() & Qt::ItemIsEditable);
    grid.SetCurrentCell(0, 2);
    EXPECT_EQ(grid.Col(), 0);
}

} // namespace
