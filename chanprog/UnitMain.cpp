#include "UnitMain.h"

#include "Unit1.h"
#include "UnitP.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

using namespace chanprog;

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centralwidget->setFixedSize(797, 397);
    setFixedSize(sizeHint());
    if (auto* screen = QApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }

    N6 = N1->insertSeparator(N3);
    N21 = N16->insertSeparator(N17);

    moduleGroup_ = new QActionGroup(this);
    for (QAction* a : {N10, N07300021, N12, N9, N13}) moduleGroup_->addAction(a);
    bandGroup_ = new QActionGroup(this);
    for (QAction* a : {N3062, N3063, N3064, N3065}) bandGroup_->addAction(a);

    Panel1->hide();
    StringGrid1->hide();
    Memo1->hide();
    Panel3->hide();
    for (QComboBox* box : pickLists()) box->hide();

    platform::connectHandler(N20, &QAction::triggered, this, &TFormMain::N20Click);
    platform::connectHandler(N17, &QAction::triggered, this, &TFormMain::N17Click);
    platform::connectHandler(N22, &QAction::triggered, this, &TFormMain::N22Click);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFormMain::Memo1Change);
    platform::connectHandler(N3062, &QAction::triggered, this, &TFormMain::N3062Click);
    platform::connectHandler(N3063, &QAction::triggered, this, &TFormMain::N3063Click);
    platform::connectHandler(N3064, &QAction::triggered, this, &TFormMain::N3064Click);
    platform::connectHandler(N3065, &QAction::triggered, this, &TFormMain::N3065Click);
    platform::connectHandler(N10, &QAction::triggered, this, &TFormMain::N10Click);
    platform::connectHandler(N07300021, &QAction::triggered, this, &TFormMain::N07300021Click);
    platform::connectHandler(N12, &QAction::triggered, this, &TFormMain::N12Click);
    platform::connectHandler(N9, &QAction::triggered, this, &TFormMain::N9Click);
    platform::connectHandler(N13, &QAction::triggered, this, &TFormMain::N13Click);
    platform::connectHandler(N2, &QAction::triggered, this, &TFormMain::N2Click);
    platform::connectHandler(N19, &QAction::triggered, this, &TFormMain::N19Click);
    platform::connectHandler(N3, &QAction::triggered, this, &TFormMain::N3Click);
    platform::connectHandler(N4, &QAction::triggered, this, &TFormMain::N4Click);
    platform::connectHandler(N11, &QAction::triggered, this, &TFormMain::N11Click);

    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) edit->installEventFilter(this);

    setupChannelTable();
    setupTemplate();
    setupRepeater();
    setupPlanFile();

    FormCreate();
}

TFormMain::~TFormMain() = default;

void TFormMain::attachWindows(TForm1* transfer, TFormProtokol* protocol) {
    Form1 = transfer;
    FormProtokol = protocol;
}

void TFormMain::FormCreate() { DataChecked = 0; }

// Runs at the first activation only: later returns from the other windows keep the operator's band and module.
void TFormMain::FormActivate() {
    Image.RadioType = 0;
    Image.ModuleType = 0;
    N3063->setChecked(true);
    Band = Band144_174;
    Edit2->setText(QString::number(Band.BandLowKHz));
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    event->accept();
    QApplication::quit();
}

KeyPressFilter TFormMain::keyFilterOf(QObject* field) {
    void (TFormMain::*handler)(QChar&) = nullptr;
    if (field == Edit1) handler = &TFormMain::Edit1KeyPress;
    else if (field == Edit2) handler = &TFormMain::Edit2KeyPress;
    else if (field == Edit3) handler = &TFormMain::Edit3KeyPress;
    else if (field == Edit4) handler = &TFormMain::Edit4KeyPress;
    if (!handler) return nullptr;
    return [this, handler](QChar& key) { (this->*handler)(key); };
}

// A key press or an input method may bring several characters at once: each goes through the field's filter.
bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)
        return QMainWindow::eventFilter(watched, event);
    const KeyPressFilter filter = keyFilterOf(watched);
    if (filter && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves the focus and Delete edits: neither types a character, whatever text the keyboard gives them.
        const bool typesNoCharacter =
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
        if (!key->text().isEmpty() && !typesNoCharacter) {
            const QString kept = FilterTypedText(key->text(), filter);
            if (kept == key->text()) return false;
            // What is left is typed as the field types it; Backspace keeps its meaning.
            auto* edit = static_cast<QLineEdit*>(watched);
            for (QChar ch : kept) {
                if (ch == Backspace) edit->backspace();
                else edit->insert(ch);
            }
            return true;
        }
    }
    if (filter && event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty())
            input->setCommitString(FilterTypedText(input->commitString(), filter), input->replacementStart(),
                                   input->replacementLength());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::N20Click() { close(); }

void TFormMain::N17Click() {
    Form1->show();
    Form1->raise();
    Form1->activateWindow();
    setWindowState(Qt::WindowMinimized);
}

void TFormMain::N22Click() {
    if (DataChecked == 0) {
        platform::ShowMessage("Пока не будет произведена проверка данных, протокол создаваться не будет!!!");
        return;
    }
    setWindowState(Qt::WindowMinimized);
    FormProtokol->show();
    FormProtokol->raise();
    FormProtokol->activateWindow();
}

void TFormMain::Memo1Change() {}

void TFormMain::selectBand(std::uint8_t radioType) {
    if (radioType == 0) {
        setWindowTitle("Тевлар 5Т-70");
        N3063->setChecked(true);
        Band = Band144_174;
    } else {
        setWindowTitle("Тевлар 5Т-68");
        N3062->setChecked(true);
        Band = Band30_60;
    }
}

void TFormMain::checkModuleItem(std::uint8_t moduleType) {
    QAction* items[] = {N10, N07300021, N12, N9, N13};
    if (moduleType < 5) items[moduleType]->setChecked(true);
}

// A band change also clears DataChecked: the image holds synthesizer words of the other band.
void TFormMain::bandItemChosen(std::uint8_t radioType) {
    selectBand(radioType);
    Panel1->hide();
    Image.RadioType = radioType;
    Edit2->setText(QString::number(Band.BandLowKHz));
    Memo1->hide();
    StringGrid1->hide();
    clean_previus_buffer();
    clean_previus_buffer_1();
    clean_previus_buffer_2();
    DataChecked = 0;
}

void TFormMain::N3062Click() { bandItemChosen(1); }

void TFormMain::N3063Click() { bandItemChosen(0); }

void TFormMain::N3064Click() {
    N3064->setChecked(true);
    Band.BandLowKHz = 300000;
    Band.BandHighKHz = 345000;
    Edit2->setText(QString::number(Band.BandLowKHz));
}

void TFormMain::N3065Click() {
    N3065->setChecked(true);
    Band.BandLowKHz = 400000;
    Band.BandHighKHz = 486000;
    Edit2->setText(QString::number(Band.BandLowKHz));
}

void TFormMain::N10Click() {
    N10->setChecked(true);
    Image.ModuleType = 0;
}

void TFormMain::N07300021Click() {
    N07300021->setChecked(true);
    Image.ModuleType = 1;
}

void TFormMain::N12Click() {
    N12->setChecked(true);
    Image.ModuleType = 2;
}

void TFormMain::N9Click() {
    N9->setChecked(true);
    Image.ModuleType = 3;
}

void TFormMain::N13Click() {
    N13->setChecked(true);
    Image.ModuleType = 4;
}
