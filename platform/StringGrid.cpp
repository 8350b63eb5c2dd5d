#include "StringGrid.h"

#include <QHeaderView>

namespace platform {

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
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
    syncing_ = true;
    setRowCount(rows - 1);
    for (int r = old; r < rows - 1; ++r)
        for (int c = 0; c < columnCount(); ++c) {
            ensureStore(c, r + 1);
            setItem(r, c, new QTableWidgetItem(texts_[r + 1][c]));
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
        for (int r = 0; r < rowCount(); ++r) {
            ensureStore(c, r + 1);
            setItem(r, c, new QTableWidgetItem(texts_[r + 1][c]));
        }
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
        else setItem(row - 1, col, new QTableWidgetItem(text));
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

void StringGrid::syncFromItem(QTableWidgetItem* item) {
    if (syncing_ || !item) return;
    const int row = item->row() + 1;
    const int col = item->column();
    ensureStore(col, row);
    texts_[row][col] = item->text();
}

} // namespace platform
