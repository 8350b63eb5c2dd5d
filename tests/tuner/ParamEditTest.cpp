// Changing one parameter: the step buttons, "Переписать", the Enter key and the other keys.
#include "ParamsFixture.h"

#include "platform/Application.h"
#include "support/Keyboard.h"

#include <QTest>

namespace {

using ParamEdit = ParamsFixture;
using support::BothLayouts;
using support::Layout;
using support::LayoutName;
using support::PressKey;
using Bytes = std::vector<std::uint8_t>;

const QString NoParam = "Вы не выбрали параметр который хотите менять";
const QString NotConnected = "Вы не подключились к радиостанции!!!";

// The step is applied to the value in the block. A linked partner is recomputed in the block and
// the window, but the radio gets a single write, for the selected parameter.
TEST_F(ParamEdit, StepsWrapTheSelectedValueDeriveItsPartnerAndWriteOnlyIt) {
    connect();
    struct Case {
        void (TForm1::*select)();
        int param;
        int value;
        QRadioButton* TForm1::*step;
        bool up;
        int result;
        // A write is four bytes: 55, 0, the address of the parameter and its new value. Parameter
        // 31 has address 82, so stepping it to 131 sends 55, 0, 82, 131.
        Bytes sent;
        int linkedParam; // 0: none
        int linkedValue;
    };
    // The rows use the step sizes 10, 50, 5, 1 and 20 in this order. 230 + 50 wraps to 24 and 3 -
    // 5 to 254; the partners follow as 131 - 34 = 97 and 5 + 19 = 24.
    const Case cases[] = {
        {&TForm1::Edit15Enter, 31, 121, &TForm1::RadioButton6, true, 131, {55, 0, 82, 131}, 29, 97},
        {&TForm1::Edit4Enter, 22, 230, &TForm1::RadioButton8, true, 24, {55, 0, 70, 24}, 0, 0},
        {&TForm1::Edit6Enter, 24, 3, &TForm1::RadioButton5, false, 254, {55, 0, 75, 254}, 0, 0},
        {&TForm1::Edit19Enter, 18, 83, &TForm1::RadioButton3, true, 84, {55, 0, 66, 84}, 0, 0},
        {&TForm1::Edit9Enter, 25, 25, &TForm1::RadioButton7, false, 5, {55, 0, 76, 5}, 27, 24},
    };
    for (const Case& c : cases) {
        fillWindow();
        form->ReadParamsFromForm();
        (form.get()->*c.select)();
        // Set after the window has been read, since reading would overwrite it with the field's
        // text.
        form->Param(c.param) = std::uint8_t(c.value);
        (form.get()->*c.step)->setChecked(true);
        // Phase 0 and a stopped timer make the arming visible: the click itself has to bring phase
        // 2 and start the timer.
        form->TimerPhase = 0;
        form->Timer1.SetEnabled(false);
        line.sent.clear();
        pauses.clear();
        (c.up ? form->BitBtn7 : form->BitBtn8)->click();
        EXPECT_EQ(form->Param(c.param), c.result) << c.param;
        EXPECT_EQ(shown(c.param), QString::number(c.result)) << c.param;
        EXPECT_EQ(line.sent, c.sent) << c.param;
        if (c.linkedParam) {
            EXPECT_EQ(form->Param(c.linkedParam), c.linkedValue) << c.param;
            EXPECT_EQ(shown(c.linkedParam), QString::number(c.linkedValue)) << c.param;
        }
        EXPECT_EQ(form->TimerPhase, 2) << c.param;
        EXPECT_TRUE(form->Timer1.Enabled()) << c.param;
        EXPECT_EQ(pauses, std::vector<unsigned>{200}) << c.param;
    }
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
}

// The block is read from the window before the fields are changed, so it still holds 124 for Edit6
// and 108 for the cell. The step changes parameter 19 from 119 to 120 and then shows the whole
// block, which overwrites both typed texts.
TEST_F(ParamEdit, StepRewritesTheWindowFromTheBlockSoTypedTextIsLost) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    form->Edit1Enter();
    form->Edit6->setText("99");
    form->StringGrid1->SetCells(2, 2, "7");
    form->BitBtn7->click();
    EXPECT_EQ(form->Edit6->text(), "124");
    EXPECT_EQ(form->StringGrid1->Cells(2, 2), "108");
    EXPECT_EQ(form->Param(24), 124);
    EXPECT_EQ(form->Param(19), 120);
    EXPECT_EQ(form->MemoLines(), QStringList());
}

// The two step buttons replace the message window's text with a note, while the rewrite button
// raises a message box. None of them sends a byte or arms the refresh.
TEST_F(ParamEdit, WithoutASelectionTheStepsSayNoParameterAndRewriteAsksForACell) {
    connect();
    form->MemoAdd("old");
    form->BitBtn7->click();
    EXPECT_EQ(form->MemoLines(), QStringList{NoParam});
    form->MemoClear();
    form->MemoAdd("old");
    form->BitBtn8->click();
    EXPECT_EQ(form->MemoLines(), QStringList{NoParam});
    // With data present, the missing selection is the one reason left to refuse.
    form->Edit7->setText("5");
    form->BitBtn11->click();
    EXPECT_EQ(events(), QStringList{"message:Вы не выбрали ячеку, данные которой надо заменить"});
    EXPECT_TRUE(line.sent.empty());
    EXPECT_FALSE(form->Timer1.Enabled());
}

// Each byte waits for its answer before the next goes out, so the bytes sent show where the write
// stopped. A step that got as far as its value byte arms the refresh even when that byte stays
// unanswered; a rewrite and Enter do not.
TEST_F(ParamEdit, AMissingAnswerStopsTheWriteAndOnlyAStepPastItsValueByteStillRefreshes) {
    connect();
    struct Case {
        const char* what;
        // How many bytes the radio answers before it falls silent; with 2, the third byte is still
        // sent and the write ends there.
        std::size_t answers;
        Bytes sent;
        bool refresh;
    };
    const Case cases[] = {
        {"step, no answer to byte 1", 0, {55}, false},
        {"step, no answer to byte 2", 1, {55, 0}, false},
        {"step, no answer to byte 3", 2, {55, 0, 82}, false},
        {"step, no answer to byte 4", 3, {55, 0, 82, 122}, true},
        {"rewrite, no answer to byte 4", 3, {55, 0, 82, 40}, false},
        {"Enter, no answer to byte 4", 3, {55, 0, 82, 121}, false},
    };
    for (const Case& c : cases) {
        // Every row starts again from 121 in both the field and the block, because the row before
        // has changed them.
        fillWindow();
        form->Edit15->setText("121");
        form->ReadParamsFromForm();
        form->Edit15Enter();
        form->Edit7->setText("40");
        form->TimerPhase = 0;
        form->Timer1.SetEnabled(false);
        line.sent.clear();
        support::UiRecorder::instance().clear();
        radio.reset();
        radio.sendLimit = c.answers;
        const QString what = c.what;
        if (what.startsWith("step"))
            form->BitBtn7->click();
        else if (what.startsWith("rewrite"))
            form->BitBtn11->click();
        else
            QTest::keyClick(form->Edit15, Qt::Key_Return);
        EXPECT_EQ(line.sent, c.sent) << c.what;
        EXPECT_EQ(events(), QStringList{replyLost()}) << c.what;
        EXPECT_EQ(form->Timer1.Enabled(), c.refresh) << c.what;
        EXPECT_EQ(form->TimerPhase, c.refresh ? 2 : 0) << c.what;
        // The block and the window keep the new value the radio may not have.
        EXPECT_EQ(form->Param(31), c.sent.size() == 4 ? c.sent[3] : 122) << c.what;
    }
}

// 300 is cut to 44 before it is stored, shown and sent, and the partner is computed from the cut
// value: 44 - 41 = 3. Unlike a step, a rewrite makes no pause and leaves the message window's text
// alone.
TEST_F(ParamEdit, RewriteTakesEdit7ByTheValueRuleAndRefreshesWithoutAPause) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    form->MemoAdd("kept");
    form->Edit16Enter();
    form->Edit7->setText("300");
    form->BitBtn11->click();
    EXPECT_EQ(line.sent, (Bytes{55, 0, 83, 44}));
    EXPECT_EQ(form->Param(32), 44);
    EXPECT_EQ(form->Edit16->text(), "44");
    EXPECT_EQ(form->Edit14->text(), "3"); // P1_25 = P1_40 - 41
    EXPECT_EQ(form->Param(30), 3);
    EXPECT_EQ(form->TimerPhase, 2);
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(form->MemoLines(), QStringList{"kept"});
}

TEST_F(ParamEdit, RewriteRefusesMissingDataAndFailsOnTextThatIsNoNumber) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    form->Edit2Enter();
    struct Case {
        const char* text;
        QString event;
    };
    // An empty text and a single blank count as missing data. Two blanks pass that check and fail
    // in the conversion instead, so the user sees a different message.
    for (const Case& c : {Case{"", "message:Вы не ввели данные"}, Case{" ", "message:Вы не ввели данные"},
                          Case{"  ", "error:'  ' is not a valid integer value"},
                          Case{"abc", "error:'abc' is not a valid integer value"}}) {
        support::UiRecorder::instance().clear();
        form->Edit7->setText(c.text);
        form->BitBtn11->click();
        EXPECT_EQ(events(), QStringList{c.event}) << c.text;
        EXPECT_EQ(form->Param(20), 120) << c.text;
    }
    EXPECT_TRUE(line.sent.empty());
}

// Enter works the other way round from a step: the window is read into the block first, so typed
// text in other fields is kept, and then the selected parameter alone is written. Column 2, row 3
// is parameter 9 at address 35.
TEST_F(ParamEdit, EnterTakesTheWholeWindowAndWritesTheSelectedGridCell) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    form->StringGrid1->SetCurrentCell(2, 3);
    form->StringGrid1->SetCells(2, 3, "77");
    form->Edit12->setText("5");   // another parameter: into the block, not to the radio
    form->Edit15->setText("200"); // a linked source that is not selected derives nothing
    form->MemoAdd("old");
    QTest::keyClick(form->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(line.sent, (Bytes{55, 0, 35, 77}));
    EXPECT_EQ(form->Param(9), 77);
    EXPECT_EQ(form->Param(28), 5);
    EXPECT_EQ(form->Param(31), 200);
    // Parameter 31 now holds 200, but its partner keeps 129 because the grid cell was the selected
    // source.
    EXPECT_EQ(form->Edit13->text(), "129");
    EXPECT_EQ(form->MemoLines(), QStringList());
    // Enter arms no refresh; phase 3 is what the connect left.
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->TimerPhase, 3);
    EXPECT_TRUE(pauses.empty());

    // With a linked source selected, the partner is derived after the write.
    form->Edit15Enter();
    line.sent.clear();
    QTest::keyClick(form->Edit15, Qt::Key_Return);
    EXPECT_EQ(line.sent, (Bytes{55, 0, 82, 200}));
    // 200 - 34 = 166 replaces the 129 that the same key press has just read from the window.
    EXPECT_EQ(form->Edit13->text(), "166");
    EXPECT_EQ(form->Param(29), 166);
}

TEST_F(ParamEdit, EnterWithoutASelectionOrWithAFieldThatIsNoNumberSendsNothing) {
    connect();
    fillWindow();
    form->MemoAdd("old");
    QTest::keyClick(form->Edit3, Qt::Key_Return);
    EXPECT_EQ(form->MemoLines(), QStringList{NoParam});

    // Gives the block known values, 100 plus the parameter number, to compare with after the
    // failed read.
    form->ReadParamsFromForm();
    form->Edit3Enter();
    // A valid change next to the invalid one shows that the read is all or nothing: the 1 must not
    // get into the block either.
    form->Edit1->setText("1");
    form->Edit10->setText("ten");
    QTest::keyClick(form->Edit3, Qt::Key_Return);
    EXPECT_EQ(events(), QStringList{"error:'ten' is not a valid integer value"});
    // Neither the field read before the one that failed nor any other reaches the block.
    EXPECT_EQ(form->Param(19), 119);
    EXPECT_EQ(form->Param(27), 127);
    EXPECT_TRUE(line.sent.empty());
    EXPECT_EQ(form->Edit10->text(), "ten");
}

// The M key is M wherever a layout puts that letter, and where a layout has no Latin letters, by where it
// stands: under ru it types "ь". Under fr M stands on the us ";" key, and the key in M's us place types a
// comma like any other key that is no letter. The phonetic layout's "м" is on the M key; its "ь" on the
// "=" key is typed like any other letter.
TEST_F(ParamEdit, TheMKeySendsTheScramblerCommandFromAnyControlUnderEveryLayout) {
    connect();
    struct Case {
        Layout layout;
        char mKey;     // the us label of the key that is M
        char otherKey; // the us label of a key that reaches the control
        const char* typed;
    };
    // The second key of each row is the counter-check: it has to be typed after the "1" in the
    // field, so a handler that swallowed every key would fail.
    const Case cases[] = {
        {Layout::Us, 'm', '5', "15"},
        {Layout::Ru, 'm', '5', "15"},
        {Layout::RuPhonetic, 'm', '=', "1ь"},
        {Layout::Fr, ';', 'm', "1,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LayoutName(c.layout));
        form->Edit7->setText("1");
        // The focused grid has a current cell with known text, so an M that got through to the
        // cell would show as a change.
        form->StringGrid1->SetCells(1, 1, "20");
        form->StringGrid1->setFocus();
        form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(1, 1));
        line.sent.clear();
        pauses.clear();
        PressKey(form->Edit7, c.layout, c.mKey);
        // Shift is held here, so the command must not depend on the letter's case.
        PressKey(form->StringGrid1, c.layout, c.mKey, Qt::ShiftModifier);
        EXPECT_EQ(line.sent, (Bytes{180, 180}));
        EXPECT_EQ(pauses, (std::vector<unsigned>{100, 100}));
        // The command byte 180 goes out with a pause of 100 but arms no refresh.
        EXPECT_FALSE(form->Timer1.Enabled());
        EXPECT_EQ(form->Edit7->text(), "1");
        EXPECT_EQ(form->StringGrid1->Cells(1, 1), "20");
        PressKey(form->Edit7, c.layout, c.otherKey);
        EXPECT_EQ(form->Edit7->text(), c.typed);
        EXPECT_EQ(line.sent.size(), 2u);
    }
}

TEST_F(ParamEdit, AKeyTheFieldIgnoresReachesTheWindowOnce) {
    // Counts the key presses that arrive at the form and returns false so that they go on as
    // usual. The counter dies before the form does; Qt removes an event filter when its object is
    // destroyed.
    struct KeyCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            presses += event->type() == QEvent::KeyPress;
            return false;
        }
    } counter;
    connect();
    form->installEventFilter(&counter);
    for (Layout layout : BothLayouts) {
        counter.presses = 0;
        // A line edit has no use for F5, so Qt passes the event up to its parents. A count of 2
        // would mean the key was delivered to the window a second time on the way.
        PressKey(form->Edit1, layout, Qt::Key_F5);
        EXPECT_EQ(counter.presses, 1) << LayoutName(layout);
    }
    EXPECT_TRUE(line.sent.empty());
}

// There is no connect here. A parameter is selected first, so the note about the missing
// connection cannot be confused with the one about a missing selection.
TEST_F(ParamEdit, BeforeAConnectEveryKeyOnlyBringsTheNote) {
    form->Edit15Enter();
    form->StringGrid1->SetCells(1, 1, "20");
    form->StringGrid1->setFocus();
    form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(1, 1));
    // A disabled grid would not take the keys, and the checks below would say nothing about them.
    ASSERT_TRUE(form->StringGrid1->isEnabled());
    for (Layout layout : BothLayouts) {
        for (char key : {'m', '5', 'a', ','}) {
            // The old line is put back before each key, so a list with the note alone proves that
            // the window was cleared each time.
            form->MemoAdd("old");
            PressKey(form->StringGrid1, layout, key);
            EXPECT_EQ(form->MemoLines(), QStringList{NotConnected}) << LayoutName(layout) << " " << key;
        }
        form->MemoAdd("old");
        PressKey(form->StringGrid1, layout, Qt::Key_Return);
        EXPECT_EQ(form->MemoLines(), QStringList{NotConnected}) << LayoutName(layout);
    }
    // The typed characters must not reach the cell, and the line stays untouched: no byte sent and
    // nothing in its log.
    EXPECT_EQ(form->StringGrid1->Cells(1, 1), "20");
    EXPECT_TRUE(line.sent.empty());
    EXPECT_TRUE(line.log.isEmpty());
}

} // namespace
