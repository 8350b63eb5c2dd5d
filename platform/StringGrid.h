// A string grid: row 0 is the fixed header row (the table's horizontal header), rows 1.. are data rows.
// Texts and objects are kept per cell, also for rows beyond the current row count.
#pragma once

#include <QTableWidget>
#include <vector>

namespace platform {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Row count including the header row; at least 1.
    int RowCount() const;
    void SetRowCount(int rows);
    int ColCount() const;
    void SetColCount(int cols);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    QObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, QObject* object);

    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int height);

    // The cell's rectangle in this widget's coordinates; empty when the cell is out of view.
    QRect CellRect(int col, int row) const;

    // The current cell as grid coordinates (row 0 never is one); -1 when there is none.
    int Row() const;
    int Col() const;

private:
    void syncFromItem(QTableWidgetItem* item);
    void ensureStore(int col, int row) const;

    mutable std::vector<std::vector<QString>> texts_;
    mutable std::vector<std::vector<QObject*>> objects_;
    bool syncing_ = false;
};

} // namespace platform
