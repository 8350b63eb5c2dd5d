/*
 * Tests the check boxes that lie over three columns of the channel table: how they are made,
 * replaced, scrolled and put away. The boxes are children of Panel1 and are found again through
 * the grid's object slots, so the tests look at both places. Tables come from makeTable, whose
 * argument is the number of channels; grid row 0 is the header, so channels start at row 1.
 */
#include "TableFixture.h"

#include <QPointer>
#include <QScrollBar>

using chanprog::ActiveColumn;
using chanprog::IdToneColumn;
using chanprog::ScanColumn;
using support::TableWindow;

namespace {
constexpr int BoxColumns[] = {ScanColumn, IdToneColumn, ActiveColumn};
}

TEST_F(TableWindow, NewBoxesStandOverTheirCellsInTheirSlots) {
    makeTable(4);
    for (int r = 1; r <= 4; ++r) {
        for (int col : BoxColumns) {
            SCOPED_TRACE(col);
            QCheckBox* box = main.checkBox(col, r);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->parentWidget(), main.Panel1);
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->geometry(), cellInPanel(col, r));
            EXPECT_EQ(box->palette().color(QPalette::Window), QColor(80, 127, 255));
        }
        EXPECT_TRUE(main.checkBox(ScanColumn, r)->isChecked());
        EXPECT_FALSE(main.checkBox(IdToneColumn, r)->isChecked());
        EXPECT_TRUE(main.checkBox(ActiveColumn, r)->isChecked());
    }
    // Four rows of three boxes. PrevRowCount is one more than the number of channels because it
    // includes the header row.
    EXPECT_EQ(boxesInView().size(), 12);
    EXPECT_EQ(main.PrevRowCount, 5);

    // A click toggles a box, and the table reads the states from the boxes.
    QTest::mouseClick(main.checkBox(IdToneColumn, 2), Qt::LeftButton);
    QTest::mouseClick(main.checkBox(ScanColumn, 3), Qt::LeftButton);
    // Grid row r becomes rows[r - 1]: the clicks in rows 2 and 3 show in rows[1] and rows[2], and
    // rows[0] must stay as it was.
    const chanprog::ChannelRows rows = main.tableRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[1].IdTone);
    EXPECT_FALSE(rows[2].Scan);
    EXPECT_TRUE(rows[2].Active);
    EXPECT_FALSE(rows[0].IdTone);
}

TEST_F(TableWindow, ShorterTablePutsTheLongerTablesBoxesAway) {
    makeTable(10);
    // A QPointer turns null when its box is deleted, so the old boxes can be asked about later
    // whether they were deleted or just hidden.
    QList<QPointer<QCheckBox>> old;
    for (int col : BoxColumns)
        for (int r = 1; r <= 10; ++r) old << main.checkBox(col, r);
    makeTable(5);
    // deleteLater takes effect only when its event is delivered; with no event loop running, the
    // test delivers it itself.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QCheckBox>& box : old) EXPECT_TRUE(box.isNull() || !box->isVisible());

    EXPECT_EQ(boxesInView().size(), 15);
    for (int col : BoxColumns) {
        for (int r = 1; r <= 5; ++r) {
            ASSERT_NE(main.checkBox(col, r), nullptr);
            EXPECT_EQ(main.checkBox(col, r)->geometry(), cellInPanel(col, r));
            EXPECT_FALSE(old.contains(main.checkBox(col, r)));
        }
        // The slots of the rows beyond the table are empty.
        for (int r = 6; r <= 10; ++r) EXPECT_EQ(main.StringGrid1->Objects(col, r), nullptr);
    }
    EXPECT_EQ(main.PrevRowCount, 6);
}

TEST_F(TableWindow, LongerTableAfterAShorterOneGetsFreshBoxesForEveryRow) {
    makeTable(5);
    // A mark on the old box must not pass to the new table, whose Id tone boxes start unchecked.
    main.checkBox(IdToneColumn, 1)->setChecked(true);
    makeTable(10);
    for (int col : BoxColumns)
        for (int r = 1; r <= 10; ++r) ASSERT_NE(main.checkBox(col, r), nullptr);
    EXPECT_FALSE(main.checkBox(IdToneColumn, 1)->isChecked());
    // Counted before the pending deletions run, when boxes of the shorter table may still be
    // children of the panel; afterwards exactly 10 rows of 3 remain.
    const int boxes = static_cast<int>(main.Panel1->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly).size());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.Panel1->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly).size(), 30);
    EXPECT_GE(boxes, 30);
}

// An empty table after a filled one: only the header row is left, hence PrevRowCount 1.
TEST_F(TableWindow, TableWithoutChannelsMakesNoBox) {
    makeTable(3);
    makeTable(0);
    EXPECT_TRUE(boxesInView().isEmpty());
    EXPECT_EQ(main.PrevRowCount, 1);
    EXPECT_TRUE(main.tableRows().empty());
}

TEST_F(TableWindow, ScrollingShowsTheBoxesOfTheRowsInView) {
    makeTable(30);
    platform::StringGrid& grid = *main.StringGrid1;
    // A box scrolled out of view has an empty geometry and is skipped; the others must lie exactly
    // over their cells.
    auto rowsWithBoxes = [&] {
        QList<int> rows;
        for (int r = 1; r <= 30; ++r) {
            QCheckBox* box = main.checkBox(ScanColumn, r);
            if (!box->geometry().isEmpty()) {
                EXPECT_EQ(box->geometry(), cellInPanel(ScanColumn, r)) << r;
                rows << r;
            }
        }
        return rows;
    };
    const QList<int> before = rowsWithBoxes();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(before.first(), 1);
    EXPECT_LT(before.last(), 30);
    // The row cut by the grid's lower edge gets a box cut to the visible part of its cell.
    EXPECT_LT(main.checkBox(ScanColumn, before.last())->height(), 19);

    grid.verticalScrollBar()->setValue(1);
    const QList<int> after = rowsWithBoxes();
    // One scroll step moves the view by one row: row 1 leaves at the top and one more row enters
    // at the bottom.
    EXPECT_EQ(after.first(), 2);
    EXPECT_EQ(after.last(), before.last() + 1);
    EXPECT_TRUE(main.checkBox(ScanColumn, 1)->geometry().isEmpty());
    EXPECT_TRUE(main.checkBox(ActiveColumn, 1)->geometry().isEmpty());
    EXPECT_FALSE(main.checkBox(ActiveColumn, after.last())->geometry().isEmpty());

    // Keys that move past the bottom scroll the table and the boxes with it.
    grid.setFocus();
    grid.SetCurrentCell(0, 2);
    for (int i = 0; i < 29; ++i) QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 30);
    EXPECT_EQ(rowsWithBoxes().last(), 30);
    EXPECT_TRUE(main.checkBox(IdToneColumn, 2)->geometry().isEmpty());
}

TEST_F(TableWindow, BandItemPutsTheBoxesAwayAndLeavesRowsThatReadUnchecked) {
    makeTable(5);
    main.N3062->trigger();
    for (int col : BoxColumns)
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(main.StringGrid1->Objects(col, r), nullptr);
    // Still 5 channels and the header, though the slots are empty; the next makeTable has to cope
    // with that.
    EXPECT_EQ(main.PrevRowCount, 6);
    for (const chanprog::ChannelRow& row : main.tableRows()) {
        EXPECT_FALSE(row.Scan);
        EXPECT_FALSE(row.Active);
        EXPECT_EQ(row.Cells[0], "1");
    }
    // The next table finds the slots empty and makes fresh boxes.
    main.Panel1->show();
    main.StringGrid1->show();
    makeTable(5);
    EXPECT_EQ(boxesInView().size(), 15);
}
