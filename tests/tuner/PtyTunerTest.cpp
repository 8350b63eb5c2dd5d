// The tuning window over a real pseudo-terminal, against the simulated radio.
#include "TunerRadio.h"

#include "support/QtPrint.h"
#include "support/UiRecorder.h"
#include "tuner/UnitMain.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test makes its own form after SetUp has named the port. The radio is a member and so
// outlives that form.
struct PtyTuner : ::testing::Test {
    void SetUp() override {
        support::UiRecorder::instance().clear();
        // The variable belongs to the whole process, and some tests leave it on another path, so
        // it is set again before each test.
        qputenv("COM2", radio.path().c_str());
    }
    static QStringList events() { return support::UiRecorder::instance().events; }
    // Builds the text with the path of the fixture's own radio, so it does not fit a failure on
    // another line.
    QString deviceGone(const char* what = "receiving") const {
        return QStringLiteral("error:COM2 (%1): %2 failed: the device is gone").arg(radio.path().c_str(), what);
    }
    // A failed ASSERT in here ends just this helper; the calling test runs on.
    void connect(TForm1& form) {
        form.show();
        form.BitBtn9->click();
        ASSERT_FALSE(form.BitBtn9->isEnabled());
    }
    // "Отключиться" (with the boxes it shows), then "Подключиться" to a radio on a new line: the console
    // is connected again.
    static void expectReconnects(TForm1& form, const QStringList& disconnectEvents = {}) {
        // Drops the boxes the caller has already checked, so the next comparison sees those of the
        // disconnect alone.
        support::UiRecorder::instance().clear();
        form.BitBtn10->click();
        // Empty by default: a hang-up that an earlier command has reported brings no second box
        // here.
        EXPECT_EQ(events(), disconnectEvents);
        support::UiRecorder::instance().clear();
        EXPECT_TRUE(form.BitBtn9->isEnabled());
        EXPECT_EQ(form.MemoLines().value(0), "Связь со станцией разорвана...");
        // This radio ends with the function while the form is still connected to it, so callers
        // make this their last step.
        radiosim::TunerRadio fresh;
        qputenv("COM2", fresh.path().c_str());
        form.BitBtn9->click();
        EXPECT_FALSE(form.BitBtn9->isEnabled());
        EXPECT_TRUE(form.BitBtn10->isEnabled());
        EXPECT_TRUE(form.GroupBox1->isEnabled());
        EXPECT_TRUE(fresh.state().connected);
        EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
    }

    radiosim::TunerRadio radio;
};

TEST_F(PtyTuner, ConnectReadingsStationTypeAndDisconnectReachTheRadio) {
    TForm1 form;
    form.show();
    form.BitBtn9->click();
    ASSERT_FALSE(form.BitBtn9->isEnabled());
    EXPECT_TRUE(radio.state().connected);

    form.BitBtn3->click();
    form.CheckBox1->click();
    ASSERT_EQ(form.MemoLines().size(), 3);
    // The raw byte stands before the voltage; both readings fit 51 steps to the volt: 153 / 51 =
    // 3,00 and 102 / 51 = 2,00.
    EXPECT_EQ(form.MemoLines()[2], "VC=153=3,00В  AF1=102=2,00В  ");
    form.BitBtn5->click();
    EXPECT_EQ(form.MemoLines(), QStringList{"REFL= 12     FORW= 200"});
    form.Button1->click();
    EXPECT_EQ(form.Button1->text(), "Дата: 05.03.2004");
    form.BitBtn13->click();
    EXPECT_EQ(form.Edit8->text(), "0ABC01");
    form.ComboBox1->setCurrentIndex(2);
    form.BitBtn22->click();
    EXPECT_EQ(radio.state().stationType, 2);
    EXPECT_EQ(form.StationModel, "5T68");

    form.BitBtn10->click();
    // The radio takes in the 200 on its own side of the line, so its state and log are read after
    // it has settled.
    radio.radio().settle();
    EXPECT_FALSE(radio.state().connected);
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());
    // One sequence in click order: 250 connects, 90 and 140 belong to the refresh, the three
    // groups starting with 80 come from BitBtn13, the 2 is the chosen station type and 200
    // disconnects.
    const Bytes expected{250, 90, 140, 170, 50, 60, 170, 50, 70, 125, 80, 0, 1, 80, 0, 2, 80, 0, 3, 65, 0, 97, 2, 200};
    EXPECT_EQ(radio.radio().received(), expected);
}

TEST_F(PtyTuner, SilentRadioLeavesTheNoteAndARepliedConnectAfterwardsWorks) {
    radiosim::Faults faults;
    faults.stopAfter = 0;
    radio.radio().setFaults(faults);
    TForm1 form;
    form.BitBtn9Click();
    EXPECT_EQ(form.MemoLines(), QStringList{"Нет соединения со станцией..."});
    EXPECT_TRUE(form.BitBtn9->isEnabled());

    radio.radio().setFaults({});
    // With the first attempt's bytes dropped, the log must hold exactly the one 250 of the second.
    radio.radio().clearLog();
    form.BitBtn9Click();
    EXPECT_FALSE(form.BitBtn9->isEnabled());
    EXPECT_EQ(radio.radio().received(), Bytes{250});
}

TEST_F(PtyTuner, AHangUpAfterTheConnectEndsTheReadingInTheBoxAndTheConsoleConnectsAgain) {
    // The answer to the connect is the one byte sent before the line closes, so the connect
    // succeeds and the next command meets the hang-up.
    radio.radio().setFaults({.closeAfter = 1});
    TForm1 form;
    connect(form);
    form.BitBtn13->click();
    EXPECT_EQ(events(), QStringList{deviceGone()});
    expectReconnects(form);
}

TEST_F(PtyTuner, AHangUpDuringARefreshGivesThePanelsBackAndTheConsoleConnectsAgain) {
    radio.radio().setFaults({.closeAfter = 1});
    TForm1 form;
    connect(form);
    form.CheckBox1->setChecked(true);
    form.BitBtn3->click();
    // The failure comes from a timer tick after the click has returned, so the event loop has to
    // run until the box is logged.
    ASSERT_TRUE(QTest::qWaitFor([] { return !events().isEmpty(); }, 5000));
    EXPECT_EQ(events(), QStringList{deviceGone()});
    // The click sends 90 and a later tick 140; it is the wait for an answer after the 140 that
    // fails.
    EXPECT_EQ(radio.radio().received(), (Bytes{250, 90, 140}));
    EXPECT_TRUE(form.GroupBox1->isEnabled());
    EXPECT_TRUE(form.Panel3->isEnabled());
    expectReconnects(form);
}

TEST_F(PtyTuner, NoTickAfterADisconnectSendsAnything) {
    TForm1 form;
    connect(form);
    form.CheckBox1->setChecked(true);
    form.BitBtn3->click();
    ASSERT_TRUE(form.Timer1.Enabled());
    form.BitBtn10->click();
    // Checked straight after the click, before the event loop could run another tick.
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.TimerPhase, 0);
    const QStringList note = form.MemoLines();
    ASSERT_EQ(note.size(), 2);
    // Only confirms: longer than the cycle's two ticks of 800 and 700 ms.
    QTest::qWait(1800);
    radio.radio().settle();
    // The 90 went out with the click; the 140 of the next tick is missing because the disconnect
    // came first.
    EXPECT_EQ(radio.radio().received(), (Bytes{250, 90, 200}));
    EXPECT_EQ(form.MemoLines(), note);
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
}

// A connect ends the cycle before it opens the port: a refresh due after a failed DAC reading does not
// run inside the box of a port that fails to open.
TEST_F(PtyTuner, AConnectWhosePortFailsToOpenEndsTheRefreshFirst) {
    TForm1 form;
    connect(form);
    radio.radio().setFaults({.stopAfter = 1}); // the connect's answer is the last
    form.CheckBox1->setChecked(true);
    form.BitBtn3->click();
    // The silent radio ends the refresh and frees the connect button without a box, as the list of
    // events at the end confirms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.BitBtn9->isEnabled(); }, 10000));
    form.BitBtn4->click();
    // The precondition of the test: a refresh is still due when the connect is clicked.
    ASSERT_TRUE(form.Timer1.Enabled());
    const QByteArray missing = QDir::temp().filePath("t70k-no-such-tty").toLocal8Bit();
    qputenv("COM2", missing);
    form.BitBtn9->click();
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.TimerPhase, 0);
    const QStringList box{QStringLiteral("error:Cannot open COM2 (%1): no such device").arg(missing)};
    EXPECT_EQ(events(), box);
    // Longer than the cycle's two ticks: nothing more reaches the radio, and no second box comes.
    QTest::qWait(1800);
    radio.radio().settle();
    // The 95 is the DAC reading. No second 250 follows because the port did not open, and no
    // further 90 because the cycle has ended.
    EXPECT_EQ(radio.radio().received(), (Bytes{250, 90, 140, 95}));
    EXPECT_EQ(events(), box);
}

// The 200 of the disconnect is what finds the line gone: its box, and the disconnect still ends.
TEST_F(PtyTuner, AHangUpThatOnlyTheDisconnectFindsShowsItsBoxAndTheConsoleConnectsAgain) {
    TForm1 form;
    connect(form);
    // The line closes while the console is idle, so nothing has reported it yet and the box names
    // sending, not receiving.
    radio.radio().closeLine();
    expectReconnects(form, {deviceGone("sending")});
}

} // namespace
