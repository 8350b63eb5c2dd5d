/*
 * Plays a user on the channel table and checks selection, drop-down lists, typing, the Enter key
 * and the colours. Each test gets a fresh window from TableWindow, and makeTable fills it with
 * rows. A click on a list column lays a combo box over the cell, and picking an item or leaving
 * the list writes the item back into that cell. Columns 0 to 2 open an editor instead, and Enter
 * in column 1 or 2 copies the text to the other one. SelectedCol and SelectedRow hold the
 * selection and outlive a new table.
 */
#include "TableFixture.h"
#include "support/Keyboard.h"

#include "chanprog/CodeTables.h"

#include <QHeaderView>
#include <QScrollBar>

using chanprog::ColumnCount;
using support::TableWindow;
using support::Layout;
using support::LayoutName;
using support::PressKey;
using support::TypeKeys;
using support::UiRecorder;

namespace {

// Pixels are compared with these for exact equality, so they have to be sampled where no text is
// drawn.
const QColor Pink(255, 204, 204);
const QColor Blue(80, 127, 255);

// Sends the key to whichever widget has the focus, which may be a cell editor or the grid. Some
// widget must have it, since focusWidget returns null otherwise. The event loop then runs once, so
// that queued work is done before the caller looks at the cells.
void pressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

TEST_F(TableWindow, GridStandsAsTheWindowLaysItOut) {
    platform::StringGrid& grid = *main.StringGrid1;
    EXPECT_EQ(grid.parentWidget(), main.Panel1);
    EXPECT_EQ(grid.geometry(), QRect(5, 155, 787, 235));
    ASSERT_EQ(grid.ColCount(), ColumnCount);
    // The widths add up to 749 of the 783 pixels inside the frame, which matters because the
    // horizontal scroll bar is switched off.
    const int widths[] = {40, 55, 55, 48, 47, 47, 46, 44, 42, 33, 38, 35, 33, 34, 39, 40, 41, 32};
    for (int c = 0; c < ColumnCount; ++c) EXPECT_EQ(grid.columnWidth(c), widths[c]) << c;
    // Before any table: an empty header row and ten empty rows without boxes.
    EXPECT_EQ(grid.RowCount(), 11);
    // RowCount includes the header, but rowHeight is Qt's own method and counts from the first
    // channel row.
    EXPECT_EQ(grid.rowHeight(0), 20);
    EXPECT_EQ(grid.horizontalHeader()->height(), 20);
    EXPECT_EQ(grid.frameWidth(), 2);
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid.palette().color(QPalette::Base), Pink);
    EXPECT_EQ(grid.palette().color(QPalette::Text), QColor(0, 0, 128));
    for (int r = 1; r < 11; ++r) EXPECT_EQ(grid.Objects(chanprog::ScanColumn, r), nullptr);
    for (const chanprog::ChannelRow& row : main.tableRows()) {
        EXPECT_FALSE(row.Scan);
        EXPECT_FALSE(row.IdTone);
        EXPECT_FALSE(row.Active);
    }
}

TEST_F(TableWindow, ListsHoldTheirItemsInOrder) {
    struct Case {
        QComboBox* list;
        QStringList items;
    };
    QStringList tones, codes;
    for (QStringView t : chanprog::CtcssTones) tones << t.toString();
    for (QStringView t : chanprog::DcsCodes) codes << t.toString();
    // Builds first followed by from to to. With the "none" text in front, number n stands at index
    // n; without it, at n - 1. That is why "10" is item 10 of ComboBox3 while "6" is item 5 of
    // ComboBox4.
    auto numbers = [](int from, int to, QStringList first = {}) {
        for (int i = from; i <= to; ++i) first << QString::number(i);
        return first;
    };
    const QString none = chanprog::NoneText.toString();
    const Case cases[] = {
        {main.ComboBox1, tones},
        {main.ComboBox2, codes},
        {main.ComboBox3, numbers(1, 10, {none})},
        {main.ComboBox4, numbers(1, 6)},
        {main.ComboBox5, numbers(1, 4)},
        {main.ComboBox6, {"12,5", "25"}},
        {main.ComboBox7, numbers(1, 15, {none})},
        {main.ComboBox8, {chanprog::TxOffModes[0].toString(), "RSSI", "OFF"}},
    };
    for (const Case& c : cases) {
        QStringList items;
        for (int i = 0; i < c.list->count(); ++i) items << c.list->itemText(i);
        EXPECT_EQ(items, c.items) << c.list->objectName().toStdString();
        EXPECT_FALSE(c.list->isEditable());
        EXPECT_FALSE(c.list->isVisibleTo(main.Panel1));
        EXPECT_EQ(c.list->parentWidget(), main.Panel1);
        // No item is chosen before the first use, a state in which leaving the list writes
        // nothing.
        EXPECT_EQ(c.list->currentIndex(), -1);
    }
    // The expected items come from the code tables themselves, so only these fixed counts notice
    // an entry added or lost there.
    EXPECT_EQ(main.ComboBox1->count(), 56);
    EXPECT_EQ(main.ComboBox2->count(), 85);
}

TEST_F(TableWindow, ListOpensOverTheCellOnTheItemItsTextSelectsAndLeavingWritesIt) {
    struct Case {
        int col;
        QString text;
        QComboBox* list;
        int item;
        QString after; // the cell once the list was left
    };
    const QString none = chanprog::NoneText.toString();
    // The "1" in column 13 is the one text here that changes merely by opening and leaving its
    // list. The cases share one window, so the "7" after "6" in column 9 also shows that a number
    // list drops its former item when the number is out of range.
    const Case cases[] = {
        {3, "67,0", main.ComboBox1, 34, "67,0"}, // the later of the doubled tone
        {4, "250,3", main.ComboBox1, 33, "250,3"},
        {5, "023", main.ComboBox2, 1, "023"},
        {6, "754", main.ComboBox2, 84, "754"},
        {7, none, main.ComboBox3, 0, none},
        {8, "10", main.ComboBox3, 10, "10"},
        {9, "6", main.ComboBox4, 5, "6"},
        {9, "7", main.ComboBox4, -1, "7"}, // outside the list: no item, nothing written
        {9, "0", main.ComboBox4, -1, "0"},
        {10, "4", main.ComboBox5, 3, "4"},
        {11, "1", main.ComboBox5, 0, "1"},
        {13, "25", main.ComboBox6, 1, "25"},
        {13, "1", main.ComboBox6, 0, "12,5"}, // anything but "25" is "12,5"
        {15, "OFF", main.ComboBox8, 2, "OFF"},
        {16, "15", main.ComboBox7, 15, "15"},
        {16, "16", main.ComboBox7, -1, "16"},
    };
    makeTable(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        SCOPED_TRACE(c.text.toStdString());
        main.StringGrid1->SetCells(c.col, 2, c.text);
        click(c.col, 2);
        ASSERT_TRUE(c.list->isVisible());
        EXPECT_TRUE(c.list->hasFocus());
        EXPECT_EQ(c.list->currentIndex(), c.item);
        // Over the cell with the grid lines at its left and top.
        const QRect cell = cellInPanel(c.col, 2);
        // One pixel further left and up and one pixel larger, so the right and bottom edges remain
        // those of the cell.
        EXPECT_EQ(c.list->geometry(), QRect(cell.left() - 1, cell.top() - 1, cell.width() + 1, cell.height() + 1));
        EXPECT_EQ(main.StringGrid1->Col(), c.col);
        EXPECT_EQ(main.StringGrid1->Row(), 2);

        click(0, 1); // leaves the list: its item goes into its own cell, then the new cell is selected
        EXPECT_FALSE(c.list->isVisible());
        EXPECT_EQ(main.StringGrid1->Cells(c.col, 2), c.after);
        EXPECT_EQ(main.StringGrid1->Col(), 0);
        EXPECT_EQ(main.StringGrid1->Row(), 1);
        EXPECT_TRUE(main.StringGrid1->hasFocus());
    }
    // Checked once after all cases: neither a matching nor an unmatched text may raise a message
    // or an error.
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
}

TEST_F(TableWindow, UnmatchedTextOpensOnTheItemOfTheListsLastUse) {
    struct Case {
        int col;
        QComboBox* list;
        QString known;
        int knownItem;
    };
    // These lists look up the cell's text, and a miss leaves the item where it was; the number
    // lists go to -1 instead.
    const Case cases[] = {
        {3, main.ComboBox1, "82,5", 39},
        {6, main.ComboBox2, "023", 1},
        {15, main.ComboBox8, "RSSI", 1},
    };
    makeTable(3, "zz");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // Before its first use the list shows no item and leaving writes nothing.
        click(c.col, 1);
        EXPECT_EQ(c.list->currentIndex(), -1);
        click(0, 3);
        EXPECT_EQ(main.StringGrid1->Cells(c.col, 1), "zz");

        // Row 2 brings the list to a known item while row 1 keeps its unmatched "zz". The clicks
        // on column 0 of row 3 only serve to leave the list.
        main.StringGrid1->SetCells(c.col, 2, c.known);
        click(c.col, 2);
        EXPECT_EQ(c.list->currentIndex(), c.knownItem);
        click(0, 3);

        // The list now opens on the item used in row 2, and leaving it writes that item: "zz" in
        // column 3 becomes "82,5" although nothing was picked.
        click(c.col, 1);
        EXPECT_EQ(c.list->currentIndex(), c.knownItem);
        click(0, 3);
        EXPECT_EQ(main.StringGrid1->Cells(c.col, 1), c.known);
    }
}

TEST_F(TableWindow, PickWritesAtOnceClosesTheListAndGivesTheGridTheFocus) {
    makeTable(3);
    click(9, 2);
    ASSERT_TRUE(main.ComboBox4->hasFocus());
    // The cell holds "1", item 0 of the list, so one step down picks "2".
    QTest::keyClick(main.ComboBox4, Qt::Key_Down);
    EXPECT_EQ(main.StringGrid1->Cells(9, 2), "2");
    EXPECT_FALSE(main.ComboBox4->isVisible());
    EXPECT_TRUE(main.StringGrid1->hasFocus());
    EXPECT_EQ(main.StringGrid1->Col(), 9);
    EXPECT_EQ(main.StringGrid1->Row(), 2);

    // A number outside the list: the list shows no item, and a pick writes the pick.
    main.StringGrid1->SetCells(10, 3, "7");
    click(10, 3);
    EXPECT_EQ(main.ComboBox5->currentIndex(), -1);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand.
    main.ComboBox5->setCurrentIndex(2);
    emit main.ComboBox5->activated(2);
    EXPECT_EQ(main.StringGrid1->Cells(10, 3), "3");
    EXPECT_FALSE(main.ComboBox5->isVisible());

    // Clicking the current cell again reopens its list.
    click(10, 3);
    EXPECT_TRUE(main.ComboBox5->isVisible());
}

TEST_F(TableWindow, CellThatDoesNotConvertCannotBeSelected) {
    struct Case {
        int col;
        QString text;
        QComboBox* list;
    };
    // The "none" text is an item of ComboBox3 and ComboBox7, but ComboBox5 holds only 1 to 4, so
    // the same text fails to convert in column 10.
    const Case cases[] = {
        {9, "x", main.ComboBox4},   {7, "abc", main.ComboBox3},
        {8, "", main.ComboBox3},    {16, "1,5", main.ComboBox7},
        {10, chanprog::NoneText.toString(), main.ComboBox5}, // "none" is no number of the power lists
        {11, " ", main.ComboBox5},
    };
    makeTable(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // Each case starts from cell (0, 1), the cell the grid must still name after the refusal.
        // The recorder is cleared after this click because the events are compared as a whole.
        click(0, 1);
        UiRecorder::instance().clear();
        main.StringGrid1->SetCells(c.col, 2, c.text);
        click(c.col, 2);
        EXPECT_EQ(UiRecorder::instance().events,
                  QStringList{QString("error:'%1' is not a valid integer value").arg(c.text)});
        EXPECT_FALSE(c.list->isVisible());
        // The grid keeps its current cell; the selection state already names the refused cell.
        EXPECT_EQ(main.StringGrid1->Col(), 0);
        EXPECT_EQ(main.StringGrid1->Row(), 1);
        EXPECT_EQ(main.SelectedCol, c.col);
        EXPECT_EQ(main.SelectedRow, 2);
        // A refused cell opens neither its list nor an editor.
        EXPECT_FALSE(main.StringGrid1->Editing());
    }
}

TEST_F(TableWindow, TypingOpensTheEditorOnlyInTheFirstThreeColumns) {
    struct Case {
        int col;
        bool editing;
    };
    // Columns 12, 14 and 17 have neither an editor nor a list, so the key typed there must leave
    // "7" in the cell.
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {12, false}, {14, false}, {17, false}};
    makeTable(3, "7");
    main.StringGrid1->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        main.StringGrid1->SetCurrentCell(c.col, 2);
        EXPECT_EQ(main.StringGrid1->Editing(), c.editing);
        EXPECT_TRUE(main.StringGrid1->hasFocus());
        QTest::keyClick(main.StringGrid1, '5');
        pressEnter();
        EXPECT_EQ(main.StringGrid1->Cells(c.col, 2), c.editing ? "5" : "7");
        main.StringGrid1->SetCells(c.col, 2, "7");
    }
}

TEST_F(TableWindow, EnterCopiesTheFrequencyTypedSoFarIntoTheOtherColumn) {
    struct Case {
        int col;
        QString col1, col2; // after typing "145,5" and Enter
    };
    // Both texts are those of row 2. The table starts with "1" everywhere, so "1" in the last case
    // means that typing in column 0 left the frequencies alone.
    const Case cases[] = {
        {1, "145,5", "145,5"},
        {2, "145,5", "145,5"},
        {0, "1", "1"}, // channel number column: nothing copied
    };
    // The comma is "," under the us layout and Shift with the "/" key ("?") under the ru layout.
    const std::pair<Layout, const char*> typings[] = {{Layout::Us, "145,5"}, {Layout::Ru, "145?5"}};
    for (const auto& [layout, keys] : typings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(LayoutName(layout)) + " column " + std::to_string(c.col));
            // A new table for each case puts "1" back into the cells the case before has changed.
            makeTable(3);
            click(c.col, 2);
            TypeKeys(layout, keys);
            // The cell holds what has been typed while the editor is still open.
            if (c.col > 0) {
                EXPECT_EQ(main.StringGrid1->Cells(c.col, 2), "145,5");
            }
            PressKey(QApplication::focusWidget(), layout, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(main.StringGrid1->Cells(1, 2), c.col1);
            EXPECT_EQ(main.StringGrid1->Cells(2, 2), c.col2);
            // The copy stays within the selected row; row 1 keeps its text.
            EXPECT_EQ(main.StringGrid1->Cells(1, 1), "1");
        }
    }
}

TEST_F(TableWindow, EnterAfterAListCellCopiesNothing) {
    makeTable(3);
    // Column 1 gets a text different from column 2, so a copy made by mistake would show.
    main.StringGrid1->SetCells(1, 2, "145000");
    click(1, 2);
    click(3, 2);
    QTest::keyClick(main.ComboBox1, Qt::Key_Down); // picks and gives the grid the focus
    ASSERT_TRUE(main.StringGrid1->hasFocus());
    pressEnter();
    EXPECT_EQ(main.StringGrid1->Cells(2, 2), "1");
}

TEST_F(TableWindow, SelectionStateSurvivesANewTable) {
    makeTable(5);
    click(1, 3);
    // Row 3 still exists in the shorter table, so the selection can stay where it was.
    makeTable(4);
    EXPECT_EQ(main.SelectedRow, 3);
    EXPECT_EQ(main.SelectedCol, 1);
    main.StringGrid1->SetCells(1, 3, "150000");
    // No cell was clicked since the table was rebuilt: Enter works from the kept selection, column
    // 1 of row 3, and copies to column 2.
    QTest::keyClick(main.StringGrid1, Qt::Key_Return);
    EXPECT_EQ(main.StringGrid1->Cells(2, 3), "150000");
}

TEST_F(TableWindow, ShorterTableMovesTheCurrentCellIntoItsLastRowAsASelection) {
    makeTable(5);
    click(9, 5);
    // Leaves the list opened by the click before, with the current cell still in row 5.
    click(0, 5);
    makeTable(2);
    // Row 5 is gone, so the current cell moves to row 2, and SelectedRow follows as it would after
    // a click.
    EXPECT_EQ(main.StringGrid1->Row(), 2);
    EXPECT_EQ(main.SelectedRow, 2);
}

TEST_F(TableWindow, TableWithoutChannelsIsItsHeaderRowAlone) {
    makeTable(0);
    platform::StringGrid& grid = *main.StringGrid1;
    // RowCount counts the header, Qt's rowCount does not, hence 1 and 0 for the same table.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_TRUE(grid.horizontalHeader()->isVisible());
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), chanprog::ColumnTitles[1]);
    // Without a channel row there is no current cell, which Row reports as -1.
    EXPECT_EQ(grid.Row(), -1);
    EXPECT_TRUE(boxesInView().isEmpty());
}

namespace {

// The colour of a cell's lower right corner, away from its text.
QColor cellColor(const QImage& image, const platform::StringGrid& grid, int col, int row) {
    // CellRect is given in the grid's coordinates while the image shows the viewport alone, so the
    // viewport's offset is taken off.
    QRect cell = grid.CellRect(col, row).translated(-grid.viewport()->geometry().topLeft());
    return image.pixelColor(cell.right() - 1, cell.bottom() - 1);
}

// Tests each pixel of the area, last row and column included, since QRect's right and bottom still
// belong to it. The area has to lie inside the image.
bool hasPixel(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y))) return true;
    return false;
}

} // namespace

TEST_F(TableWindow, SelectedRowAndFocusedCellAreBlueTheRestPink) {
    makeTable(4, "140000");
    platform::StringGrid& grid = *main.StringGrid1;
    click(1, 2);
    // A snapshot: a later change of selection needs a new grab.
    QImage image = grid.viewport()->grab().toImage();
    EXPECT_EQ(cellColor(image, grid, 0, 2), Blue);
    EXPECT_EQ(cellColor(image, grid, 5, 2), Blue);
    EXPECT_EQ(cellColor(image, grid, 1, 2), Blue);
    EXPECT_EQ(cellColor(image, grid, 0, 1), Pink);
    EXPECT_EQ(cellColor(image, grid, 5, 3), Pink);
    // The focused cell's text is purple, the other cells' navy.
    QRect focused = grid.CellRect(1, 2).translated(-grid.viewport()->geometry().topLeft());
    // Neither background passes: pink (255, 204, 204) has no more blue than green, and blue (80,
    // 127, 255) has less red than green. A hit must therefore come from the text.
    auto purplish = [](QColor c) { return c.red() > c.green() + 40 && c.blue() > c.green() + 40 && c.red() < 200; };
    EXPECT_TRUE(hasPixel(image, focused, purplish));
    QRect other = grid.CellRect(1, 3).translated(-grid.viewport()->geometry().topLeft());
    EXPECT_FALSE(hasPixel(image, other, purplish));
    // Navy (0, 0, 128) passes, while the pink behind it fails on red and green, so this shows that
    // the other row's text was drawn at all.
    EXPECT_TRUE(hasPixel(image, other, [](QColor c) { return c.blue() > 100 && c.red() < 80 && c.green() < 80; }));

    // Another row takes the highlight at once.
    click(0, 4);
    image = grid.viewport()->grab().toImage();
    EXPECT_EQ(cellColor(image, grid, 5, 2), Pink);
    EXPECT_EQ(cellColor(image, grid, 5, 4), Blue);
}
