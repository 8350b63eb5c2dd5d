// A string grid: row 0 is the fixed header row (the table's horizontal header), rows 1.. are data rows.
// Leading columns may be fixed too: grey, never current, not editable.
// Texts and objects are kept per cell, also for rows beyond the current row count.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <vector>

class QPainter;

namespace platform {

// How a data cell is being painted: Focused is the current cell while the grid holds the input focus,
// Selected a cell that the grid marks as selected.
struct GridDrawState {
    bool Focused = false;
    bool Selected = false;
};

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

    // Columns 0 .. n-1 are fixed; 0 by default.
    int FixedCols() const;
    void SetFixedCols(int cols);

    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int height);

    // The cell's rectangle in this widget's coordinates; empty when the cell is out of view.
    QRect CellRect(int col, int row) const;

    // The current cell as grid coordinates (row 0 never is one); -1 when there is none.
    int Row() const;
    int Col() const;
    // Moves the current cell, through OnSelectCell like a move by the user.
    void SetCurrentCell(int col, int row);

    // Closes an open in-place editor; the cell keeps the text it had before the editing.
    void CancelEdit();

    // Whether typing into a cell opens the in-place editor.
    bool Editing() const;
    void SetEditing(bool on);

    // Runs before the current cell moves to (col, row), whether by mouse, keys or code. Leaving canSelect
    // false, or an error, keeps the current cell; the error goes to the application's error box.
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // Paints a data cell after the default painting; rect is in the painter's coordinates.
    std::function<void(QPainter& canvas, int col, int row, const QRect& rect, GridDrawState state)> OnDrawCell;
    // Every key pressed in the grid or in its in-place editor, before the grid handles it; key 0 swallows it.
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    class SelectionModel;
    class Delegate;
    friend class SelectionModel;
    friend class Delegate;

    // Asks OnSelectCell about a move of the current cell; true when it may happen.
    bool approveMove(const QModelIndex& index);
    // Stores the in-place editor's text into the cell at each change.
    void editorTextChanged(const QModelIndex& index, const QString& text);
    bool keyDown(QKeyEvent* event);
    void syncFromItem(QTableWidgetItem* item);
    void ensureStore(int col, int row) const;
    // A fixed column's cell is grey and can be neither edited nor selected.
    void styleItem(QTableWidgetItem* item, int col) const;
    QTableWidgetItem* newItem(int col, int row) const;

    mutable std::vector<std::vector<QString>> texts_;
    mutable std::vector<std::vector<QObject*>> objects_;
    bool syncing_ = false;
    bool editing_ = true;
    int fixedCols_ = 0;
    bool mousePress_ = false;
    QPersistentModelIndex editorIndex_;
    QPointer<QWidget> editor_;
};

} // namespace platform
