// Front-panel commands, the refresh cycle of the timer, and the readings.
#include "TunerFixture.h"

#include "platform/Application.h"
#include "tuner/Readings.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>

namespace {

using PanelTest = TunerFixture;
using Bytes = std::vector<std::uint8_t>;

// Every line of the message window in one row, the items of the first two lines one above the other,
// and nothing to scroll to.
void expectAllVisibleInColumns(QTextEdit* memo) {
    QTextDocument* document = memo->document();
    const QTextBlock first = document->begin(), second = first.next();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        document->documentLayout()->blockBoundingRect(b); // lays the block out
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    }
    QCoreApplication::processEvents();
    auto x = [](const QTextBlock& b, const char* item) {
        const QTextLine row = b.layout()->lineAt(0);
        return b.layout()->position().x() + row.cursorToX(int(b.text().indexOf(QString::fromLatin1(item))));
    };
    EXPECT_NEAR(x(first, "MOD1"), x(second, "MOD2"), 0.5);
    EXPECT_NEAR(x(first, "TUN"), x(second, "CORF"), 0.5);
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
}

TEST_F(PanelTest, EachFrontPanelButtonSendsItsByteAndArmsTheRefresh) {
    connectForm();
    TForm1& f = *form;
    struct Case {
        QAbstractButton* button;
        std::uint8_t byte;
    };
    const Case cases[] = {{f.BitBtn3, 90},   {f.BitBtn4, 95},   {f.BitBtn6, 50},   {f.BitBtn19, 100}, {f.BitBtn14, 105},
                          {f.BitBtn16, 110}, {f.BitBtn17, 115}, {f.BitBtn18, 120}, {f.BitBtn20, 180}};
    for (const Case& c : cases) {
        line.sent.clear();
        pauses.clear();
        f.TimerPhase = 0;
        f.Timer1.SetEnabled(false);
        c.button->click();
        EXPECT_EQ(line.sent, Bytes{c.byte}) << c.button->text().toStdString();
        EXPECT_EQ(pauses, std::vector<unsigned>{200});
        EXPECT_EQ(f.TimerPhase, 2);
        EXPECT_TRUE(f.Timer1.Enabled());
    }
    EXPECT_EQ(line.polls, 0); // no reply is awaited
}

// Two ticks after the last command: the first sets 700 ms, the second refreshes and stops the timer.
TEST_F(PanelTest, RefreshComesWithTheSecondTickAfterTheLastCommand) {
    connectForm();
    TForm1& f = *form;
    f.BitBtn3Click();
    f.MemoAdd("line");
    f.Timer1Timer();
    EXPECT_EQ(f.TimerPhase, 3);
    EXPECT_EQ(f.Timer1.Interval(), 700);
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_EQ(f.MemoLines(), QStringList{"line"});
    f.BitBtn4Click(); // a command while the cycle runs puts the refresh one tick later
    f.Timer1Timer();
    EXPECT_EQ(f.TimerPhase, 3);
    EXPECT_EQ(f.MemoLines(), QStringList{"line"});
    f.Timer1Timer();
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Timer1.Interval(), 800);
    EXPECT_TRUE(f.MemoLines().isEmpty());
    EXPECT_TRUE(f.GroupBox1->isEnabled());
    EXPECT_TRUE(f.Panel3->isEnabled());
    EXPECT_EQ(line.sent, (Bytes{90, 95})); // "ЦАП" unchecked: nothing is read
    // Another phase does nothing and leaves the timer as it is.
    f.TimerPhase = 0;
    f.Timer1.SetEnabled(true);
    f.Timer1Timer();
    EXPECT_TRUE(f.Timer1.Enabled());
}

// The disconnect ends the cycle: a tick that was already due finds nothing to do, sends nothing and
// leaves the note and the disabled panels alone.
TEST_F(PanelTest, ADisconnectEndsTheRefreshCycle) {
    connectForm();
    TForm1& f = *form;
    f.CheckBox1->setChecked(true);
    f.BitBtn3Click();
    f.Timer1Timer();
    ASSERT_EQ(f.Timer1.Interval(), 700);
    f.BitBtn10Click();
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.TimerPhase, 0);
    EXPECT_EQ(f.Timer1.Interval(), 800);
    const QStringList note = f.MemoLines();
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_EQ(line.sent, (Bytes{90, 200}));
    EXPECT_FALSE(f.GroupBox1->isEnabled());
    EXPECT_FALSE(f.Panel3->isEnabled());
    EXPECT_EQ(f.MemoLines(), note);
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());
}

// A cycle ended between its first tick and the refresh leaves no short interval behind: after the
// disconnect or the connect, the next command's first tick comes 800 ms after it, as in a fresh cycle.
TEST_F(PanelTest, ACycleEndedAfterItsFirstTickLeavesTheNextOneItsFullInterval) {
    connectForm();
    TForm1& f = *form;
    auto firstTickThen = [&](void (TForm1::*end)()) {
        f.BitBtn3Click();
        f.Timer1Timer();
        ASSERT_EQ(f.Timer1.Interval(), 700);
        (f.*end)();
        EXPECT_FALSE(f.Timer1.Enabled());
        EXPECT_EQ(f.Timer1.Interval(), 800);
    };
    auto expectFreshCycle = [&] {
        f.BitBtn4Click();
        EXPECT_TRUE(f.Timer1.Enabled());
        EXPECT_EQ(f.Timer1.Interval(), 800);
        f.Timer1Timer();
        EXPECT_EQ(f.Timer1.Interval(), 700);
        f.Timer1Timer();
        EXPECT_FALSE(f.Timer1.Enabled());
        EXPECT_EQ(f.Timer1.Interval(), 800);
    };

    firstTickThen(&TForm1::BitBtn10Click);
    line.arrive(1);
    f.BitBtn9Click();
    expectFreshCycle();

    // A radio that fell silent on a DAC reading gives "Подключиться" back while the front panel works.
    f.CheckBox1->setChecked(true);
    f.Timer1Timer();
    ASSERT_TRUE(f.BitBtn9->isEnabled());
    f.CheckBox1->setChecked(false);
    line.arrive(1);
    firstTickThen(&TForm1::BitBtn9Click);
    ASSERT_FALSE(f.BitBtn9->isEnabled());
    expectFreshCycle();
}

// So does a connect, answered or not: after a failed DAC reading the front panel is still on, and a press
// arms the cycle again.
TEST_F(PanelTest, AConnectEndsTheRefreshCycle) {
    connectForm();
    TForm1& f = *form;
    f.CheckBox1->setChecked(true);
    f.Timer1Timer();
    ASSERT_TRUE(f.BitBtn9->isEnabled());
    f.BitBtn3->click();
    ASSERT_TRUE(f.Timer1.Enabled());
    line.sent.clear();
    f.BitBtn9Click();
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.TimerPhase, 0);
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_EQ(line.sent, Bytes{250});
    EXPECT_EQ(f.MemoLines(), QStringList{"Нет соединения со станцией..."});

    f.BitBtn4->click();
    line.arrive(1);
    f.BitBtn9Click();
    EXPECT_FALSE(f.BitBtn9->isEnabled());
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.TimerPhase, 3);
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());
}

// A refresh whose reading fails on a closed port puts back the panels that it greyed.
TEST_F(PanelTest, ARefreshThatFailsGivesThePanelsBack) {
    connectForm();
    TForm1& f = *form;
    f.CheckBox1->setChecked(true);
    f.LinkPort.ClosePort();
    platform::Application::guard([&] { f.Timer1Timer(); });
    EXPECT_EQ(support::UiRecorder::instance().events, QStringList{"error:COM2 is not open"});
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_TRUE(f.GroupBox1->isEnabled());
    EXPECT_TRUE(f.Panel3->isEnabled());
}

TEST_F(PanelTest, DacDisplayShowsTheCodesWithTheirVoltagesInColumns) {
    makeForm().show();
    connectForm();
    TForm1& f = *form;
    const Bytes codes{128, 77, 200, 51, 0, 255, 102, 153};
    line.onSend = [&](std::uint8_t byte) {
        if (byte == 140)
            for (std::uint8_t c : codes) line.arrive(c, 200);
    };
    f.CheckBox1->click();
    EXPECT_EQ(line.sent, Bytes{140});
    EXPECT_EQ(pauses, std::vector<unsigned>{100});
    const QStringList lines = f.MemoLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "P1=128=2,51В  MOD1=255=5,00В  TUN=77=1,51В    ");
    EXPECT_EQ(lines[1], "POW=51=1,00В  MOD2=0=0,00В    CORF=200=3,92В  ");
    EXPECT_EQ(lines[2], "VC=153=3,00В  AF1=102=2,00В  ");
    EXPECT_EQ(lines[0].size(), 46);
    EXPECT_EQ(lines[2].size(), 29);
    expectAllVisibleInColumns(f.Memo1);
    EXPECT_EQ(Bytes(f.LinkBuffer.begin() + 8, f.LinkBuffer.begin() + 16), codes);
    EXPECT_TRUE(f.Timer1.Enabled());
    // After a connect the phase is 3: the next tick shows the codes again and stops the timer.
    f.Timer1Timer();
    EXPECT_EQ(line.sent, (Bytes{140, 140}));
    EXPECT_EQ(f.MemoLines(), lines);
    EXPECT_FALSE(f.Timer1.Enabled());
    // Off again: the window is cleared at once, and nothing is sent.
    f.CheckBox1->click();
    EXPECT_TRUE(f.MemoLines().isEmpty());
    EXPECT_EQ(line.sent.size(), 2u);
}

TEST_F(PanelTest, DacDisplayWithoutAnAnswerGivesTheConnectButtonBack) {
    connectForm();
    TForm1& f = *form;
    line.onSend = [&](std::uint8_t) {
        for (int i = 0; i < 5; ++i) line.arrive(1);
    };
    f.CheckBox1->setChecked(true);
    line.emptyPolls = 0;
    f.ShowDacValues();
    EXPECT_EQ(line.emptyPolls, 201);
    EXPECT_EQ(f.MemoLines(), QStringList{"Нет соединения со станцией..."});
    EXPECT_TRUE(f.BitBtn9->isEnabled());
    EXPECT_FALSE(f.BitBtn10->isEnabled());
    EXPECT_TRUE(f.GroupBox1->isEnabled());
    EXPECT_TRUE(line.open);
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());
}

TEST_F(PanelTest, ReflForwShowsBothCodesAndArmsTheRefresh) {
    connectForm();
    TForm1& f = *form;
    line.onSend = [&](std::uint8_t byte) { line.arrive(byte == 60 ? 12 : byte == 70 ? 200 : byte); };
    f.BitBtn5->click();
    EXPECT_EQ(line.sent, (Bytes{170, 50, 60, 170, 50, 70}));
    EXPECT_EQ(pauses, std::vector<unsigned>{300});
    EXPECT_EQ(f.MemoLines(), QStringList{"REFL= 12     FORW= 200"});
    EXPECT_EQ(f.TimerPhase, 2);
    EXPECT_TRUE(f.Timer1.Enabled());
    // "ЦАП" unchecked: the line stays through the first tick, the second clears it.
    f.Timer1Timer();
    EXPECT_EQ(f.MemoLines().size(), 1);
    f.Timer1Timer();
    EXPECT_TRUE(f.MemoLines().isEmpty());
}

TEST_F(PanelTest, ReflForwWithoutAReplyEndsAfterTheMessageBox) {
    connectForm();
    TForm1& f = *form;
    int replies = 0;
    line.onSend = [&](std::uint8_t byte) {
        if (replies++ < 4) line.arrive(byte);
    };
    f.MemoAdd("kept");
    f.BitBtn5Click();
    EXPECT_EQ(line.sent, (Bytes{170, 50, 60, 170, 50}));
    EXPECT_EQ(support::UiRecorder::instance().events, QStringList{"message:" + radiolink::TunerLink::ReplyLostText});
    EXPECT_EQ(f.MemoLines(), QStringList{"kept"});
    EXPECT_EQ(f.TimerPhase, 3);
    EXPECT_FALSE(f.Timer1.Enabled());
}

TEST_F(PanelTest, DateCaptionShowsEachByteWithAtLeastTwoDigits) {
    struct Case {
        std::array<std::uint8_t, 4> date;
        const char* caption;
    };
    const Case cases[] = {{{5, 3, 20, 4}, "Дата: 05.03.2004"},
                          {{1, 12, 20, 99}, "Дата: 01.12.2099"},
                          {{100, 0, 255, 10}, "Дата: 100.00.25510"}};
    for (const Case& c : cases) EXPECT_EQ(tuner::DateCaption(c.date), c.caption);
}

TEST_F(PanelTest, ProcessorDateGoesIntoTheButtonCaption) {
    connectForm();
    TForm1& f = *form;
    line.onSend = [&](std::uint8_t) {
        for (std::uint8_t b : {5, 3, 20, 4}) line.arrive(b);
    };
    f.Button1->click();
    EXPECT_EQ(line.sent, Bytes{125});
    EXPECT_EQ(f.Button1->text(), "Дата: 05.03.2004");
    EXPECT_EQ(f.TimerPhase, 3); // the date arms nothing and writes no line
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_TRUE(f.MemoLines().isEmpty());

    // Three bytes only: the note, and the caption of the last date read stays.
    line.onSend = [&](std::uint8_t) {
        for (std::uint8_t b : {1, 2, 3}) line.arrive(b);
    };
    f.Button1Click();
    EXPECT_EQ(f.MemoLines(), QStringList{"Нет соединения с радиостанцией..."});
    EXPECT_EQ(f.Button1->text(), "Дата: 05.03.2004");
}

TEST_F(PanelTest, SerialNumberIsReadByteByByteAndShownInHex) {
    connectForm();
    TForm1& f = *form;
    const Bytes serial{0x0A, 0xBC, 0x01};
    std::uint8_t previous = 0;
    line.onSend = [&](std::uint8_t byte) {
        // The reply to n after 80, 0 is serial byte n.
        line.arrive(previous == 0 && byte >= 1 && byte <= 3 ? serial[byte - 1] : byte);
        previous = byte;
    };
    f.BitBtn13->click();
    EXPECT_EQ(line.sent, (Bytes{80, 0, 1, 80, 0, 2, 80, 0, 3}));
    EXPECT_EQ(pauses, (std::vector<unsigned>{10, 10, 10}));
    EXPECT_EQ(f.Edit8->text(), "0ABC01");
    EXPECT_TRUE(f.BitBtn13->isEnabled());
    EXPECT_EQ(Bytes(f.LinkBuffer.begin(), f.LinkBuffer.begin() + 3), serial);
}

TEST_F(PanelTest, SerialNumberWithoutAReplyLeavesTheButtonDisabledUntilTheNextConnect) {
    connectForm();
    TForm1& f = *form;
    f.Edit8->setText("010203");
    int replies = 0;
    line.onSend = [&](std::uint8_t byte) {
        if (replies++ < 4) line.arrive(byte);
    };
    f.BitBtn13Click();
    EXPECT_EQ(line.sent, (Bytes{80, 0, 1, 80, 0}));
    EXPECT_FALSE(f.BitBtn13->isEnabled());
    EXPECT_EQ(f.Edit8->text(), "010203");
    EXPECT_EQ(support::UiRecorder::instance().events, QStringList{"message:" + radiolink::TunerLink::ReplyLostText});

    line.onSend = {};
    f.BitBtn10Click();
    connectForm();
    EXPECT_TRUE(f.BitBtn13->isEnabled());
}

} // namespace
