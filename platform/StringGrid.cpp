#include "StringGrid.h"

#include "Application.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {

// Lets the grid's selection event refuse a move of the current cell before it happens, on every path.
class StringGrid::SelectionModel : public QItemSelectionModel {
public:
    SelectionModel(QAbstractItemModel* model, StringGrid* grid) : QItemSelectionModel(model, grid), grid_(grid) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        if (index != currentIndex() && !grid_->approveMove(index)) return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    StringGrid* grid_;
};

// Paints through OnDrawCell and keeps the cell's text in step with its in-place editor.
class StringGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!grid_->OnDrawCell) return;
        GridDrawState state;
        state.Focused = option.state.testFlag(QStyle::State_HasFocus);
        state.Selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        grid_->OnDrawCell(*painter, index.column(), index.row() + 1, option.rect, state);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        grid_->editorIndex_ = index;
        grid_->editor_ = editor;
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            QPersistentModelIndex cell(index);
            StringGrid* grid = grid_;
            connect(line, &QLineEdit::textChanged, grid,
                    [grid, cell](const QString& text) { grid->editorTextChanged(cell, text); });
        }
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && grid_->keyDown(static_cast<QKeyEvent*>(event))) return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    StringGrid* grid_;
};

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    QItemSelectionModel* initial = selectionModel();
    setSelectionModel(new SelectionModel(model(), this));
    delete initial;
    setItemDelegate(new Delegate(this));
    SetEditing(true);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTableWidget::itemChanged, this, &StringGrid::syncFromItem);
}

int StringGrid::RowCount() const { return rowCount() + 1; }

void StringGrid::SetRowCount(int rows) {
    if (rows < 1) rows = 1;
    const int old = rowCount();
    // A current cell below the new end moves into the last row first, as a selection.
    if (rows > 1 && Row() >= rows) SetCurrentCell(Col(), rows - 1);
    syncing_ = true;
    setRowCount(rows - 1);
    for (int r = old; r < rows - 1; ++r)
        for (int c = 0; c < columnCount(); ++c) {
            setItem(r, c, newItem(c, r + 1));
        }
    syncing_ = false;
}

int StringGrid::ColCount() const { return columnCount(); }

void StringGrid::SetColCount(int cols) {
    const int old = columnCount();
    syncing_ = true;
    setColumnCount(cols);
    for (int c = old; c < cols; ++c) {
        ensureStore(c, 0);
        setHorizontalHeaderItem(c, new QTableWidgetItem(texts_[0][c]));
        for (int r = 0; r < rowCount(); ++r) setItem(r, c, newItem(c, r + 1));
    }
    syncing_ = false;
}

void StringGrid::ensureStore(int col, int row) const {
    if (static_cast<int>(texts_.size()) <= row) {
        texts_.resize(row + 1);
        objects_.resize(row + 1);
    }
    if (static_cast<int>(texts_[row].size()) <= col) {
        texts_[row].resize(col + 1);
        objects_[row].resize(col + 1, nullptr);
    }
}

QString StringGrid::Cells(int col, int row) const {
    if (col < 0 || row < 0) return {};
    if (row < static_cast<int>(texts_.size()) && col < static_cast<int>(texts_[row].size()))
        return texts_[row][col];
    return {};
}

void StringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || row < 0) return;
    ensureStore(col, row);
    texts_[row][col] = text;
    if (col >= columnCount()) return;
    syncing_ = true;
    if (row == 0) {
        if (auto* h = horizontalHeaderItem(col)) h->setText(text);
        else setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    } else if (row - 1 < rowCount()) {
        if (auto* it = item(row - 1, col)) it->setText(text);
        else setItem(row - 1, col, newItem(col, row));
    }
    syncing_ = false;
}

QObject* StringGrid::Objects(int col, int row) const {
    if (col < 0 || row < 0) return nullptr;
    if (row < static_cast<int>(objects_.size()) && col < static_cast<int>(objects_[row].size()))
        return objects_[row][col];
    return nullptr;
}

void StringGrid::SetObjects(int col, int row, QObject* object) {
    if (col < 0 || row < 0) return;
    ensureStore(col, row);
    objects_[row][col] = object;
}

int StringGrid::FixedCols() const { return fixedCols_; }

void StringGrid::SetFixedCols(int cols) {
    fixedCols_ = cols < 0 ? 0 : cols;
    syncing_ = true;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) styleItem(it, c);
    syncing_ = false;
}

void StringGrid::styleItem(QTableWidgetItem* item, int col) const {
    if (col < fixedCols_) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QColor(192, 192, 192));
    } else if (item->flags() == Qt::ItemIsEnabled) {
        item->setFlags(QTableWidgetItem().flags());
        item->setData(Qt::BackgroundRole, QVariant());
    }
}

QTableWidgetItem* StringGrid::newItem(int col, int row) const {
    ensureStore(col, row);
    auto* item = new QTableWidgetItem(texts_[row][col]);
    styleItem(item, col);
    return item;
}

void StringGrid::SetColWidth(int col, int width) { setColumnWidth(col, width); }

void StringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

QRect StringGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return {};
    QRect rect;
    if (row == 0) {
        auto* header = horizontalHeader();
        rect = QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
        rect.translate(header->geometry().topLeft());
        return rect.intersected(header->geometry());
    }
    rect = visualRect(model()->index(row - 1, col));
    rect = rect.intersected(viewport()->rect());
    if (rect.isEmpty()) return {};
    return rect.translated(viewport()->geometry().topLeft());
}

int StringGrid::Row() const { return currentRow() < 0 ? -1 : currentRow() + 1; }

int StringGrid::Col() const { return currentColumn(); }

void StringGrid::SetCurrentCell(int col, int row) {
    if (row < 1) return;
    setCurrentCell(row - 1, col);
}

void StringGrid::CancelEdit() {
    if (editor_ && state() == EditingState) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

bool StringGrid::Editing() const { return editing_; }

void StringGrid::SetEditing(bool on) {
    editing_ = on;
    setEditTriggers(on ? (AnyKeyPressed | EditKeyPressed | SelectedClicked | DoubleClicked) : NoEditTriggers);
}

bool StringGrid::approveMove(const QModelIndex& index) {
    if (index.isValid() && index.column() < fixedCols_) return false;
    if (!index.isValid() || !OnSelectCell) return true;
    // A cell reached by keys or code comes into view first, so that the handler finds it where it will be.
    if (!mousePress_) scrollTo(index);
    bool canSelect = true;
    bool failed = true;
    Application::guard([&] {
        OnSelectCell(index.column(), index.row() + 1, canSelect);
        failed = false;
    });
    return canSelect && !failed;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const QModelIndex before = currentIndex();
    // A click on the current cell selects it again (a list reopens over it).
    if (event->button() == Qt::LeftButton && index.isValid() && index == before && OnSelectCell) {
        mousePress_ = true;
        const bool approved = approveMove(index);
        mousePress_ = false;
        if (!approved) return;
    }
    mousePress_ = true;
    QTableWidget::mousePressEvent(event);
    mousePress_ = false;
    // A refused move keeps the selection on the current cell too.
    if (index.isValid() && index != before && currentIndex() == before && before.isValid())
        selectionModel()->select(before, QItemSelectionModel::ClearAndSelect);
}

bool StringGrid::keyDown(QKeyEvent* event) {
    if (!OnKeyDown) return false;
    int key = event->key();
    OnKeyDown(key, event->modifiers());
    if (key != 0) return false;
    event->accept();
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (keyDown(event)) return;
    // Enter opens the in-place editor where typing is allowed.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && editing_ && state() != EditingState && currentIndex().isValid()) {
        edit(currentIndex());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::editorTextChanged(const QModelIndex& index, const QString& text) {
    if (!index.isValid()) return;
    ensureStore(index.column(), index.row() + 1);
    texts_[index.row() + 1][index.column()] = text;
}

// After the editor closes the cell holds what its item holds: the typed text, or the old one after Esc.
void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QPersistentModelIndex index = editorIndex_;
    editorIndex_ = QPersistentModelIndex();
    QTableWidget::closeEditor(editor, hint);
    if (!index.isValid()) return;
    QTableWidgetItem* cell = item(index.row(), index.column());
    ensureStore(index.column(), index.row() + 1);
    texts_[index.row() + 1][index.column()] = cell ? cell->text() : QString();
}

void StringGrid::syncFromItem(QTableWidgetItem* item) {
    if (syncing_ || !item) return;
    const int row = item->row() + 1;
    const int col = item->column();
    ensureStore(col, row);
    texts_[row][col] = item->text();
}

} // namespace platform
