// The main window shown and active with its table visible, and the moves of a user on the table.
#pragma once

#include "chanprog/ChannelTable.h"
#include "chanprog/Program.h"
#include "support/QtPrint.h"
#include "support/UiRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace support {

struct TableWindow : ::testing::Test {
    void SetUp() override {
        UiRecorder::instance().clear();
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.Panel1->show();
        main.Memo1->show();
        main.StringGrid1->show();
    }

    // A table of n channel rows as a table maker leaves it: header, one text per cell, new boxes.
    void makeTable(int n, const QString& text = "1") {
        platform::StringGrid& grid = *main.StringGrid1;
        grid.SetRowCount(n + 1);
        for (int c = 0; c < chanprog::ColumnCount; ++c) {
            grid.SetCells(c, 0, chanprog::ColumnTitles[c].toString());
            for (int r = 1; r <= n; ++r) grid.SetCells(c, r, text);
        }
        main.AddCheckBoxes();
        main.AddCheckBoxes_1();
        main.AddCheckBoxes_2();
        main.PrevRowCount = static_cast<std::uint8_t>(grid.RowCount());
    }

    QPoint cellCenter(int col, int row) const {
        platform::StringGrid& grid = *main.StringGrid1;
        return grid.viewport()->mapFrom(&grid, grid.CellRect(col, row).center());
    }

    void click(int col, int row) {
        QTest::mouseClick(main.StringGrid1->viewport(), Qt::LeftButton, {}, cellCenter(col, row));
    }

    // The cell's rectangle in Panel1, where the boxes and the lists stand.
    QRect cellInPanel(int col, int row) const {
        return main.StringGrid1->CellRect(col, row).translated(main.StringGrid1->pos());
    }

    // The boxes on Panel1 that are shown with a size, in their rows' order.
    QList<QCheckBox*> boxesInView() const {
        QList<QCheckBox*> shown;
        for (QCheckBox* box : main.Panel1->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
            if (box->isVisible() && !box->geometry().isEmpty()) shown << box;
        return shown;
    }

    chanprog::Program program;
    TFormMain& main = program.FormMain;
};

} // namespace support
