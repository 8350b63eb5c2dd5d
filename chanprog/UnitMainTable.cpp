// Channel table, its pick lists and its check boxes.
#include "UnitMain.h"
#include "platform/Colors.h"

#include "chanprog/CodeTables.h"
#include "platform/Rtl.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <functional>

using namespace chanprog;

namespace {

const QColor TableColor(255, 204, 204);
const QColor SelectedColor(80, 127, 255);
const QColor FocusedTextColor = platform::clPurple;
const QColor TableTextColor = platform::clNavy;

constexpr int ColumnWidths[ColumnCount] = {40, 55, 55, 48, 47, 47, 46, 44, 42, 33, 38, 35, 33, 34, 39, 40, 41, 32};

// Runs a handler for the events it is told about; the events go on to the watched object.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<void(QEvent*)> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        handler_(event);
        return false;
    }

private:
    std::function<void(QEvent*)> handler_;
};

// A box over a cell toggles wherever in the cell it is clicked, not on its indicator alone.
class CellCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A list loses the focus for good only to another control of the window, not to its own drop-down or
// to another window.
bool leavesForGood(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// The list position that a cell text selects, for the lists whose items are numbers; -1 for none.
int numberedItem(const QString& text, int offset) {
    if (text == NoneText) return 0;
    return platform::StrToInt(text) + offset;
}

} // namespace

QCheckBox* TFormMain::checkBox(int col, int row) const {
    return qobject_cast<QCheckBox*>(StringGrid1->Objects(col, row));
}

ChannelRows TFormMain::tableRows() const {
    ChannelRows rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        ChannelRow row;
        for (int c = 0; c < ColumnCount; ++c) row.Cells[c] = StringGrid1->Cells(c, r);
        auto checked = [&](int c) {
            QCheckBox* box = checkBox(c, r);
            return box && box->isChecked();
        };
        row.Scan = checked(ScanColumn);
        row.IdTone = checked(IdToneColumn);
        row.Active = checked(ActiveColumn);
        rows.push_back(row);
    }
    return rows;
}

void TFormMain::setupChannelTable() {
    StringGrid1->SetColCount(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) StringGrid1->SetColWidth(c, ColumnWidths[c]);
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetRowCount(11);
    StringGrid1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setWordWrap(false);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    StringGrid1->setFont(font);
    QPalette palette = StringGrid1->palette();
    palette.setColor(QPalette::Base, TableColor);
    palette.setColor(QPalette::Text, TableTextColor);
    StringGrid1->setPalette(palette);

    StringGrid1->OnSelectCell = [this](int col, int row, bool& canSelect) { StringGrid1SelectCell(col, row, canSelect); };
    StringGrid1->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect,
                                     platform::GridDrawState state) { StringGrid1DrawCell(canvas, col, row, rect, state); };
    StringGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { StringGrid1KeyDown(key, shift); };

    // The boxes stand beside the grid, not in it: whenever the cells move (a scroll, a new size, the grid
    // shown) they are laid over their cells again.
    connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { layAllBoxes(); });
    auto relay = [this](QEvent* event) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) layAllBoxes();
    };
    StringGrid1->installEventFilter(new EventHook(StringGrid1, relay));
    StringGrid1->viewport()->installEventFilter(new EventHook(StringGrid1->viewport(), relay));

    ComboBox1->addItems(CtcssToneTexts());
    ComboBox2->addItems(DcsCodeTexts());
    ComboBox3->addItem(NoneText.toString());
    for (int i = 1; i <= 10; ++i) ComboBox3->addItem(QString::number(i));
    for (int i = 1; i <= 6; ++i) ComboBox4->addItem(QString::number(i));
    for (int i = 1; i <= 4; ++i) ComboBox5->addItem(QString::number(i));
    ComboBox6->addItems({Spacing12_5.toString(), Spacing25.toString()});
    ComboBox7->addItem(NoneText.toString());
    for (int i = 1; i <= 15; ++i) ComboBox7->addItem(QString::number(i));
    for (QStringView mode : TxOffModes) ComboBox8->addItem(mode.toString());

    using Handler = void (TFormMain::*)();
    const std::tuple<QComboBox*, Handler, Handler> lists[] = {
        {ComboBox1, &TFormMain::ComboBox1Change, &TFormMain::ComboBox1Exit},
        {ComboBox2, &TFormMain::ComboBox2Change, &TFormMain::ComboBox2Exit},
        {ComboBox3, &TFormMain::ComboBox3Change, &TFormMain::ComboBox3Exit},
        {ComboBox4, &TFormMain::ComboBox4Change, &TFormMain::ComboBox4Exit},
        {ComboBox5, &TFormMain::ComboBox5Change, &TFormMain::ComboBox5Exit},
        {ComboBox6, &TFormMain::ComboBox6Change, &TFormMain::ComboBox6Exit},
        {ComboBox7, &TFormMain::ComboBox7Change, &TFormMain::ComboBox7Exit},
        {ComboBox8, &TFormMain::ComboBox8Change, &TFormMain::ComboBox8Exit},
    };
    for (const auto& [list, change, exit] : lists) {
        list->setCurrentIndex(-1);
        connect(list, &QComboBox::activated, this, change);
        list->installEventFilter(new EventHook(list, [this, exit = exit](QEvent* event) {
            if (leavesForGood(event)) (this->*exit)();
        }));
    }
}

QComboBox* TFormMain::listOfColumn(int col) const {
    switch (col) {
    case 3: case 4: return ComboBox1;
    case 5: case 6: return ComboBox2;
    case 7: case 8: return ComboBox3;
    case 9: return ComboBox4;
    case 10: case 11: return ComboBox5;
    case 13: return ComboBox6;
    case 15: return ComboBox8;
    case 16: return ComboBox7;
    default: return nullptr;
    }
}

std::array<QComboBox*, 8> TFormMain::pickLists() const {
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8};
}

void TFormMain::setNewTableRowCount(int rowCount) {
    StringGrid1->CancelEdit();
    // A shorter table moves the current cell into its last row, which may open a list there on the old text.
    StringGrid1->SetRowCount(rowCount);
    listClosing_ = true;
    for (QComboBox* list : pickLists()) list->hide();
    listClosing_ = false;
}

void TFormMain::StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect) {
    // A list that still holds the focus gives it back first, which writes its item into its own cell.
    for (QComboBox* list : pickLists())
        if (list->isVisible() && list->hasFocus()) StringGrid1->setFocus();

    SelectedRow = static_cast<std::uint8_t>(ARow);
    SelectedCol = static_cast<std::uint8_t>(ACol);
    StringGrid1->SetEditing(ARow > 0 && ACol <= 2);

    QComboBox* list = ARow > 0 ? listOfColumn(ACol) : nullptr;
    if (list) {
        const QRect cell = StringGrid1->CellRect(ACol, ARow).translated(StringGrid1->pos());
        list->setGeometry(cell.left() - 1, cell.top() - 1, cell.width() + 1, cell.height() + 1);

        const QString text = StringGrid1->Cells(ACol, ARow);
        int item = list->currentIndex();
        if (list == ComboBox1) {
            for (int i = 0; i < static_cast<int>(CtcssTones.size()); ++i)
                if (text == CtcssTones[i]) item = i;
        } else if (list == ComboBox2) {
            for (int i = 0; i < static_cast<int>(DcsCodes.size()); ++i)
                if (text == DcsCodes[i]) item = i;
        } else if (list == ComboBox3 || list == ComboBox7) {
            item = numberedItem(text, 0);
        } else if (list == ComboBox4 || list == ComboBox5) {
            item = platform::StrToInt(text) - 1;
        } else if (list == ComboBox6) {
            item = text == Spacing25 ? 1 : 0;
        } else {
            for (int i = 0; i < static_cast<int>(TxOffModes.size()); ++i)
                if (text == TxOffModes[i]) item = i;
        }
        list->setCurrentIndex(item >= 0 && item < list->count() ? item : -1);

        list->show();
        list->raise();
        list->setFocus();
    }
    StringGrid1->viewport()->update();
    CanSelect = true;
}

void TFormMain::StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect,
                                    platform::GridDrawState State) {
    if (ARow < 1) return;
    QColor background = ARow == SelectedRow ? SelectedColor : TableColor;
    QColor text = State.Selected ? StringGrid1->palette().color(QPalette::HighlightedText) : TableTextColor;
    if (State.Focused) {
        background = SelectedColor;
        text = FocusedTextColor;
    }
    Canvas.fillRect(Rect, background);
    Canvas.setPen(text);
    Canvas.drawText(Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, StringGrid1->Cells(ACol, ARow));
}

// Enter copies the frequency being typed into the other frequency column; the grid then handles Enter itself.
void TFormMain::StringGrid1KeyDown(int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
    if ((SelectedCol != 1 && SelectedCol != 2) || SelectedRow == 0) return;
    const int other = SelectedCol == 1 ? 2 : 1;
    StringGrid1->SetCells(other, SelectedRow, StringGrid1->Cells(SelectedCol, SelectedRow));
}

// A pick and the leaving of a list end alike: the shown item goes into the current cell, the grid gets the focus.
void TFormMain::listDone(QComboBox* list) {
    if (listClosing_) return;
    listClosing_ = true;
    if (list->currentIndex() >= 0 && StringGrid1->Row() > 0)
        StringGrid1->SetCells(StringGrid1->Col(), StringGrid1->Row(), list->currentText());
    list->hide();
    StringGrid1->setFocus();
    listClosing_ = false;
}

void TFormMain::ComboBox1Change() { listDone(ComboBox1); }
void TFormMain::ComboBox1Exit() { listDone(ComboBox1); }
void TFormMain::ComboBox2Change() { listDone(ComboBox2); }
void TFormMain::ComboBox2Exit() { listDone(ComboBox2); }
void TFormMain::ComboBox3Change() { listDone(ComboBox3); }
void TFormMain::ComboBox3Exit() { listDone(ComboBox3); }
void TFormMain::ComboBox4Change() { listDone(ComboBox4); }
void TFormMain::ComboBox4Exit() { listDone(ComboBox4); }
void TFormMain::ComboBox5Change() { listDone(ComboBox5); }
void TFormMain::ComboBox5Exit() { listDone(ComboBox5); }
void TFormMain::ComboBox6Change() { listDone(ComboBox6); }
void TFormMain::ComboBox6Exit() { listDone(ComboBox6); }
void TFormMain::ComboBox7Change() { listDone(ComboBox7); }
void TFormMain::ComboBox7Exit() { listDone(ComboBox7); }
void TFormMain::ComboBox8Change() { listDone(ComboBox8); }
void TFormMain::ComboBox8Exit() { listDone(ComboBox8); }

void TFormMain::makeBoxes(int col, bool checked) {
    putAwayBoxes(col);
    QPalette palette;
    palette.setColor(QPalette::Window, SelectedColor);
    palette.setColor(QPalette::Button, SelectedColor);
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        auto* box = new CellCheckBox(Panel1);
        box->resize(0, 0);
        box->hide();
        box->setChecked(checked);
        box->setAutoFillBackground(true);
        box->setPalette(palette);
        StringGrid1->SetObjects(col, r, box);
    }
    layBoxes(col);
}

// The previous table's range, whatever the row count is now: a longer table's boxes are reached too.
void TFormMain::putAwayBoxes(int col) {
    for (int r = 1; r < PrevRowCount; ++r) {
        QCheckBox* box = checkBox(col, r);
        if (!box) continue;
        box->hide();
        StringGrid1->SetObjects(col, r, nullptr);
        box->deleteLater();
    }
}

// A row out of view gets an empty rectangle, so its box shows nothing; a row cut by the grid's edge, a cut box.
void TFormMain::layBoxes(int col) {
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        QCheckBox* box = checkBox(col, r);
        if (!box) continue;
        QRect cell = StringGrid1->CellRect(col, r);
        cell = cell.isEmpty() ? QRect(StringGrid1->pos(), QSize(0, 0)) : cell.translated(StringGrid1->pos());
        if (box->geometry() != cell) box->setGeometry(cell);
        box->show();
    }
}

void TFormMain::layAllBoxes() {
    set_checkbox_alignment();
    set_checkbox_alignment_1();
    set_checkbox_alignment_2();
}

// Every maker of a table calls this first: the new rows are other channels, so a frequency that a repeater
// marker displaced in the old table belongs to none of them.
void TFormMain::AddCheckBoxes() {
    SavedRepeaterFreq.clear();
    makeBoxes(ScanColumn, true);
}
void TFormMain::AddCheckBoxes_1() { makeBoxes(IdToneColumn, false); }
void TFormMain::AddCheckBoxes_2() { makeBoxes(ActiveColumn, true); }
void TFormMain::clean_previus_buffer() { putAwayBoxes(ScanColumn); }
void TFormMain::clean_previus_buffer_1() { putAwayBoxes(IdToneColumn); }
void TFormMain::clean_previus_buffer_2() { putAwayBoxes(ActiveColumn); }
void TFormMain::set_checkbox_alignment() { layBoxes(ScanColumn); }
void TFormMain::set_checkbox_alignment_1() { layBoxes(IdToneColumn); }
void TFormMain::set_checkbox_alignment_2() { layBoxes(ActiveColumn); }
