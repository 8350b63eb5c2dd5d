// "Подключиться" and "Отключиться", and the controls that a connection enables.
#include "TunerFixture.h"

#include <QTest>

namespace {

using ConnectionTest = TunerFixture;

// The seven controls that a connection switches, in their order.
std::vector<QWidget*> switched(TForm1& f) {
    return {f.Panel1, f.Panel3, f.Panel4, f.Panel5, f.GroupBox1, f.BitBtn1, f.BitBtn2};
}

void expectSwitched(TForm1& f, bool enabled) {
    for (QWidget* w : switched(f)) EXPECT_EQ(w->isEnabled(), enabled) << w->objectName().toStdString();
}

TEST_F(ConnectionTest, ARadioThatAnswersConnectsWhateverTheValue) {
    for (std::uint8_t value : {0, 0x55, 255}) {
        TForm1& f = makeForm();
        line.log.clear();
        line.arrive(value, 350); // after 350 empty polls still in time
        f.BitBtn9Click();
        EXPECT_EQ(line.log, (QStringList{"configure", "open:2", "send:250"}));
        EXPECT_FALSE(f.BitBtn9->isEnabled());
        EXPECT_TRUE(f.BitBtn10->isEnabled());
        expectSwitched(f, true);
        EXPECT_EQ(f.MemoLines(), (QStringList{"Связь установлена", "Не забудьте выбрать Параметр",
                                              "Диапазон всех вводимых значений: 0...255"}));
        EXPECT_EQ(f.TimerPhase, 3);
        EXPECT_FALSE(f.Timer1.Enabled());
        // Controls that are disabled by themselves stay so.
        EXPECT_FALSE(f.BitBtn12->isEnabled());
        EXPECT_FALSE(f.BitBtn24->isEnabled());
        EXPECT_TRUE(line.input.empty());
    }
}

TEST_F(ConnectionTest, ASilentRadioLeavesANoteAndTheOpenPortAndMayBeTriedAgain) {
    TForm1& f = makeForm();
    f.BitBtn9Click();
    EXPECT_EQ(line.emptyPolls, 351);
    EXPECT_EQ(f.MemoLines(), QStringList{"Нет соединения со станцией..."});
    EXPECT_TRUE(f.BitBtn9->isEnabled());
    EXPECT_FALSE(f.BitBtn10->isEnabled());
    expectSwitched(f, false);
    EXPECT_TRUE(line.open);
    EXPECT_EQ(f.TimerPhase, 0);
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());

    line.log.clear();
    f.RadioButton1->click();
    line.arrive(7);
    f.BitBtn9Click();
    // The same port object, closed and opened again on the port now chosen.
    EXPECT_EQ(line.portsMade, 1);
    EXPECT_EQ(line.log, (QStringList{"configure", "close", "open:1", "send:250"}));
    EXPECT_FALSE(f.BitBtn9->isEnabled());
}

TEST_F(ConnectionTest, DisconnectSendsTwoHundredAndPutsTheWindowBack) {
    connectForm();
    TForm1& f = *form;
    f.Button1->setText("Дата: 05.03.2004");
    f.BitBtn2->setText("Нет чтения");
    f.TimerPhase = 2;
    f.Timer1.SetEnabled(true);
    f.BitBtn10Click();
    EXPECT_EQ(line.log, (QStringList{"send:200", "close"}));
    EXPECT_EQ(pauses, std::vector<unsigned>{100});
    expectSwitched(f, false);
    EXPECT_TRUE(f.BitBtn9->isEnabled());
    EXPECT_FALSE(f.BitBtn10->isEnabled());
    EXPECT_EQ(f.BitBtn2->text(), "Чтение");
    EXPECT_EQ(f.Button1->text(), "Дата Процессора");
    EXPECT_EQ(f.MemoLines(), (QStringList{"Связь со станцией разорвана...",
                                          "Если хотите продолжить работу со станцией незабудьте Подключиться"}));
    // The refresh cycle ends with the connection.
    EXPECT_EQ(f.TimerPhase, 0);
    EXPECT_FALSE(f.Timer1.Enabled());

    line.log.clear();
    line.arrive(1);
    f.BitBtn9Click();
    EXPECT_EQ(line.portsMade, 1);
    EXPECT_EQ(line.log, (QStringList{"configure", "open:2", "send:250"}));
    expectSwitched(f, true);
}

// A port that closed itself when its device vanished: the disconnect sends nothing and still gives
// "Подключиться" back.
TEST_F(ConnectionTest, DisconnectOnAPortThatClosedItselfSendsNothingAndGoesThroughItsSteps) {
    connectForm();
    TForm1& f = *form;
    f.LinkPort.ClosePort();
    line.log.clear();
    f.BitBtn10->click();
    EXPECT_EQ(line.log, QStringList{});
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());
    EXPECT_EQ(pauses, std::vector<unsigned>{100});
    expectSwitched(f, false);
    EXPECT_TRUE(f.BitBtn9->isEnabled());
    EXPECT_FALSE(f.BitBtn10->isEnabled());
    EXPECT_EQ(f.MemoLines().size(), 2);

    line.arrive(1);
    f.BitBtn9->click();
    EXPECT_EQ(line.log, (QStringList{"configure", "open:2", "send:250"}));
    expectSwitched(f, true);
}

// The window looks at every key first; one that it leaves alone reaches the field once.
TEST_F(ConnectionTest, KeysLeftAloneReachTheFocusedFieldOnceWhileConnected) {
    connectForm();
    TForm1& f = *form;
    f.show();
    f.Edit7->setFocus();
    QTest::keyClicks(f.Edit7, "12");
    EXPECT_EQ(f.Edit7->text(), "12");
    EXPECT_TRUE(line.sent.empty());
}

} // namespace
