#include "UnitMain.h"

#include "platform/Colors.h"
#include "platform/Application.h"
#include "platform/VirtualKey.h"
#include "platform/WindowsDir.h"
#include "tuner/ParamExchange.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

namespace {
// Below this the columns would no longer be readable; a window this narrow scrolls instead.
constexpr qreal MinColumnsPointSize = 5;
} // namespace

TForm1::TForm1(radiolink::PortFactory portFactory, QWidget* parent)
    : QWidget(parent), LinkPort(std::move(portFactory)) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(706, 362);
    if (auto* screen = QApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());

    Timer1.SetEnabled(false);
    Timer1.SetInterval(RefreshFirstTickMs);
    platform::connectHandler(&Timer1, &platform::Timer::OnTimer, this, &TForm1::Timer1Timer);

    // The AF-level grid: a fixed column of sub-bands, a header row, two columns of levels.
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(7);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetColWidth(0, 64);
    StringGrid1->SetColWidth(1, 69);
    StringGrid1->SetColWidth(2, 79);
    StringGrid1->SetDefaultRowHeight(21);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setShowGrid(true);
    QFont gridFont = StringGrid1->font();
    gridFont.setBold(true);
    StringGrid1->setFont(gridFont);
    QPalette gridPalette = StringGrid1->palette();
    gridPalette.setColor(QPalette::Text, platform::clNavy);
    StringGrid1->setPalette(gridPalette);
    StringGrid1->OnSelectCell = [this](int col, int row, bool& canSelect) { StringGrid1SelectCell(col, row, canSelect); };
    StringGrid1->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect,
                                     platform::GridDrawState state) { StringGrid1DrawCell(canvas, col, row, rect, state); };

    // The message window: aqua bold lines on purple, centred.
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, platform::clPurple);
    memoPalette.setColor(QPalette::Text, platform::clAqua);
    Memo1->setPalette(memoPalette);
    QFont memoFont = Memo1->font();
    memoFont.setBold(true);
    Memo1->setFont(memoFont);

    // Typed text only stands in the box; the list keeps its items.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText("Выбор станции");
    // Text typed over a chosen item names no item any more, as in the list's own edit box.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ComboBox1->currentIndex() < 0) return;
        const int cursor = ComboBox1->lineEdit()->cursorPosition();
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(text);
        ComboBox1->lineEdit()->setCursorPosition(cursor);
    });

    const std::pair<QAbstractButton*, void (TForm1::*)()> clicks[] = {
        {BitBtn1, &TForm1::BitBtn1Click},   {BitBtn2, &TForm1::BitBtn2Click},   {BitBtn3, &TForm1::BitBtn3Click},
        {BitBtn4, &TForm1::BitBtn4Click},   {BitBtn5, &TForm1::BitBtn5Click},   {BitBtn6, &TForm1::BitBtn6Click},
        {BitBtn7, &TForm1::BitBtn7Click},   {BitBtn8, &TForm1::BitBtn8Click},   {BitBtn9, &TForm1::BitBtn9Click},
        {BitBtn10, &TForm1::BitBtn10Click}, {BitBtn11, &TForm1::BitBtn11Click}, {BitBtn12, &TForm1::BitBtn12Click},
        {BitBtn13, &TForm1::BitBtn13Click}, {BitBtn14, &TForm1::BitBtn14Click}, {BitBtn15, &TForm1::BitBtn15Click},
        {BitBtn16, &TForm1::BitBtn16Click}, {BitBtn17, &TForm1::BitBtn17Click}, {BitBtn18, &TForm1::BitBtn18Click},
        {BitBtn19, &TForm1::BitBtn19Click}, {BitBtn20, &TForm1::BitBtn20Click}, {BitBtn21, &TForm1::BitBtn21Click},
        {BitBtn22, &TForm1::BitBtn22Click}, {BitBtn23, &TForm1::BitBtn23Click}, {BitBtn24, &TForm1::BitBtn24Click},
        {Button1, &TForm1::Button1Click},   {SpeedButton1, &TForm1::SpeedButton1Click},
        {CheckBox1, &TForm1::CheckBox1Click}, {RadioButton1, &TForm1::RadioButton1Click},
        {RadioButton2, &TForm1::RadioButton2Click}};
    // An error ends its handler in the error box right there, never unwinding through the button.
    for (auto [button, handler] : clicks) platform::connectHandler(button, &QAbstractButton::clicked, this, handler);

    // Key preview: every key of the window reaches FormKeyDown before the focused control. The same
    // filter sees each field's focus-in; a filter on the field as well would run its Enter handler twice.
    qApp->installEventFilter(this);

    setupParams();
    setupReport();

    // A model value that is no number ends start-up in the error box; the window still comes.
    platform::Application::guard([this] { FormCreate(); });
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    FormDestroy();
}

std::array<QLineEdit*, 17> TForm1::paramEdits() const {
    return {Edit1,  Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  Edit9,  Edit10, Edit11,
            Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19};
}

void TForm1::MemoClear() { Memo1->clear(); }

void TForm1::MemoAdd(const QString& line) {
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::End);
    const bool first = Memo1->document()->isEmpty() && Memo1->document()->blockCount() == 1;
    if (!first) cursor.insertBlock();
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(format);
    cursor.insertText(line);
}

void TForm1::MemoAddColumns(const QStringList& lines) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    const qreal width = Memo1->contentsRect().width() - 2 * Memo1->document()->documentMargin() - 1;
    for (qreal size = Memo1->font().pointSizeF(); size >= MinColumnsPointSize; size -= 0.25) {
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= width) break;
    }
    for (const QString& line : lines) {
        MemoAdd(line);
        QTextCursor cursor(Memo1->document()->lastBlock());
        QTextBlockFormat block = cursor.blockFormat();
        block.setNonBreakableLines(true);
        cursor.setBlockFormat(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat chars;
        chars.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
        cursor.mergeCharFormat(chars);
    }
}

QStringList TForm1::MemoLines() const {
    if (Memo1->document()->isEmpty()) return {};
    QStringList lines;
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines;
}

bool TForm1::sendWithReplies(std::initializer_list<std::uint8_t> bytes) {
    return tuner::SendAcknowledged(LinkPort, std::span(bytes.begin(), bytes.size())) == bytes.size();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !resendingKey_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int code = platform::VirtualKeyCode(*key);
        FormKeyDown(code, key->modifiers());
        if (code == 0) return true;
        // Not consumed: the key goes on to the focused control, once, as if it had not been looked at; the
        // copy has gone up the parents already, so the key ends here and never reaches the window twice.
        std::unique_ptr<QEvent> copy(key->clone());
        resendingKey_ = true;
        QApplication::sendEvent(watched, copy.get());
        resendingKey_ = false;
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        using Handler = void (TForm1::*)();
        // Field and handler side by side; a range loop, since g++ 12's bounds check misreads an index into
        // a built-in array of member pointers.
        static constexpr std::array<Handler, 17> enters{
            &TForm1::Edit1Enter,  &TForm1::Edit2Enter,  &TForm1::Edit3Enter,  &TForm1::Edit4Enter,  &TForm1::Edit5Enter,
            &TForm1::Edit6Enter,  &TForm1::Edit9Enter,  &TForm1::Edit10Enter, &TForm1::Edit11Enter, &TForm1::Edit12Enter,
            &TForm1::Edit13Enter, &TForm1::Edit14Enter, &TForm1::Edit15Enter, &TForm1::Edit16Enter, &TForm1::Edit17Enter,
            &TForm1::Edit18Enter, &TForm1::Edit19Enter};
        const auto edits = paramEdits();
        auto enter = enters.begin();
        for (QLineEdit* edit : edits) {
            if (watched == edit) (this->*(*enter))();
            ++enter;
        }
    }
    return QWidget::eventFilter(watched, event);
}
